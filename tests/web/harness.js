// What the page's tests share: the built page served on 127.0.0.1, Debian's Chromium (headless, software
// WebGL) driven by playwright-core, and small helpers that read the game's state from the page.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const repo = path.resolve(__dirname, '../..');
const build = process.env.SKYRAIL_WEB_BUILD || path.join(repo, 'build-web');
const shots = process.env.SKYRAIL_WEB_SHOTS || path.join(build, 'test-shots');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

function playwright() {
  return require(path.join(repo, 'web/node_modules/playwright-core'));
}

// Whether the tests can run here; the reason when not.
function missing() {
  if (!fs.existsSync(path.join(build, 'skyrail.wasm'))) return `no browser build in ${build} (make web)`;
  if (!fs.existsSync(chromiumPath)) return `no Chromium at ${chromiumPath} (tools/setup.sh web)`;
  try { playwright(); } catch (e) { return 'playwright-core is not installed (tools/setup.sh web)'; }
  return null;
}

// Starts web/serve.js on a free port; resolves to { url, stop }.
function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(repo, 'web/serve.js'), build, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ url: m[0], stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`the server ended (${code}): ${out}`)));
  });
}

async function launch() {
  return playwright().chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
}

// A page whose console lines are kept (the bot's report is one of them).
async function open(context, url) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  await page.goto(url);
  return page;
}

async function state(page) {
  return page.evaluate(() => (window.skyrail && window.Module && window.Module.calledRun) ? window.skyrail.state() : {});
}

// Waits until `test(state)` holds; fails with the last state and the console when it does not in time.
async function until(page, test, what, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last = {};
  while (Date.now() < end) {
    last = await state(page);
    if (test(last)) return last;
    await page.waitForTimeout(200);
  }
  throw new Error(`${what}: not within ${seconds} s; last state ${JSON.stringify(last)}\n` + page.lines.slice(-15).join('\n'));
}

// The bot's report: the JSON line it prints at the end of its run.
async function botReport(page, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const line = page.lines.find((l) => l.startsWith('{') && l.includes('"outcome"'));
    if (line) return JSON.parse(line);
    await page.waitForTimeout(500);
  }
  throw new Error(`no report from the bot within ${seconds} s:\n` + page.lines.slice(-15).join('\n'));
}

// A screenshot kept under the shots folder, with what it shows: the share of pixels that differ from the
// most common colour (0 for a blank picture).
async function shoot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(shots, name);
  const png = await page.screenshot({ path: file });
  const variety = await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 16) {
      const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const top = Math.max(...counts.values());
    return 1 - top / (px.length / 16);
  }, png.toString('base64'));
  return { file, variety };
}

module.exports = { missing, serve, launch, open, state, until, botReport, shoot, shots };
