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
                                    syncs: 0, syncErrors: 0, localErrors: 0, pending: false,
                                    localCommits: 0, startCommits: 0 });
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

  // The save: /save is kept twice in the browser. IndexedDB holds the folder: it is read in
  // before main, and each committed transaction of the store (engine/platform/save_sync.h)
  // writes it through, one write at a time, a commit during a write making one more after it.
  // That write is asynchronous, so a tab killed before it ends would lose the commit; the same
  // commit therefore also copies the folder's files into localStorage before the frame goes
  // on, which the browser keeps once the call returns even if the tab dies right after. Both
  // copies carry the count of commits they hold (IndexedDB's in /save/.commits), and the
  // start takes the one with more. A copy that fails is logged and the other carries on; when
  // neither keeps the save (a full or forbidden storage) it is said once on the game's screen
  // and nothing more is attempted.
  const saveDir = '/save', countFile = saveDir + '/.commits', localKey = 'sweepguard-save';
  let commits = 0, writing = false, again = false, broken = false, refusalToShow = false;
  let idbFailed = false, localFailed = false;
  function reason(err) { return err && (err.message || err.name || err); }
  function refuse(what, err) {
    console.error('save: ' + what + ': ' + reason(err) + '; progress will not be kept');
    if (broken) return;
    broken = true;
    refusalToShow = true;
  }
  function idbFailure(what, err) {
    sg.syncErrors++;
    idbFailed = true;
    if (localFailed) return refuse(what, err);
    console.error('save: ' + what + ': ' + reason(err) + '; the copy in localStorage keeps it');
  }
  function localFailure(what, err) {
    sg.localErrors++;
    const first = !localFailed;
    localFailed = true;
    if (idbFailed) return refuse(what, err);
    if (first) console.error('save: ' + what + ': ' + reason(err) + '; IndexedDB still keeps it');
  }
  // The files a copy holds: all of the folder but SQLite's shared-memory index, which SQLite
  // makes again from the log.
  function saveFiles() {
    return FS.readdir(saveDir).filter((name) => name !== '.' && name !== '..' &&
                                                !name.endsWith('-shm') &&
                                                FS.isFile(FS.stat(saveDir + '/' + name).mode));
  }
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function keepLocally() {
    try {
      const files = {};
      for (const name of saveFiles()) files[name] = toBase64(FS.readFile(saveDir + '/' + name));
      localStorage.setItem(localKey, JSON.stringify({ commits: commits, files: files }));
      localFailed = false;
      sg.localCommits = commits;
    } catch (err) {
      localFailure('localStorage did not keep the save', err);
    }
  }
  function writeThrough() {
    if (broken || idbFailed) return;
    if (writing) { again = sg.pending = true; return; }
    writing = sg.pending = true;
    FS.syncfs(false, (err) => {
      writing = false;
      if (err) {
        sg.pending = again = false;
        return idbFailure('IndexedDB did not keep the save', err);
      }
      sg.syncs++;
      if (again) {
        again = false;
        writeThrough();
      } else {
        sg.pending = false;
      }
    });
  }
  Module['sgSaveCommitted'] = () => {
    if (broken) return;
    FS.writeFile(countFile, String(++commits));
    keepLocally();
    writeThrough();
  };
  Module['sgTakeStorageRefusal'] = () => {
    const r = refusalToShow;
    refusalToShow = false;
    return r ? 1 : 0;
  };

  // After IndexedDB's copy is in /save (or none could be read): localStorage's copy replaces
  // it when it holds more commits, and IndexedDB is brought up to it.
  function takeNewerCopy() {
    let idbCommits = 0;
    try { idbCommits = parseInt(FS.readFile(countFile, { encoding: 'utf8' }), 10) || 0; } catch (e) {}
    let local = null;
    try {
      const text = localStorage.getItem(localKey);
      if (text) local = JSON.parse(text);
    } catch (err) {
      localFailure('the copy in localStorage could not be read', err);
    }
    commits = idbCommits;
    if (local && local.files && local.commits > idbCommits) {
      for (const name of saveFiles()) FS.unlink(saveDir + '/' + name);
      for (const name of FS.readdir(saveDir))
        if (name.endsWith('-shm')) FS.unlink(saveDir + '/' + name);
      for (const name of Object.keys(local.files)) {
        const bytes = atob(local.files[name]);
        FS.writeFile(saveDir + '/' + name, Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
      }
      commits = local.commits;
      FS.writeFile(countFile, String(commits));
      console.log('save: took the copy in localStorage (' + commits + ' commits; IndexedDB had ' +
                  idbCommits + ')');
      writeThrough();
    }
    sg.startCommits = commits;
  }

  function mountSave(done) {
    FS.mkdir(saveDir);
    try {
      if (typeof indexedDB === 'undefined') throw new Error('this browser gives the page no IndexedDB');
      FS.mount(IDBFS, {}, saveDir);
    } catch (err) {
      idbFailure('no IndexedDB for the save', err);
      takeNewerCopy();
      return done();
    }
    FS.syncfs(true, (err) => {
      if (err) idbFailure('the saved progress could not be read from IndexedDB', err);
      takeNewerCopy();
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
