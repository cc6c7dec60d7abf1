// page.js -- the page around the game: canvas and magnification, pointer and keys, sound, records, font, message box, replays, end screen.
// The game's drivers (platform/*_web.cpp) call into Module.page; the page keeps no game state of its own.
'use strict';

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  const W = 320, H = 240;
  const FONT_FAMILY = 'PoronchikaGothic';
  const RECORDS = '/records';
  const LEFT = 1, RIGHT = 2, MIDDLE = 4;           // the game's button word
  const ALPHA_INK = 128;                           // text coverage counted as ink
  const BAR_HEIGHT = 32, TOUCH_BAR_HEIGHT = 48; // a touch screen's bar holds the pause sign
  const PLAY_FRAMES = 2048;                        // frames Web Audio plays per callback
  const AHEAD_FRAMES = 4096;                        // the game keeps this much queued
  const QUEUE_FRAMES = 16384;
  const test = window.poronchikaTest || null;       // hooks a browser test sets before the page loads
  const STORE_LIMIT_MS = 3000;                      // the browser's storage is waited for this long at the start
  const FATAL_FORGET_FRAMES = 3000;                 // after a minute of play a fatal error counts as new again
  const WORKER_FRAME = 500;                         // the offline copy is made once the game has run ten seconds,
                                                    // so that its downloads never compete with the page's start
  // The build's name (see index.html, which also asks for the wasm and the data under it).
  const BUILD = typeof PORONCHIKA_BUILD === 'string' && !PORONCHIKA_BUILD.startsWith('@') ? PORONCHIKA_BUILD : '';
  const versioned = (file) => (BUILD ? file + '?v=' + BUILD : file);

  const canvas = document.getElementById('screen');
  const note = document.getElementById('note');
  const tip = document.getElementById('tip');
  const HELP = tip.textContent;                     // the page's own help, shown while no stage is on
  const keptNote = document.getElementById('kept');
  const ctx = canvas.getContext('2d', { alpha: false });
  const image = ctx.createImageData(W, H);          // the picture on the canvas, kept between frames
  // a canvas whose drawing surface the browser lost comes back blank: the last picture is put again
  canvas.addEventListener('contextrestored', () => ctx.putImageData(image, 0, 0));

  let windowed = true, wantedFactor = 1;            // the display mode the game asked for
  let cssPerPixel = 1;                              // CSS pixels per game pixel as shown
  let frames = 0;
  let ended = false;

  // ---- picture ----
  // The display mode's factor counts CSS pixels: the 2x window is 640 x 480 CSS pixels on any screen,
  // rounded to the nearest whole factor of device pixels so that every game pixel is the same size.
  // In full screen, and on a touch screen (which has no window to size), the picture fills the page:
  // by the largest whole factor of device pixels when that covers FILL_SHARE of the room, otherwise
  // (on a dense screen only) the room exactly, drawn nearest-neighbour: a game pixel is then one
  // device pixel wider or narrower than its neighbour, which at two or more device pixels to the CSS
  // pixel is too fine to see, while the edges stay hard.
  const FILL_SHARE = 0.9;
  const DENSE = 2;                                  // device pixels per CSS pixel of a dense screen
  const SIDE_BAR_MIN = 120;                         // CSS width beside the picture that takes the bar
  const TURN_GAP = 16;
  const TURN_ROOM = 80;                             // the turn sign's height with its gap
  const TIP_ROOM = 56;                              // three lines of the tip over the bar's row
  const touchFirst = window.matchMedia('(pointer: coarse)');
  const bar = document.getElementById('bar');
  const turn = document.getElementById('turn');
  const fills = () => !windowed || !!document.fullscreenElement || touchFirst.matches;

  function scaleFor(roomW, roomH, dpr) {
    const most = Math.min(roomW * dpr / W, roomH * dpr / H);
    const whole = Math.floor(most);
    const crisp = whole >= 1 && (whole >= FILL_SHARE * most || dpr < DENSE) ? whole : most;
    if (fills()) return crisp;
    const wanted = Math.max(1, Math.round(wantedFactor * dpr));
    return wanted <= most ? wanted : crisp;
  }
  function place(el, left, top, width, height) {
    el.style.left = left + 'px'; el.style.top = top + 'px';
    el.style.width = width + 'px'; el.style.height = height + 'px';
  }
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const vw = window.innerWidth, vh = window.innerHeight;
    const upright = touchFirst.matches && vh > vw;
    document.body.classList.toggle('upright', upright);
    if (touchFirst.matches) document.body.classList.add('touch');
    // the whole page first; the bar goes beside the picture when there is room, else below it, in
    // the room the picture leaves or in room taken from it
    const barHeight = document.body.classList.contains('touch') ? TOUCH_BAR_HEIGHT : BAR_HEIGHT;
    let scale = scaleFor(vw, vh, dpr);
    const side = (vw - W * scale / dpr) / 2 >= SIDE_BAR_MIN;
    if (!side && vh - H * scale / dpr < barHeight) scale = scaleFor(vw, vh - barHeight, dpr);
    const devW = Math.floor(W * scale + 1e-6), devH = Math.floor(H * scale + 1e-6);
    // a bar under the picture grows to hold the tip's lines above its row where the room allows
    const tall = !side && vh - barHeight - devH / dpr >= 2 * TIP_ROOM + (upright ? TURN_ROOM : 0);
    const barH = tall ? barHeight + TIP_ROOM : barHeight;
    const roomH = side ? vh : vh - barH;
    const left = Math.floor((vw * dpr - devW) / 2) / dpr;
    const top = Math.max(0, Math.floor((roomH * dpr - devH) / 2) / dpr);
    place(canvas, left, top, devW / dpr, devH / dpr);
    cssPerPixel = devW / dpr / W;
    bar.classList.toggle('side', side);
    bar.classList.toggle('tall', tall);
    bar.classList.add('placed');
    if (side) place(bar, left + devW / dpr, 0, vw - left - devW / dpr, vh);
    else place(bar, 0, vh - barH, vw, barH);
    canvas.style.visibility = 'visible';           // hidden until placed, so that placing it shifts nothing seen
    turn.style.top = (top + devH / dpr + TURN_GAP) + 'px';
  }
  window.addEventListener('resize', layout);
  document.addEventListener('fullscreenchange', layout);
  touchFirst.addEventListener('change', layout);
  document.getElementById('full').addEventListener('click', () => {
    const p = document.documentElement.requestFullscreen && document.documentElement.requestFullscreen();
    if (p && p.then) {
      // a phone also turns the picture sideways where the browser allows it in full screen
      p.then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  });

  // ---- pointer, buttons, keys ----
  // Two hands move the game's one pointer and press its buttons here, the mouse and fingers on a
  // touch screen (a gamepad is read below and joins them in the game's own input code). The
  // buttons the game sees are what either holds.
  let px = 0, py = 0, fx = 0, fy = 0;               // the game's own pointer, logical pixels (and fraction)
  let held = 0, pressed = 0, clicked = 0;           // buttons down; went down since / before the last message step
  let mouseHeld = 0, touchHeld = 0;
  let escHeld = false, escPressed = false, escTapped = false;
  let cursorShown = true;
  const locked = () => document.pointerLockElement === canvas;
  const clamp = (v, lo, hi) => v < lo ? lo : v > hi ? hi : v;
  const NEAR_WHOLE = 1e-6;                          // motion meant to land on a whole pixel may fall a hair short

  function buttonsChanged() {
    const now = mouseHeld | touchHeld;
    pressed |= now & ~held;
    held = now;
  }
  // Moves the game's pointer by logical pixels, keeping the fraction for the next motion.
  function moveBy(dx, dy) {
    fx += dx; fy += dy;
    const ix = Math.trunc(fx + Math.sign(fx) * NEAR_WHOLE), iy = Math.trunc(fy + Math.sign(fy) * NEAR_WHOLE);
    fx -= ix; fy -= iy;
    px = clamp(px + ix, 0, W - 1);
    py = clamp(py + iy, 0, H - 1);
  }
  function pointAt(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    px = clamp(Math.floor((clientX - r.left) * W / r.width), 0, W - 1);
    py = clamp(Math.floor((clientY - r.top) * H / r.height), 0, H - 1);
  }

  // The mouse: over the picture it is the pointer; once play hides the cursor the pointer is locked
  // and the game's pointer moves by the mouse's motion.
  function onPointer(e) {
    if (e.pointerType === 'touch') return;
    if (locked()) {
      moveBy(e.movementX / cssPerPixel, e.movementY / cssPerPixel);
    } else {
      const r = canvas.getBoundingClientRect();
      px = Math.floor((e.clientX - r.left) * W / r.width);
      py = Math.floor((e.clientY - r.top) * H / r.height);
    }
    mouseHeld = ((e.buttons & 1) ? LEFT : 0) | ((e.buttons & 2) ? RIGHT : 0) | ((e.buttons & 4) ? MIDDLE : 0);
    buttonsChanged();
  }
  for (const type of ['pointermove', 'pointerdown', 'pointerup']) canvas.addEventListener(type, onPointer);
  canvas.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'touch') return;
    if (e.isTrusted && !cursorShown && !locked() && !boxOpen) lockPointer();
    canvas.focus();
  });

  // Touch, anywhere on the page. The first finger steers: in play (the cursor hidden) it drags like
  // a trackpad, moving the game's pointer by its motion, TOUCH_GAIN times as far as the hero would
  // follow the finger, so a short stroke crosses the field and the finger never hides the hero; where
  // the cursor shows (menus, pause) the pointer goes under the finger. A quick tap of it is a click
  // of the left button where the pointer is. Any further finger held down holds the left button.
  // The pause sign pauses and resumes as the right button does.
  const TOUCH_GAIN = 1.5;
  const TAP_MS = 250, TAP_SLOP = 10;                // a tap: lifted this soon, moved at most this far (CSS pixels)
  const fingers = new Map();                        // pointerId -> {x, y, x0, y0, t0, steers}
  let steering = null;                              // the steering finger's pointerId
  const heroGain = () => (windowed ? wantedFactor : 1); // the game moves the hero this far per pointer pixel
  const touchScale = () => cssPerPixel * heroGain() / TOUCH_GAIN; // finger CSS pixels per pointer pixel

  function fingerDown(e) {
    if (e.pointerType !== 'touch') return;
    if (!document.body.classList.contains('touch')) {
      document.body.classList.add('touch');          // the pause sign shows from the first touch on
      layout();
    }
    if (e.target.closest && e.target.closest('button')) return;
    e.preventDefault();
    const steers = steering === null;
    fingers.set(e.pointerId, { x: e.clientX, y: e.clientY, x0: e.clientX, y0: e.clientY, t0: e.timeStamp, steers });
    if (steers) {
      steering = e.pointerId;
      if (cursorShown) pointAt(e.clientX, e.clientY);
    }
    touchChanged();
  }
  function fingerMove(e) {
    const f = fingers.get(e.pointerId);
    if (!f) return;
    e.preventDefault();
    if (f.steers) {
      if (cursorShown) pointAt(e.clientX, e.clientY);
      else moveBy((e.clientX - f.x) / touchScale(), (e.clientY - f.y) / touchScale());
    }
    f.x = e.clientX; f.y = e.clientY;
  }
  function fingerUp(e) {
    const f = fingers.get(e.pointerId);
    if (!f) return;
    fingers.delete(e.pointerId);
    if (f.steers) {
      steering = null;
      const tap = e.type === 'pointerup' && e.timeStamp - f.t0 <= TAP_MS &&
                  Math.hypot(e.clientX - f.x0, e.clientY - f.y0) <= TAP_SLOP;
      if (tap) pressed |= LEFT;
    }
    touchChanged();
  }
  function touchChanged() {
    let button = 0;
    for (const f of fingers.values()) if (!f.steers) button = LEFT;
    touchHeld = button;
    buttonsChanged();
  }
  function letGoOfEverything() {
    fingers.clear();
    steering = null;
    mouseHeld = touchHeld = 0;
    held = 0;
    escHeld = false;
  }
  document.addEventListener('pointerdown', fingerDown, { passive: false });
  document.addEventListener('pointermove', fingerMove, { passive: false });
  document.addEventListener('pointerup', fingerUp);
  document.addEventListener('pointercancel', fingerUp);
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('selectstart', (e) => e.preventDefault());
  document.getElementById('pause').addEventListener('click', () => { pressed |= RIGHT; });

  // A gamepad, through the browser's standard mapping: the page reads it at every message step and
  // the game's own pad code (platform/in_pad.cpp) makes the pointer's motion and the buttons of it,
  // as on the desktop.
  const PAD_AXIS_MAX = 32767, TRIGGER_PULLED = 0.5;
  const PAD_BITS = [[0, 1 << 0], [1, 1 << 1], [2, 1 << 2], [3, 1 << 3], [4, 1 << 4], [5, 1 << 5], [7, 1 << 6],
                    [9, 1 << 7], [12, 1 << 8], [13, 1 << 9], [14, 1 << 10], [15, 1 << 11]]; // standard index, PadButton
  function readPad(box) {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let pad = null;
    for (const p of pads) if (p && p.connected && (!pad || p.mapping === 'standard')) pad = p;
    const at = box >> 2;
    HEAP32[at] = HEAP32[at + 1] = HEAP32[at + 2] = HEAP32[at + 3] = 0;
    if (!pad) return;
    const axis = (i) => Math.trunc(clamp(pad.axes[i] || 0, -1, 1) * PAD_AXIS_MAX);
    let bits = 0;
    for (const pb of PAD_BITS) {                    // (the build's script tools take no destructuring here)
      const b = pad.buttons[pb[0]];
      if (b && (pb[0] === 7 ? b.value > TRIGGER_PULLED : b.pressed)) bits |= pb[1];
    }
    HEAP32[at] = 1; HEAP32[at + 1] = axis(0); HEAP32[at + 2] = axis(1); HEAP32[at + 3] = bits;
  }

  window.addEventListener('keydown', (e) => {
    if (boxOpen && (e.key === 'Enter' || e.key === 'Escape' || e.key === ' ')) { e.preventDefault(); closeBox(); return; }
    if (e.key !== 'Escape' || locked()) return;     // while locked, Escape belongs to the browser
    escHeld = true; escPressed = true;
    stopWatching();
  });
  window.addEventListener('keyup', (e) => { if (e.key === 'Escape') escHeld = false; });
  window.addEventListener('blur', letGoOfEverything);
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
  // A touch lets the page make sound only when the finger is lifted.
  for (const type of ['pointerdown', 'pointerup', 'keydown']) window.addEventListener(type, (e) => { if (e.isTrusted) startSound(); }, true);

  // ---- font ----
  let metrics = null;                               // {unitsPerEm, ascender, descender}
  const glyphCanvas = document.createElement('canvas');
  const glyphCtx = glyphCanvas.getContext('2d', { willReadFrequently: true });
  let glyphInk = new Uint8Array(64 * 64), glyphInkSize = 0; // the last glyph's ink, kept between glyphs
  const FIRST_SIZE = 16;                            // a size the face is first drawn at while the page starts
  async function loadFont() {
    try {
      const told = await (await fetch(versioned('font.json'))).json();
      // the face is made, and then starts loading, each in a task of its own
      await nextTask();
      const face = new FontFace(FONT_FAMILY, 'url(' + versioned('font.woff') + ')');
      await nextTask();
      document.fonts.add(await face.load());
      // the face's first lettering readies it for drawing, which takes a while: done here, in a task
      // of its own, rather than in the game's first step that writes
      await nextTask();
      glyphCtx.font = FIRST_SIZE + 'px ' + FONT_FAMILY;
      glyphCtx.fillText('ポ', 0, FIRST_SIZE);
      glyphCtx.getImageData(0, 0, 1, 1);
      metrics = told;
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
    stopWatching();                                 // the game says nothing while a replay is watched: it is over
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

  // ---- replays: a replay file dropped onto the page, or opened from the bar, is handed to the game,
  // which watches it over its title screen (a file handed over elsewhere waits for the title). The
  // game's reader judges the file and says what is wrong with a bad one; the page reads no more of
  // it than a replay can hold and one byte, so that a huge file is refused as too large. Escape or
  // "Back to the game" leaves the replay.
  const HANDED = '/handed';                         // the handed file's folder, apart from the records
  const REPLAY_READ_LIMIT = 256 * 1024 + 1;
  const NAME_LIMIT = 64;
  let handedPath = null, watching = false;
  let noteBefore = null;                            // the bar's note before it spoke of a replay
  function replayNote(text) {
    if (noteBefore === null) noteBefore = note.textContent;
    note.textContent = text;
  }
  const fileInput = document.getElementById('replay-file');
  // The file's own name, as the reader's message names it; never a path.
  function handedName(name) {
    const n = String(name || '').replace(/[\/\\\u0000-\u001f]/g, '_').slice(-NAME_LIMIT);
    return n === '' || n === '.' || n === '..' ? 'replay' : n;
  }
  let earlyFile = null;                             // dropped before the game's files were there
  function handReplay(file) {
    if (!file || ended) return;
    if (typeof FS === 'undefined' || !FS.analyzePath(HANDED).exists) { earlyFile = file; return; }
    file.slice(0, REPLAY_READ_LIMIT).arrayBuffer().then((bytes) => {
      if (handedPath) { try { FS.unlink(handedPath); } catch (err) { /* taken already */ } }
      handedPath = HANDED + '/' + handedName(file.name);
      FS.writeFile(handedPath, new Uint8Array(bytes));
      if (!watching) replayNote('The replay starts at the title screen.');
    }).catch((err) => openBox('The file could not be read: ' + (err && err.message ? err.message : err), 'Replay'));
  }
  function stopWatching() {
    if (!watching) return;
    watching = false;
    document.body.classList.remove('watching');
    if (noteBefore !== null) note.textContent = noteBefore;
    noteBefore = null;
  }
  document.addEventListener('dragover', (e) => { e.preventDefault(); if (e.dataTransfer) e.dataTransfer.dropEffect = 'copy'; });
  document.addEventListener('drop', (e) => {
    e.preventDefault();                             // the browser would open the file in place of the page
    const files = e.dataTransfer && e.dataTransfer.files;
    if (files && files.length) handReplay(files[0]);
  });
  document.getElementById('open').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => { handReplay(fileInput.files[0]); fileInput.value = ''; });
  document.getElementById('leave').addEventListener('click', () => { escPressed = true; stopWatching(); canvas.focus(); });
  function takeReplay() {
    const path = handedPath;
    handedPath = null;
    if (!path) return null;
    watching = true;
    document.body.classList.add('watching');
    replayNote('Replay: right button pauses, left steps a frame or speeds up.');
    return path;
  }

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
    setTip(text) { const shown = text || HELP; if (tip.textContent !== shown) tip.textContent = shown; },
    showFrame(ptr, frame, changed) {
      if (changed) {                                // (a still picture stays on the canvas as it is)
        image.data.set(HEAPU8.subarray(ptr, ptr + W * H * 4));  // the game's frame as RGBA (vid_web.cpp)
        ctx.putImageData(image, 0, 0);
      }
      frames = frame;
      lastMessage = null;
      if (frame === WORKER_FRAME) later(keepForOffline);
      if (frame === FATAL_FORGET_FRAMES && remembered()) remember(null);
      if (test && test.onFrame) test.onFrame(frame);
    },
    takeInput() { clicked = pressed; pressed = 0; escTapped = escPressed; escPressed = false; },
    buttons() { return held | clicked; },
    pointerX() { return px; },
    pointerY() { return py; },
    setPointer(x, y) { px = x; py = y; fx = fy = 0; },
    readPad,
    cursorShown() { return cursorShown; },
    touchScale,                                     // for tests: finger CSS pixels per pointer pixel in play
    showCursor(show) {
      cursorShown = !!show;
      canvas.style.cursor = show ? 'default' : 'none';
      if (show && locked()) document.exitPointerLock();
      // (a watched replay's play hides it too, but the one who watches keeps the mouse)
      if (!show && !watching && !touchFirst.matches && navigator.userActivation && navigator.userActivation.isActive) lockPointer();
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
      glyphInkSize = 0;
      if (w <= 0 || h <= 0 || ch < 32) return;
      if (glyphCanvas.width < w || glyphCanvas.height < h) { glyphCanvas.width = Math.max(w, 64); glyphCanvas.height = Math.max(h, 64); }
      glyphCtx.clearRect(0, 0, glyphCanvas.width, glyphCanvas.height);
      glyphCtx.font = (bold ? 'bold ' : '') + size + 'px ' + FONT_FAMILY;
      glyphCtx.fillStyle = '#fff';
      glyphCtx.textBaseline = 'alphabetic';
      glyphCtx.fillText(text, 0, ascent(size));
      const data = glyphCtx.getImageData(0, 0, w, h).data;
      if (glyphInk.length < w * h) glyphInk = new Uint8Array(w * h);
      glyphInkSize = w * h;
      for (let i = 0; i < w * h; i++) glyphInk[i] = data[i * 4 + 3] >= ALPHA_INK ? 1 : 0;
    },
    copyGlyph(ptr) { if (glyphInkSize) HEAPU8.set(glyphInk.subarray(0, glyphInkSize), ptr); },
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
    takeReplay,
  };

  // ---- the game's data: one file (web/pack_data.cmake) fetched beside the wasm and put into the file
  // system a few files at a time, so that no step of the start holds the page for long ----
  const DATA_MARK = 'PORONCHIKA-DATA ';
  const SLICE_MS = 4;                               // work per task while the page starts
  const later = (fn) => setTimeout(fn, 0);
  const nextTask = () => new Promise((resolve) => later(resolve));
  const fetched = (file) => fetch(versioned(file)).then((r) => {
    if (!r.ok) throw new Error(file + ': ' + r.status);
    return r;
  });
  // A helper worker fetches the data and compiles the wasm, and hands both over (the data's bytes
  // moved, not copied; the compiled game shared): the page's own thread never handles the download
  // or the compiling. Where no worker can be made, or it fails, the page does that part itself.
  const HELPER = [
    'const got = (url) => fetch(url).then((r) => { if (!r.ok) throw new Error(new URL(url).pathname + ": " + r.status); return r; });',
    // (the data's bytes are moved; a browser that cannot hand a compiled wasm over refuses the message: that is told too)
    'const tell = (what, made) => made.then((v) => postMessage([what, v], v instanceof ArrayBuffer ? [v] : [])).catch((err) => postMessage([what, null, String(err.message || err)]));',
    'onmessage = (e) => {',
    '  const what = e.data[0], url = e.data[1];',
    '  if (what === "data") tell(what, got(url).then((r) => r.arrayBuffer()));',
    // (a server that gives the wasm another type than application/wasm cannot stream it)
    '  else tell(what, WebAssembly.compileStreaming(got(url)).catch(() => got(url).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b))));',
    '};'].join('\n');
  const helperWaits = new Map();                    // what the helper was asked for -> [resolve, reject]
  let helper = null;
  function helperAnswered(what, settle) {
    const wait = helperWaits.get(what);
    if (!wait) return;
    helperWaits.delete(what);
    settle(wait);
    if (!helperWaits.size) { helper.terminate(); helper = null; }
  }
  function askHelper(what, file) {
    return new Promise((resolve, reject) => {
      if (!helper) {
        helper = new Worker(URL.createObjectURL(new Blob([HELPER], { type: 'text/javascript' })));
        helper.onmessage = (e) => helperAnswered(e.data[0], (wait) => (e.data.length > 2 ? wait[1](new Error(e.data[2])) : wait[0](e.data[1])));
        helper.onerror = (e) => {
          e.preventDefault();
          for (const what of [...helperWaits.keys()]) helperAnswered(what, (wait) => wait[1](new Error(e.message || 'the helper failed')));
        };
      }
      helperWaits.set(what, [resolve, reject]);
      helper.postMessage([what, new URL(versioned(file), location.href).href]);
    });
  }
  // Each first step of the start runs in a task of its own after the script's (making the worker
  // takes a while): the data is asked for first, then the wasm.
  // (a worker the offline copy does not serve fails; the page then asks for the file itself)
  const dataArrives = nextTask().then(() => askHelper('data', 'index.data'))
    .catch(() => fetched('index.data').then((r) => r.arrayBuffer())).then((b) => new Uint8Array(b));
  Module.instantiateWasm = (imports, receive) => {
    const bytesFirst = () => fetched('index.wasm').then((r) => r.arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports));
    const here = () => (WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(fetched('index.wasm'), imports).catch(bytesFirst)
      : bytesFirst());
    later(() => {
      const made = askHelper('wasm', 'index.wasm')
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module })), here);
      // the runtime's own start (and the steps it sets going) follows in a task apart from the instance's making
      made.then((r) => later(() => receive(r.instance, r.module)), (err) => abort('the game could not be loaded: ' + err.message));
    });
    return {};                                       // the instance comes later, through receive
  };
  // The canvas's first drawing makes its surface, which takes a while: done while the files load
  later(() => ctx.putImageData(image, 0, 0));
  // Calls step() in tasks of about SLICE_MS until it returns true, then done().
  function inSlices(step, done) {
    const slice = () => {
      const until = performance.now() + SLICE_MS;
      while (performance.now() < until) if (step()) { done(); return; }
      later(slice);
    };
    later(slice);
  }
  function unpackData(bytes) {
    const text = (from, to) => new TextDecoder().decode(bytes.subarray(from, to));
    const firstLine = bytes.indexOf(10);
    const mark = firstLine > 0 ? text(0, firstLine) : '';
    if (!mark.startsWith(DATA_MARK)) throw new Error('index.data is not the game\'s data');
    const headerEnd = firstLine + 1 + Number(mark.slice(DATA_MARK.length));
    const files = text(firstLine + 1, headerEnd).split('\n').filter((l) => l).map((l) => {
      const gap = l.indexOf(' ');
      return { size: Number(l.slice(0, gap)), path: l.slice(gap + 1) };
    });
    let at = headerEnd, next = 0;
    const folders = new Set();
    return new Promise((resolve) => inSlices(() => {
      const f = files[next++], slash = f.path.lastIndexOf('/'), folder = f.path.slice(0, slash);
      if (!folders.has(folder)) { FS.createPath('/', folder, true, true); folders.add(folder); }
      // the file system keeps a view of the fetched bytes: nothing is copied
      FS.createDataFile(folder, f.path.slice(slash + 1), bytes.subarray(at, at + f.size), true, true, true);
      at += f.size;
      return next === files.length;
    }, resolve));
  }

  // The runtime starts in a task after the script's own, and main in one after that.
  Module.preInit = [function () {
    addRunDependency('page start');
    later(() => removeRunDependency('page start'));
  }];
  Module.preRun = (Module.preRun || []).concat([function () {
    addRunDependency('data');
    dataArrives.then(unpackData).then(() => removeRunDependency('data'),
                                       (err) => abort('the game data could not be read: ' + err.message));
    FS.mkdir('/app');
    FS.mkdir(RECORDS);
    FS.mkdir(HANDED);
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
    // opening the store and asking for the font each go in a task of their own
    later(() => openRecords(start));
    addRunDependency('font');
    later(() => loadFont().then(() => removeRunDependency('font')));
  }]);
  Module.onRuntimeInitialized = () => {
    note.textContent = touchFirst.matches ? 'Touch to start the sound.' : 'Click to start the sound.';
    if (earlyFile) handReplay(earlyFile);
    later(() => callMain([]));
  };
  Module.onAbort = () => showCover('ポロンチカ\nThe game could not start. Reload the page to try again.');
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  // ---- offline: the service worker keeps every file of this build; a newer build takes over at the next start ----
  // The worker is registered once the game is under way, so that its copying of every file does not
  // compete with the start.
  function keepForOffline() {
    if (!BUILD || !('serviceWorker' in navigator)) return;
    const hadWorker = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadWorker && !ended) note.textContent = 'A new version is ready: it starts when the page is opened again.';
    });
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('no offline play:', err.message));
  }
  layout();
})();
