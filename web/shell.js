// The page around the game: downloads the module and its data with a progress bar, turns the address's
// query into the game's command line (?bot&level=0&seed=1 is `--bot --level 0 --seed 1`), starts the
// browser's audio at the first touch, click or key, and tells the player what went wrong when the game
// cannot start.
'use strict';

(function () {
  var statusLine = document.getElementById('status');
  var progressBar = document.getElementById('progress');
  var loading = document.getElementById('loading');
  var failure = document.getElementById('failure');
  var notice = document.getElementById('notice');

  function fail(text) {
    failure.textContent = text;
    failure.style.display = 'flex';
    loading.style.display = 'none';
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = 'block';
    clearTimeout(showNotice.timer);
    showNotice.timer = setTimeout(function () { notice.style.display = 'none'; }, 6000);
  }

  // --- The command line from the query ---------------------------------------------------------------
  function commandLine(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, name) {
      if (!/^[a-z][a-z-]*$/.test(name)) return;
      args.push('--' + name);
      if (value !== '') args.push(value);
    });
    return args;
  }

  // --- Sound: browsers play nothing before the player has touched the page ------------------------------
  var audio = { ctx: null, next: 0, output: null };
  function startAudio() {
    try {
      if (!audio.ctx) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try { audio.ctx = new Context({ sampleRate: 44100, latencyHint: 'interactive' }); }
        catch (e) { audio.ctx = new Context(); }
        audio.next = 0;
      }
      if (audio.ctx.state !== 'running') audio.ctx.resume();
    } catch (e) {
      console.warn('No sound: ' + e);
    }
  }

  function firstGesture() { startAudio(); }
  ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, firstGesture, { capture: true, passive: true });
  });
  // Back to the page: a context the browser suspended plays again.
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && audio.ctx && audio.ctx.state === 'suspended') audio.ctx.resume();
  });

  // --- Downloads with progress ------------------------------------------------------------------------
  var files = ['skyrail.wasm', 'skyrail.data'];
  var received = [0, 0], expected = [0, 0];
  function showProgress() {
    var got = received[0] + received[1], total = expected[0] + expected[1];
    var mb = function (n) { return (n / 1048576).toFixed(1) + ' MB'; };
    if (total > 0) {
      progressBar.style.width = Math.min(100, 100 * got / total).toFixed(1) + '%';
      statusLine.textContent = 'Loading… ' + mb(got) + ' of ' + mb(total);
    } else {
      statusLine.textContent = 'Loading… ' + mb(got);
    }
  }

  function download(index) {
    return fetch(files[index], { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error(files[index] + ' could not be loaded (' + response.status + ')');
      // Content-Length counts the bytes on the wire; a server that compresses sends fewer than we unpack.
      var length = Number(response.headers.get('Content-Length')) || 0;
      var encoded = response.headers.get('Content-Encoding');
      expected[index] = encoded ? 0 : length;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { received[index] = b.byteLength; showProgress(); return b; });
      }
      var reader = response.body.getReader(), chunks = [], size = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var out = new Uint8Array(size), at = 0;
            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
            return out.buffer;
          }
          chunks.push(step.value);
          size += step.value.length;
          received[index] = size;
          showProgress();
          return pump();
        });
      }
      return pump();
    });
  }

  var started = performance.now();
  var lines = [];
  var Module = {
    arguments: commandLine(window.location.search),
    canvas: document.getElementById('canvas'),
    skyrailAudio: audio,
    print: function (text) { lines.push(text); console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      ENV.SKYRAIL_CONTENT_DIR = '/skyrail/content';
      // The page has no user name of its own to show (the game then says "Player").
      ENV.USER = undefined;
      ENV.LOGNAME = undefined;
    }],
    onGameStarted: function () {
      loading.style.display = 'none';
      window.skyrail.startedMs = performance.now() - started;
      document.getElementById('canvas').focus();
    },
    onGameEnded: function (status) {
      window.skyrail.exitStatus = status;
      // QUIT in a page: the game stops drawing, and the page says how to play on.
      if (!/[?&]bot\b/.test(window.location.search)) fail('Skyrail has closed. Reload the page to play again.');
    },
    // Tilt where the browser asks first: the tap on the tilt option asks; a refusal keeps the arrows.
    onTiltRefused: function () { showNotice('Tilt is not allowed by the browser: the arrows stay selected.'); },
    onStartFailed: function (why) { fail('Skyrail cannot start in this browser: ' + why + '.'); },
    onAbort: function (what) { fail('Skyrail stopped: ' + what); },
  };
  window.Module = Module;
  // What the page's tests (and a curious player in the console) can read.
  window.skyrail = {
    lines: lines,
    state: function () { return JSON.parse(Module.ccall('skyrail_state', 'string', [], [])); },
    // Compiles every GL program of the renderer in this browser: empty when all build, else the first error.
    checkPrograms: function () { return Module.ccall('skyrail_check_programs', 'string', [], []); },
    exitStatus: null,
    startedMs: null,
    bytes: received,
  };

  if (typeof WebAssembly !== 'object') {
    fail('Skyrail needs a browser with WebAssembly.');
    return;
  }
  Promise.all([download(0), download(1)]).then(function (buffers) {
    statusLine.textContent = 'Starting…';
    Module.wasmBinary = buffers[0];
    Module.getPreloadedPackage = function (name) { return name.endsWith('skyrail.data') ? buffers[1] : null; };
    var script = document.createElement('script');
    script.src = 'skyrail.js';
    script.onerror = function () { fail('skyrail.js could not be loaded.'); };
    document.body.appendChild(script);
  }).catch(function (e) {
    fail('Skyrail could not be downloaded: ' + e.message);
  });
})();
