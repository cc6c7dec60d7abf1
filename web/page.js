// page.js -- the page around the game: canvas and magnification, pointer and keys, sound, records, font, message box, end screen.
// The game's drivers (platform/*_web.cpp) call into Module.page; the page keeps no game state of its own.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  const W = 320, H = 240;
  const FONT_FAMILY = 'PoronchikaGothic';
  const RECORDS = '/records';
  const LEFT = 1, RIGHT = 2, MIDDLE = 4;           // the game's button word
  const ALPHA_INK = 128;                           // text coverage counted as ink
  const BAR_HEIGHT = 32;
  const PLAY_FRAMES = 2048;                        // frames Web Audio plays per callback
  const AHEAD_FRAMES = 4096;                        // the game keeps this much queued
  const QUEUE_FRAMES = 16384;
  const test = window.poronchikaTest || null;       // hooks a browser test sets before the page loads
  const STORE_LIMIT_MS = 3000;                      // the browser's storage is waited for this long at the start
  const FATAL_FORGET_FRAMES = 3000;                 // after a minute of play a fatal error counts as new again

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const note = document.getElementById('note');
  const keptNote = document.getElementById('kept');
  const ctx = canvas.getContext('2d', { alpha: false });
  const image = ctx.createImageData(W, H);
  const pixels = new Uint32Array(image.data.buffer);
  const lut = new Uint32Array(65536);               // RGB565 -> canvas RGBA
  for (let c = 0; c < 65536; c++) {
    const r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    const rr = (r << 3) | (r >> 2), gg = (g << 2) | (g >> 4), bb = (b << 3) | (b >> 2);
    lut[c] = 0xff000000 | (bb << 16) | (gg << 8) | rr;
  }

  let windowed = true, wantedFactor = 1;            // the display mode the game asked for
  let factor = 1;                                   // the magnification shown
  let frames = 0;
  let ended = false;

  // ---- picture ----
  function fits() {
    const dpr = window.devicePixelRatio || 1;
    const w = stage.clientWidth * dpr, h = stage.clientHeight * dpr;
    return Math.max(1, Math.min(Math.floor(w / W), Math.floor(h / H)));
  }
  function layout() {
    const most = fits();
    factor = windowed && !document.fullscreenElement ? Math.min(wantedFactor, most) : most;
    const dpr = window.devicePixelRatio || 1;
    canvas.style.width = (W * factor / dpr) + 'px';
    canvas.style.height = (H * factor / dpr) + 'px';
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  document.getElementById('full').addEventListener('click', () => {
    const p = document.documentElement.requestFullscreen && document.documentElement.requestFullscreen();
    if (p && p.catch) p.catch(() => {});
  });

  // ---- pointer, buttons, keys ----
  let px = 0, py = 0, fx = 0, fy = 0;               // the game's own pointer, logical pixels (and fraction)
  let held = 0, pressed = 0, clicked = 0;           // buttons down; went down since / before the last message step
  let escHeld = false, escPressed = false, escTapped = false;
  let cursorShown = true;
  const locked = () => document.pointerLockElement === canvas;
  const clamp = (v, lo, hi) => v < lo ? lo : v > hi ? hi : v;

  function onPointer(e) {
    if (locked()) {
      fx += e.movementX * (window.devicePixelRatio || 1) / factor;
      fy += e.movementY * (window.devicePixelRatio || 1) / factor;
      const dx = Math.trunc(fx), dy = Math.trunc(fy);
      fx -= dx; fy -= dy;
      px = clamp(px + dx, 0, W - 1);
      py = clamp(py + dy, 0, H - 1);
    } else {
      const r = canvas.getBoundingClientRect();
      px = Math.floor((e.clientX - r.left) * W / r.width);
      py = Math.floor((e.clientY - r.top) * H / r.height);
    }
    const now = ((e.buttons & 1) ? LEFT : 0) | ((e.buttons & 2) ? RIGHT : 0) | ((e.buttons & 4) ? MIDDLE : 0);
    pressed |= now & ~held;
    held = now;
  }
  for (const type of ['pointermove', 'pointerdown', 'pointerup']) canvas.addEventListener(type, onPointer);
  canvas.addEventListener('pointerdown', (e) => {
    if (e.isTrusted && !cursorShown && !locked() && !boxOpen) lockPointer();
    canvas.focus();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('keydown', (e) => {
    if (boxOpen && (e.key === 'Enter' || e.key === 'Escape' || e.key === ' ')) { e.preventDefault(); closeBox(); return; }
    if (e.key !== 'Escape' || locked()) return;     // while locked, Escape belongs to the browser
    escHeld = true; escPressed = true;
  });
  window.addEventListener('keyup', (e) => { if (e.key === 'Escape') escHeld = false; });
  window.addEventListener('blur', () => { held = 0; escHeld = false; });
  function lockPointer() {
    if (!canvas.requestPointerLock) return;
    const p = canvas.requestPointerLock();
    if (p && p.catch) p.catch(() => {});
  }
  document.addEventListener('pointerlockerror', () => {});

  // ---- sound: the game pushes its mix between frames, Web Audio plays it from a queue ----
  let soundRate = 0, audio = null;
  const queue = [new Float32Array(QUEUE_FRAMES), new Float32Array(QUEUE_FRAMES)];
  let queueRead = 0, queueWrite = 0;                // frame counters; the queue holds write - read
  function startSound() {
    if (audio || !soundRate || ended) return;
    try {
      audio = new AudioContext({ sampleRate: soundRate });
    } catch (err) {
      console.warn('no sound:', err.message);
      return;
    }
    const node = audio.createScriptProcessor(PLAY_FRAMES, 0, 2);
    node.onaudioprocess = (e) => {
      const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      for (let i = 0; i < left.length; i++) {
        if (queueRead < queueWrite) {
          left[i] = queue[0][queueRead % QUEUE_FRAMES];
          right[i] = queue[1][queueRead % QUEUE_FRAMES];
          queueRead++;
        } else {
          left[i] = right[i] = 0;
        }
      }
    };
    node.connect(audio.destination);
    audio.resume();
  }
  for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, (e) => { if (e.isTrusted) startSound(); }, true);

  // ---- font ----
  let metrics = null;                               // {unitsPerEm, ascender, descender}
  const glyphCanvas = document.createElement('canvas');
  const glyphCtx = glyphCanvas.getContext('2d', { willReadFrequently: true });
  let glyphInk = null;
  async function loadFont() {
    try {
      metrics = await (await fetch('font.json')).json();
      const face = new FontFace(FONT_FAMILY, 'url(font.woff)');
      document.fonts.add(await face.load());
    } catch (err) {
      metrics = null;
      console.warn('no lettering:', err.message);
    }
  }
  const ascent = (size) => Math.ceil(metrics.ascender * size / metrics.unitsPerEm);
  const lineHeight = (size) => Math.ceil((metrics.ascender - metrics.descender) * size / metrics.unitsPerEm);

  // ---- records: the game writes them to /records in memory; each change is copied into the browser's
  // IndexedDB as Emscripten's IDBFS kept them (database "/records", store "FILE_DATA", keyed by the
  // file's path), so records kept by earlier builds of the page are read. The game waits for the
  // outcome of each write (recordsState); a store that refuses, cancels or never answers is a write
  // that failed, and the game says so as for a file it cannot write. Without a store at all the
  // records live in memory and the page says once that progress will not be kept.
  const DB_VERSION = 21, DB_STORE = 'FILE_DATA';
  const FILE_MODE = 0o100644;
  const TEMPORARY_MARK = '.tmp.';                   // a write's temporary file: never kept, never read
  const PENDING = 0, KEPT = 1, REFUSED = 2;
  let db = null;                                    // null: records in memory only
  let storeGivenUp = false;                         // the game started without the store: a late answer is turned away
  const stored = new Map();                         // name -> bytes the store is known to hold
  let writeTicket = 0, writeState = KEPT;           // the latest write and its outcome

  const isTemporary = (name) => name.includes(TEMPORARY_MARK);
  const sameBytes = (a, b) => a !== undefined && a.length === b.length && a.every((x, i) => x === b[i]);
  function recordFiles() {
    const files = new Map();
    for (const name of FS.readdir(RECORDS)) {
      if (name === '.' || name === '..' || isTemporary(name)) continue;
      const path = RECORDS + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) files.set(name, FS.readFile(path));
    }
    return files;
  }

  function keepInMemory(why) {
    if (db) { try { db.close(); } catch (err) { /* already closed */ } }
    db = null;
    console.warn('records kept in memory only:', why);
    if (!keptNote.textContent) keptNote.textContent = 'Progress will not be kept: the browser gives this page no storage.';
  }

  // Opens the store and reads the records into /records; done(why) with why '' when they were read.
  function openRecords(done) {
    let req;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) return done('this browser has no IndexedDB');
      req = indexedDB.open(RECORDS, DB_VERSION);
    } catch (err) {
      return done(err.message || String(err));
    }
    req.onupgradeneeded = () => {
      const d = req.result;
      const store = d.objectStoreNames.contains(DB_STORE) ? req.transaction.objectStore(DB_STORE) : d.createObjectStore(DB_STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onblocked = () => console.warn('records: the store is held by another page');
    req.onerror = (e) => { e.preventDefault(); done((req.error && req.error.message) || 'the store would not open'); };
    req.onsuccess = () => {
      if (storeGivenUp) { req.result.close(); return; }
      db = req.result;
      db.onversionchange = () => db && db.close();
      readRecords(done);
    };
  }
  function readRecords(done) {
    const prefix = RECORDS + '/', found = [], leftovers = [];
    let tx;
    try {
      tx = db.transaction([DB_STORE], 'readonly');
      const cursor = tx.objectStore(DB_STORE).openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        const key = String(c.key), entry = c.value, name = key.startsWith(prefix) ? key.slice(prefix.length) : '';
        if (name && isTemporary(name)) leftovers.push(key);
        else if (name && !name.includes('/') && entry && entry.contents && FS.isFile(entry.mode)) found.push({ name, bytes: new Uint8Array(entry.contents) });
        c.continue();
      };
    } catch (err) {
      return done(err.message || String(err));
    }
    tx.oncomplete = () => {
      if (storeGivenUp) return;
      for (const f of found) { FS.writeFile(prefix + f.name, f.bytes); stored.set(f.name, f.bytes); }
      // A write cut short by an earlier page may have left its temporary file in the store.
      if (leftovers.length) {
        try {
          const sweep = db.transaction([DB_STORE], 'readwrite');
          for (const key of leftovers) sweep.objectStore(DB_STORE).delete(key);
        } catch (err) { console.warn('records: leftovers stay:', err.message); }
      }
      done('');
    };
    tx.onabort = () => done((tx.error && tx.error.message) || 'the records could not be read');
  }

  function settle(ticket, state, why) {
    if (state === REFUSED) console.warn('records not kept:', why);
    if (ticket === writeTicket) writeState = state;
  }
  // Copies what changed in /records into the store in one transaction: all of it is kept or none.
  function syncRecords() {
    const ticket = ++writeTicket;
    if (!db) { writeState = KEPT; return; }         // in memory only: the player has been told
    let files;
    try { files = recordFiles(); } catch (err) { settle(ticket, REFUSED, err.message); return; }
    // (no destructuring here: the page build's JavaScript optimizer mangles it in loops)
    const puts = [...files.keys()].filter((name) => !sameBytes(stored.get(name), files.get(name)));
    const gone = [...stored.keys()].filter((name) => !files.has(name));
    if (!puts.length && !gone.length) { writeState = KEPT; return; }
    writeState = PENDING;
    let tx;
    try {
      tx = db.transaction([DB_STORE], 'readwrite');
      const store = tx.objectStore(DB_STORE), now = new Date();
      for (const name of puts) store.put({ timestamp: now, mode: FILE_MODE, contents: files.get(name) }, RECORDS + '/' + name);
      for (const name of gone) store.delete(RECORDS + '/' + name);
    } catch (err) {
      if (tx) { try { tx.abort(); } catch (e) { /* it ended already */ } }
      settle(ticket, REFUSED, err.message || String(err));
      return;
    }
    // A failed request aborts the whole transaction, so abort is the one way a write fails.
    tx.oncomplete = () => {
      for (const name of puts) stored.set(name, files.get(name));
      for (const name of gone) stored.delete(name);
      settle(ticket, KEPT);
    };
    tx.onabort = () => settle(ticket, REFUSED, (tx.error && (tx.error.name + ': ' + tx.error.message)) || 'the write was cancelled');
  }

  // ---- the message box: the game waits until it is closed (pf_message_box) ----
  const box = document.getElementById('box');
  let boxOpen = false;
  let lastMessage = null;                           // the box not yet followed by a frame: a fatal end's reason
  function openBox(text, caption) {
    console.warn(caption + ': ' + text);
    if (document.pointerLockElement) document.exitPointerLock();
    document.getElementById('box-caption').textContent = caption;
    document.getElementById('box-text').textContent = text;
    box.style.display = 'flex';
    boxOpen = true;
    lastMessage = caption + '\n' + text;
    document.getElementById('box-ok').focus();
  }
  function closeBox() {
    if (!boxOpen) return;
    boxOpen = false;
    box.style.display = 'none';
    held = 0; pressed = 0;
    canvas.focus();
  }
  document.getElementById('box-ok').addEventListener('click', closeBox);

  // ---- the end ----
  // A fatal error's cover offers to play again once; the same error straight after that (a
  // page that cannot run) leaves the cover without the offer, so it cannot go round for ever.
  const FATAL_KEY = 'poronchika.fatal';
  let fatalMessage = null;
  const remembered = () => { try { return sessionStorage.getItem(FATAL_KEY); } catch (err) { return null; } };
  function remember(message) {
    try {
      if (message) sessionStorage.setItem(FATAL_KEY, message); else sessionStorage.removeItem(FATAL_KEY);
    } catch (err) { /* no session storage: nothing to remember */ }
  }
  function showCover(text, offerAgain) {
    ended = true;
    if (document.pointerLockElement) document.exitPointerLock();
    if (audio) audio.close();
    document.getElementById('cover-text').textContent = text;
    document.getElementById('again').style.display = offerAgain ? '' : 'none';
    document.getElementById('cover').style.display = 'flex';
  }
  function showEnd() {
    if (!lastMessage) {
      remember(null);
      showCover('ポロンチカ\nThanks for playing.', true);
      return;
    }
    fatalMessage = lastMessage;
    const again = remembered() === fatalMessage;
    showCover(again ? fatalMessage + '\n\nThe same error came again after starting over; the page cannot go on.' : fatalMessage, !again);
  }
  document.getElementById('again').addEventListener('click', () => {
    remember(fatalMessage);
    location.reload();
  });

  Module.page = {
    setMode(isWindowed, f) { windowed = !!isWindowed; wantedFactor = f; layout(); },
    showFrame(ptr, frame) {
      const src = HEAPU16.subarray(ptr >> 1, (ptr >> 1) + W * H);
      for (let i = 0; i < W * H; i++) pixels[i] = lut[src[i]];
      ctx.putImageData(image, 0, 0);
      frames = frame;
      lastMessage = null;
      if (frame === FATAL_FORGET_FRAMES && remembered()) remember(null);
      if (test && test.onFrame) test.onFrame(frame);
    },
    takeInput() { clicked = pressed; pressed = 0; escTapped = escPressed; escPressed = false; },
    buttons() { return held | clicked; },
    pointerX() { return px; },
    pointerY() { return py; },
    setPointer(x, y) { px = x; py = y; fx = fy = 0; },
    showCursor(show) {
      cursorShown = !!show;
      canvas.style.cursor = show ? 'default' : 'none';
      if (show && locked()) document.exitPointerLock();
      if (!show && navigator.userActivation && navigator.userActivation.isActive) lockPointer();
    },
    escape() { return escHeld || escTapped ? 1 : 0; },
    hasFocus() { return document.hasFocus() && document.visibilityState === 'visible' ? 1 : 0; },
    soundWanted(rate) { soundRate = rate; },
    audioState() { return audio ? audio.state : 'none'; },
    soundRoom() {
      if (!audio || audio.state !== 'running' || ended) return 0;
      return Math.max(0, AHEAD_FRAMES - (queueWrite - queueRead));
    },
    soundPush(ptr, n) {
      const at = ptr >> 1;
      for (let i = 0; i < n; i++, queueWrite++) {
        queue[0][queueWrite % QUEUE_FRAMES] = HEAP16[at + 2 * i] / 32768;
        queue[1][queueWrite % QUEUE_FRAMES] = HEAP16[at + 2 * i + 1] / 32768;
      }
    },
    fontReady() { return metrics ? 1 : 0; },
    fontLineHeight(size) { return lineHeight(size); },
    drawGlyph(size, bold, ch, box) {
      const text = String.fromCodePoint(ch);
      glyphCtx.font = size + 'px ' + FONT_FAMILY;
      const width = Math.round(glyphCtx.measureText(text).width);
      const advance = width + (bold ? Math.floor(size / 10) : 0); // emboldening widens by a tenth of the size
      const w = advance, h = lineHeight(size);
      HEAP32[box >> 2] = w; HEAP32[(box >> 2) + 1] = h; HEAP32[(box >> 2) + 2] = advance;
      glyphInk = null;
      if (w <= 0 || h <= 0 || ch < 32) return;
      if (glyphCanvas.width < w || glyphCanvas.height < h) { glyphCanvas.width = Math.max(w, 64); glyphCanvas.height = Math.max(h, 64); }
      glyphCtx.clearRect(0, 0, glyphCanvas.width, glyphCanvas.height);
      glyphCtx.font = (bold ? 'bold ' : '') + size + 'px ' + FONT_FAMILY;
      glyphCtx.fillStyle = '#fff';
      glyphCtx.textBaseline = 'alphabetic';
      glyphCtx.fillText(text, 0, ascent(size));
      const data = glyphCtx.getImageData(0, 0, w, h).data;
      glyphInk = new Uint8Array(w * h);
      for (let i = 0; i < w * h; i++) glyphInk[i] = data[i * 4 + 3] >= ALPHA_INK ? 1 : 0;
    },
    copyGlyph(ptr) { if (glyphInk) HEAPU8.set(glyphInk, ptr); },
    messageBox(text, caption) { openBox(text, caption); },
    messageOpen() { return boxOpen ? 1 : 0; },
    ended() { if (!ended) showEnd(); },
    frames() { return frames; },
    readRecord(name) {
      try { return FS.readFile(RECORDS + '/' + name, { encoding: 'utf8' }); } catch (err) { return null; }
    },
    recordsKept() { return writeState !== PENDING; },
    recordsState() { return writeState; },
    syncRecords,
  };

  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdir('/app');
    FS.mkdir(RECORDS);
    addRunDependency('records');
    let started = false;
    const start = (why) => {
      if (started) return;
      started = true;
      clearTimeout(limit);
      if (why) { storeGivenUp = true; keepInMemory(why); }
      removeRunDependency('records');
    };
    const limit = setTimeout(() => start('the browser did not open its storage in time'), STORE_LIMIT_MS);
    openRecords(start);
    addRunDependency('font');
    loadFont().then(() => removeRunDependency('font'));
  }]);
  Module.onRuntimeInitialized = () => { note.textContent = 'Click the picture to start the sound.'; layout(); };
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  layout();
})();
