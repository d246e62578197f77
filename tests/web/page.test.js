// The browser build in Debian's Chromium: the menu draws, the bot plays a level to its end, touch plays (and
// a hidden page pauses the level; the run left is kept for watching), progress persists in the page's storage (across reloads and between two open pages), and refused storage
// still plays with the notice.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness.js');

const why = h.missing();
const phone = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
// Where the controls are on that phone's screen (the game's own layout at 844×390).
const at = { newsOk: [421, 291], play: [421, 257], aimStick: [597, 150], rightArrow: [210, 183], back: [66, 34],
  options: [265, 345], fullscreen: [582, 194], levelPlay: [547, 257], nameField: [388, 346],
  quit: [556, 342], leave: [344, 245] };

test.describe('the page', { skip: why || false }, () => {
  let server, browser;
  test.before(async () => {
    server = await h.serve();
    browser = await h.launch();
  });
  test.after(async () => {
    if (browser) await browser.close();
    if (server) server.stop();
  });

  test('the menu draws its first frames', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await h.open(context, server.url);
    const s = await h.until(page, (st) => st.scene === 'Menu' && st.frames >= 30, 'the menu');
    assert.deepStrictEqual([s.width, s.height], [1280, 720]);
    // Every program of the renderer compiles in WebGL 2, the ones of qualities this test does not draw at too.
    assert.strictEqual(await page.evaluate(() => window.skyrail.checkPrograms()), '');
    const shot = await h.shoot(page, 'menu-1280x720.png');
    assert.ok(shot.variety > 0.2, `the menu looks blank (${shot.variety}) in ${shot.file}`);
    assert.ok(!page.lines.some((l) => l.startsWith('page error')), page.lines.join('\n'));
    await context.close();
  });

  test('the bot clears level 0, and the progress outlives a reload and a second page', async () => {
    const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
    // A second page open all along, on the menu with the progress it read at the start.
    const other = await h.open(context, server.url);
    await h.until(other, (st) => st.scene === 'Menu' && st.frames > 10, 'the second page');
    assert.strictEqual((await h.state(other)).unlockedLevels, 0);

    const page = await h.open(context, server.url + '?bot&level=0&seed=1');
    const report = await h.botReport(page, 600);
    assert.strictEqual(report.outcome, 'complete', JSON.stringify(report));
    assert.strictEqual(report.level, 0);
    assert.strictEqual(report.seed, 1);
    await h.until(page, (st) => st.status === 0, 'the run to end');

    // The second page saves something of its own (the gift behind the last welcome page) and lowers
    // nothing.
    for (let i = 0; i < 3; ++i) {
      await other.mouse.click(320, 262);  // the welcome window's OK at 640×360
      await other.waitForTimeout(2500);
    }
    await h.until(other, (st) => st.unlockedLevels >= 1, 'the second page to take up the progress', 30);

    for (const p of [page, other]) {
      await p.goto(server.url);
      const s = await h.until(p, (st) => st.scene === 'Menu' && st.frames > 5, 'the menu after a reload');
      assert.ok(s.unlockedLevels >= 1, `level 1 is not open after a reload: ${JSON.stringify(s)}`);
      assert.strictEqual(s.saveProblem, '');
    }
    await context.close();
  });

  test('storage the browser refuses: the game plays and says progress is not saved', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    await context.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The page may not keep data.', 'SecurityError'); },
      });
    });
    const page = await h.open(context, server.url);
    const s = await h.until(page, (st) => st.scene === 'Menu' && st.frames > 30, 'the menu without storage');
    assert.match(s.saveProblem, /does not let the page keep data/);
    await page.waitForTimeout(500);
    const shot = await h.shoot(page, 'storage-refused.png');
    assert.ok(shot.variety > 0.2, shot.file);
    assert.ok((await h.state(page)).frames > s.frames, 'the game stopped');
    await context.close();
  });

  test('fingers: a tap on PLAY, one finger on the aim stick fires while another walks on an arrow', async () => {
    const context = await browser.newContext(phone);
    const page = await h.open(context, server.url);
    const frames = async (n) => {
      const f = (await h.state(page)).frames;
      await h.until(page, (st) => st.frames >= f + n, `${n} frames`);
    };
    await h.until(page, (st) => st.scene === 'Menu' && st.frames > 60, 'the menu');
    for (let i = 0; i < 3; ++i) {  // the welcome pages of a first start
      await page.touchscreen.tap(...at.newsOk);
      await frames(60);
    }
    await h.shoot(page, 'phone-menu.png');
    await page.touchscreen.tap(...at.play);
    await h.until(page, (st) => st.menuWindow === 3, 'the play window', 20);
    await frames(90);
    await h.shoot(page, 'phone-level-selection.png');
    await page.touchscreen.tap(...at.levelPlay);
    await h.until(page, (st) => st.scene === 'City_00' && st.frames > 0, 'the level', 90);
    // The controls answer once the level's intro is over (a quicker renderer runs more frames of it).
    await h.until(page, (st) => st.introDone, 'the end of the intro', 90);
    await frames(30);
    await h.shoot(page, 'phone-level.png');

    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const aim = { x: at.aimStick[0], y: at.aimStick[1], id: 1 };
    const walk = { x: at.rightArrow[0], y: at.rightArrow[1], id: 2 };
    const before = await h.state(page);
    await touch('touchStart', [aim]);
    await frames(2);
    await touch('touchMove', [{ ...aim, y: aim.y - 30 }]);
    await touch('touchStart', [{ ...aim, y: aim.y - 30 }, walk]);
    await frames(60);
    const held = await h.state(page);
    await h.shoot(page, 'phone-level-two-fingers.png');
    assert.strictEqual(held.touches, 2, JSON.stringify(held));
    await touch('touchEnd', []);
    assert.ok(held.shotsFired > before.shotsFired, `no shots: ${JSON.stringify([before, held])}`);
    assert.ok(held.robotTravel > before.robotTravel, `the robot did not walk: ${JSON.stringify([before, held])}`);

    // Leaving the tab pauses the level.
    assert.strictEqual(held.hudWindow, 0);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await h.until(page, (st) => st.hudWindow === 1, 'the pause window after the page was hidden', 20);

    // QUIT and LEAVE: back on the menu, the run just played is kept in the page's memory for watching.
    assert.strictEqual((await h.state(page)).replaysKept, 0);
    await frames(30);
    await page.touchscreen.tap(...at.quit);
    await h.until(page, (st) => st.hudWindow === 2, 'the quit question', 20);
    await frames(30);
    await page.touchscreen.tap(...at.leave);
    const home = await h.until(page, (st) => st.scene === 'Menu', 'the menu after LEAVE', 60);
    assert.strictEqual(home.replaysKept, 1, JSON.stringify(home));
    await context.close();
  });

  test('a phone: BACK of the play window closes it at its drawn place, Full screen in the options fills the screen, and the name field brings up the keyboard', async () => {
    const context = await browser.newContext(phone);
    const page = await h.open(context, server.url);
    const frames = async (n) => {
      const f = (await h.state(page)).frames;
      await h.until(page, (st) => st.frames >= f + n, `${n} frames`);
    };
    await h.until(page, (st) => st.scene === 'Menu' && st.frames > 60, 'the menu');
    for (let i = 0; i < 3; ++i) {  // the welcome pages of a first start
      await page.touchscreen.tap(...at.newsOk);
      await frames(60);
    }
    await page.touchscreen.tap(...at.play);
    await h.until(page, (st) => st.menuWindow === 3, 'the play window', 20);
    await frames(60);
    await page.touchscreen.tap(...at.back);
    await h.until(page, (st) => st.menuWindow === 4, 'home after BACK', 20);
    await frames(60);

    await page.touchscreen.tap(...at.options);
    await h.until(page, (st) => st.menuWindow === 1, 'the options', 20);
    await frames(60);
    await h.shoot(page, 'phone-options.png');
    await page.touchscreen.tap(...at.fullscreen);
    await h.until(page, (st) => st.fullscreen, 'full screen after the tap on Full screen', 20);
    assert.ok(await page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id === 'page'));
    await page.touchscreen.tap(...at.fullscreen);
    await h.until(page, (st) => !st.fullscreen, 'out of full screen after the second tap', 20);

    // The name field brings up the phone's keyboard: the page focuses a text field of its own, and what the
    // phone's keyboard types there (as text, not as key presses) goes into the name; Enter keeps it.
    await page.touchscreen.tap(...at.nameField);
    await h.until(page, (st) => st.typing, 'the name field editing', 20);
    assert.strictEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), 'skyrail-text');
    for (let i = 0; i < 'Player'.length; ++i) await page.keyboard.press('Backspace');
    await page.evaluate(() => {
      const field = document.getElementById('skyrail-text');
      field.value = 'Zoë 7';
      field.dispatchEvent(new InputEvent('input', { data: 'Zoë 7', inputType: 'insertText' }));
    });
    await frames(5);
    await page.keyboard.press('Enter');
    const named = await h.until(page, (st) => !st.typing, 'the end of the edit', 20);
    assert.strictEqual(named.playerName, 'Zoë 7');
    await frames(3);  // the page lets its field go at the next frame
    assert.notStrictEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), 'skyrail-text');
    await context.close();
  });
});
