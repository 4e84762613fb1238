// The page's side of the game (Emscripten's --pre-js): the command line from the address, the
// one tab that may write the save, the save's folder kept in the browser's storage, and the
// frame counter the page's test reads. docs/web.md tells the whole of it.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  // ?lang=ja&seed=3 runs as --lang ja --seed 3; a parameter without a value is a switch
  // (?demo). ?script=URL fetches the script and runs it (its dumps go to the console).
  const args = [];
  for (const [key, value] of params) {
    if (key === 'script') continue;
    args.push('--' + key);
    if (value !== '') args.push(value);
  }
  Module['arguments'] = args;
  const japanese = (params.get('lang') || navigator.language || '').toLowerCase().startsWith('ja');

  const status = document.getElementById('status');
  function say(ja, en) {
    if (!status) return;
    status.textContent = japanese ? ja : en;
    status.hidden = false;
  }
  Module['print'] = (line) => console.log(line);
  Module['printErr'] = (line) => console.error(line);
  Module['canvas'] = document.getElementById('canvas');

  // What the page's test and its figures read.
  const sg = (window.sweepguard = { frames: 0, firstFrameMs: null, frameMs: [], refused: null,
                                    syncs: 0, syncErrors: 0, pending: false });
  // The state dump (the same JSON as a script's `dump`), and a scene object's place on the
  // page ({x, y} in CSS pixels, or null) for a test's fingers.
  sg.dump = () => JSON.parse(Module.ccall('sg_dump', 'string', [], []));
  sg.screenPoint = (name) => {
    const text = Module.ccall('sg_screen_point', 'string', ['string'], [name]);
    if (!text) return null;
    const [x, y] = text.split(' ').map(Number);
    const r = Module['canvas'].getBoundingClientRect();
    return { x: r.left + x, y: r.top + y };
  };
  // sweepguard.finishFrames = true: each frame's time also counts the GPU's work on it, as the
  // native build's timed frames do; for figures only. A one-pixel read waits for the frame
  // (Chromium's finish() only flushes).
  sg.finishFrames = false;
  const pixel = new Uint8Array(4);
  Module['sgFrameDone'] = (ms) => {
    if (sg.finishFrames && typeof GLctx !== 'undefined' && GLctx) {
      const t = performance.now();
      GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, pixel);
      ms += performance.now() - t;
    }
    if (sg.frames++ === 0) sg.firstFrameMs = performance.now();
    sg.frameMs.push(ms);
    if (sg.frameMs.length > 600) sg.frameMs.shift();
  };

  // The save: /save is kept in IndexedDB. It is read in before main; each committed
  // transaction of the store writes it through (engine/platform/save_sync.h), one write at a
  // time, a commit during a write making one more after it. A refusal (a full or forbidden
  // storage) is said once on the game's screen, and nothing more is attempted.
  let writing = false, again = false, broken = false, refusalToShow = false;
  function refuse(what, err) {
    console.error('save: ' + what + ': ' + (err && (err.message || err.name || err)) +
                  '; progress will not be kept');
    sg.syncErrors++;
    if (broken) return;
    broken = true;
    refusalToShow = true;
  }
  Module['sgSaveCommitted'] = () => {
    if (broken) return;
    if (writing) { again = sg.pending = true; return; }
    writing = sg.pending = true;
    FS.syncfs(false, (err) => {
      writing = false;
      if (err) {
        sg.pending = false;
        return refuse('the browser did not keep the save', err);
      }
      sg.syncs++;
      if (again) {
        again = false;
        Module['sgSaveCommitted']();
      } else {
        sg.pending = false;
      }
    });
  };
  Module['sgTakeStorageRefusal'] = () => {
    const r = refusalToShow;
    refusalToShow = false;
    return r ? 1 : 0;
  };

  function mountSave(done) {
    try {
      FS.mkdir('/save');
      if (typeof indexedDB === 'undefined') throw new Error('this browser gives the page no IndexedDB');
      FS.mount(IDBFS, {}, '/save');
    } catch (err) {
      refuse('no storage for the save', err);
      return done();
    }
    FS.syncfs(true, (err) => {
      if (err) refuse('the saved progress could not be read', err);
      done();
    });
    // Ask that the browser not evict the save under storage pressure; it may say no.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  function fetchScript(done) {
    const url = params.get('script');
    if (!url) return done();
    fetch(url).then((r) => {
      if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
      return r.text();
    }).then((text) => {
      FS.mkdir('/run');
      FS.writeFile('/run/script.txt', text);
      args.push('--script', '/run/script.txt');
      done();
    }).catch((err) => {
      console.error('sweepguard: --script ' + url + ': cannot fetch it (' + err.message + ')');
      say('スクリプトを読めません: ' + url, 'Cannot fetch the script ' + url);
    });
  }

  // One tab writes the save: a second one on the same site says so and starts nothing, as a
  // second game on the desktop says so and exits. The Web Locks API holds the lock as long as
  // the tab lives (a closed or killed tab lets it go); where it is missing, tabs ask each other
  // over a BroadcastChannel.
  function takeTabLock(then) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('sweepguard-save', { ifAvailable: true }, (lock) => {
        then(!!lock);
        return lock ? new Promise(() => {}) : undefined;  // held for the life of the tab
      }).catch(() => then(true));
      return;
    }
    if (typeof BroadcastChannel === 'undefined') return then(true);
    const channel = new BroadcastChannel('sweepguard-save');
    let answered = false;
    channel.onmessage = (e) => {
      if (e.data === 'here') answered = true;
      if (e.data === 'who' && sg.playing) channel.postMessage('here');
    };
    channel.postMessage('who');
    setTimeout(() => { sg.playing = !answered; then(!answered); }, 300);
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(() => {
    addRunDependency('sweepguard-save');
    takeTabLock((mine) => {
      if (!mine) {
        sg.refused = true;
        console.error('sweepguard: the game is open in another tab; this tab writes nothing');
        say('ゲームはほかのタブで開いています', 'The game is open in another tab');
        return;  // main never runs here
      }
      sg.refused = false;
      mountSave(() => fetchScript(() => removeRunDependency('sweepguard-save')));
    });
  });
})();
