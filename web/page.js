// page.js -- the page around the game: canvas and magnification, pointer and keys, sound, records, font, end screen.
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

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const note = document.getElementById('note');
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
    if (e.isTrusted && !cursorShown && !locked()) lockPointer();
    canvas.focus();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('keydown', (e) => {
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

  // ---- records: kept in the browser's IndexedDB; every change is written through ----
  let syncing = false, syncAgain = false;
  function syncRecords() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      if (err) console.warn('records not kept:', err);
      syncing = false;
      if (syncAgain) { syncAgain = false; syncRecords(); }
    });
  }

  // ---- the end ----
  function showCover(text) {
    ended = true;
    if (document.pointerLockElement) document.exitPointerLock();
    if (audio) audio.close();
    document.getElementById('cover-text').textContent = text;
    document.getElementById('cover').style.display = 'flex';
  }
  document.getElementById('again').addEventListener('click', () => location.reload());

  Module.page = {
    setMode(isWindowed, f) { windowed = !!isWindowed; wantedFactor = f; layout(); },
    showFrame(ptr, frame) {
      const src = HEAPU16.subarray(ptr >> 1, (ptr >> 1) + W * H);
      for (let i = 0; i < W * H; i++) pixels[i] = lut[src[i]];
      ctx.putImageData(image, 0, 0);
      frames = frame;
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
    messageBox(text, caption) { console.warn(caption + ': ' + text); showCover(caption + '\n' + text); },
    ended() { if (!ended) showCover('ポロンチカ\nThanks for playing.'); },
    frames() { return frames; },
    readRecord(name) {
      try { return FS.readFile(RECORDS + '/' + name, { encoding: 'utf8' }); } catch (err) { return null; }
    },
    recordsKept() { return !syncing && !syncAgain; },
    syncRecords,
  };

  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdir('/app');
    FS.mkdir(RECORDS);
    FS.mount(IDBFS, {}, RECORDS);
    addRunDependency('records');
    FS.syncfs(true, (err) => {
      if (err) console.warn('records not read:', err);
      removeRunDependency('records');
    });
    addRunDependency('font');
    loadFont().then(() => removeRunDependency('font'));
  }]);
  Module.onRuntimeInitialized = () => { note.textContent = 'Click the picture to start the sound.'; layout(); };
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  layout();
})();
