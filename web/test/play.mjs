// play.mjs -- the browser test: serves the page on 127.0.0.1, plays it in headless Chromium and holds it to
// the desktop's headless run (web_reference): the title frame, stage 1 played from the recorded script
// through synthetic pointer events, the record kept across a reload, sound after the first click, no
// console error, and the pace of 50 frames a second with the frame-rate limit on and off; then the
// page under faults of the browser's storage: full, damaged records, no IndexedDB, IndexedDB refusing.
// Then on emulated touch screens (a phone sideways and upright, a tablet): the picture's size, stage 1 cleared
// by fingers, title entries chosen and play paused and resumed by real touches, with no scroll, zoom or
// cancelled touch; a gamepad (a stubbed one) clearing stage 1 from the title, pausing, resuming and pulled
// out; the page installed and played with the server gone, a new build taking over; and
// Lighthouse's scores with Chromium's installability checks. Replays: the page's own run of stage 1 kept in
// its IndexedDB and equal to the desktop's, watched on the desktop to the page's last frame; the desktop's
// demos dropped onto the picture and watched to the desktop's last frame; a bad file refused in words.
// usage: node play.mjs PAGE_FOLDER REFERENCE_FOLDER [SCREENSHOT.png [SHOTS_FOLDER]]
// with REPLAY_TOOL (the desktop's make_demos, which watches replays headless) and DEMO_DIR (the demos).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [pageDir, refDir, screenshot, shotsDir] = process.argv.slice(2).map((p, i) => (i < 2 ? path.resolve(p) : p));
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const W = 320, H = 240;
const PAGE_BUDGET = 3 * 1000 * 1000;      // bytes, compressed
const PACE_FRAMES = 500, PACE_MS = 10000, PACE_TOLERANCE = 0.02, PACE_FROM = 50, PACE_TRIES = 3;
const BOX_MARGIN = 2;                     // pixels around a lettering box that may differ
const INK_NEAR = 1;                       // an ink pixel counts as matched within this distance
const INK_MATCH = 0.85;                   // share of each side's ink matched by the other's
const WAIT_MS = 60000, CLEAR_WAIT_MS = 15000;
const LEFT = 1, RIGHT = 2;
const STORE_LIMIT_MS = 3000;              // the page's wait for the browser's storage at the start
const TITLE_ENTRY = { newGame: [268, 152], resume: [266, 168], config: [260, 200] };  // frame/layout.h
const CONFIG_SE = [104, 32], CONFIG_APPLY = [104, 112];
const SKIP_OPENING = [160, 120];
const PLAY_ON_FRAMES = 150;               // frames that must follow a message box for play to count as going on
const STAGE_2_TIP = 'Each pumped swing climbs higher.\nWalking sideways only aims.';  // scenes/tips.cpp

let failures = 0, passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++; else failures++;
}

// ---- the page, served from 127.0.0.1 only ----
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.woff': 'font/woff', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
// Served compressed where the browser asks, as any real server would (each file compressed once and
// kept, so that the server's own work does not weigh on the page's measured start); stopped and
// started again on the same port for the offline test, from another folder for a new build.
let servedDir = pageDir;
const sockets = new Set();
const compressed = new Map();             // file -> { mtimeMs, bytes }
function gzipped(file) {
  const mtimeMs = fs.statSync(file).mtimeMs;
  let kept = compressed.get(file);
  if (!kept || kept.mtimeMs !== mtimeMs) compressed.set(file, kept = { mtimeMs, bytes: zlib.gzipSync(fs.readFileSync(file)) });
  return kept.bytes;
}
function serve(req, res) {
  const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
  if (name === 'blank.html') {            // a page of the same origin, to reach its storage before the game's page
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }); res.end('<!doctype html><title>blank</title>'); return;
  }
  const file = path.join(servedDir, path.normalize(name));
  if (!file.startsWith(path.resolve(servedDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404); res.end(); return;
  }
  const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '') && path.extname(file) !== '.png') {
    res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip' });
    res.end(gzipped(file));
    return;
  }
  res.writeHead(200, headers);
  fs.createReadStream(file).pipe(res);
}
let server = null;
async function startServer(port = 0) {
  server = http.createServer(serve);
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return server.address().port;
}
async function stopServer() {
  const closed = new Promise((resolve) => server.close(resolve));
  for (const s of sockets) s.destroy();
  await closed;
}
const port = await startServer();
const origin = `http://127.0.0.1:${port}`;
const url = `${origin}/index.html`;

// ---- what the page is held to ----
const ref = JSON.parse(fs.readFileSync(path.join(refDir, 'reference.json'), 'utf8'));
const script = fs.readFileSync(path.join(refDir, 'stage1.script'));
function readBmp(file) {                  // the 24-bit bottom-up BMP the headless run saves
  const b = fs.readFileSync(file);
  const at = b.readUInt32LE(10), w = b.readInt32LE(18), h = b.readInt32LE(22), row = Math.floor((w * 3 + 3) / 4) * 4;
  const rgb = new Uint32Array(w * h);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++) {
      const p = at + (h - 1 - y) * row + x * 3;
      rgb[y * w + x] = (b[p + 2] << 16) | (b[p + 1] << 8) | b[p];
    }
  return rgb;
}

// ---- the size ----
let total = 0;
for (const f of fs.readdirSync(pageDir)) {
  const bytes = zlib.gzipSync(fs.readFileSync(path.join(pageDir, f)), { level: 9 }).length;
  console.log(`     ${f}: ${fs.statSync(path.join(pageDir, f)).size} bytes, ${bytes} gzipped`);
  total += bytes;
}
check(total <= PAGE_BUDGET, `the page downloads in ${total} bytes compressed (at most ${PAGE_BUDGET})`);

// ---- one browser, its console watched ----
const consoleErrors = [];
async function openBrowser(extraArgs = []) {
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true,
    args: ['--no-sandbox', '--no-first-run', '--mute-audio', ...extraArgs] });
  return browser;
}
async function openPage(browser, hooks, viewport = { width: 800, height: 600 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
  page.on('pageerror', (e) => consoleErrors.push(e.message));
  page.on('requestfailed', (r) => consoleErrors.push('request failed: ' + r.url()));
  if (hooks) await page.evaluateOnNewDocument(hooks.fn, hooks.arg);
  await page.goto(url);
  await page.bringToFront();
  return page;
}
async function waitFor(page, fn, arg, what, timeout = WAIT_MS, report = check) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
    return true;
  } catch (err) {
    report(false, `${what} (${err.message})`);
    return false;
  }
}
async function keptFrame(page, frame) {
  const b64 = await page.evaluate((f) => {
    const d = Uint8Array.from(window.poronchikaTest.kept[f].pixels);
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s);
  }, frame);
  const d = Buffer.from(b64, 'base64'), rgb = new Uint32Array(W * H);
  for (let i = 0; i < W * H; i++) rgb[i] = (d[i * 4] << 16) | (d[i * 4 + 1] << 8) | d[i * 4 + 2];
  return rgb;
}

// Identical outside the lettering; inside each box of lettering the ink (what differs from the
// box's most common colour) lies where the desktop's does, give or take a pixel.
function compareFrames(web, desk, boxes, what) {
  const inBox = new Uint8Array(W * H);
  for (const [x1, y1, x2, y2] of boxes)
    for (let y = Math.max(0, y1 - BOX_MARGIN); y < Math.min(H, y2 + BOX_MARGIN); y++)
      for (let x = Math.max(0, x1 - BOX_MARGIN); x < Math.min(W, x2 + BOX_MARGIN); x++) inBox[y * W + x] = 1;
  let outside = 0;
  for (let i = 0; i < W * H; i++) if (!inBox[i] && web[i] !== desk[i]) outside++;
  check(outside === 0, `${what}: identical to the desktop's outside the lettering (${outside} pixels differ)`);
  boxes.forEach(([x1, y1, x2, y2], n) => {
    const ink = (img) => {
      const count = new Map();
      for (let y = y1; y < y2; y++) for (let x = x1; x < x2; x++) count.set(img[y * W + x], (count.get(img[y * W + x]) || 0) + 1);
      const bg = [...count.entries()].sort((a, b) => b[1] - a[1])[0][0];
      const m = new Uint8Array(W * H);
      for (let y = y1; y < y2; y++) for (let x = x1; x < x2; x++) m[y * W + x] = img[y * W + x] !== bg ? 1 : 0;
      return m;
    };
    const a = ink(desk), b = ink(web);
    const matched = (p, q) => {
      let all = 0, hit = 0;
      for (let y = y1; y < y2; y++) for (let x = x1; x < x2; x++) {
        if (!p[y * W + x]) continue;
        all++;
        search: for (let dy = -INK_NEAR; dy <= INK_NEAR; dy++) for (let dx = -INK_NEAR; dx <= INK_NEAR; dx++) {
          const yy = y + dy, xx = x + dx;
          if (yy >= y1 && yy < y2 && xx >= x1 && xx < x2 && q[yy * W + xx]) { hit++; break search; }
        }
      }
      return all ? hit / all : 0;
    };
    const deskSeen = matched(a, b), webSeen = matched(b, a);
    check(deskSeen >= INK_MATCH && webSeen >= INK_MATCH,
      `${what}: lettering ${n + 1} at (${x1},${y1})-(${x2},${y2}) in the same place (${(deskSeen * 100).toFixed(0)}% / ${(webSeen * 100).toFixed(0)}% of the ink matched)`);
  });
}

// The test's hooks, set before the page's own script runs: input of record k at presented frame k + 1,
// as the headless run gives it, through pointer events on the canvas; the frames named in keep are
// kept as shown, with save.dat as it stands then. Once play hides the cursor the page locks the
// pointer (puppeteer's evaluations count as the user's gesture) and then reads only the events'
// motion, as from a real mouse: the event then carries the way from the game's pointer to the record.
function installScript({ bytes, keep }) {
  const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
  const count = Math.floor((data.length - 1) / 6);
  let buttons = 0;
  window.poronchikaTest = {
    frameTimes: [],
    kept: {},
    onFrame(frame) {
      this.frameTimes.push(performance.now());
      if (keep.includes(frame)) {
        const c = document.getElementById('screen');
        this.kept[frame] = { pixels: Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data),
                             save: Module.page.readRecord('save.dat') };
      }
      if (frame > count) return;
      const r = 1 + (frame - 1) * 6;
      const nx = (data[r] | (data[r + 1] << 8)) << 16 >> 16, ny = (data[r + 2] | (data[r + 3] << 8)) << 16 >> 16;
      const nb = data[r + 4] & 3;
      const c = document.getElementById('screen'), rect = c.getBoundingClientRect();
      const type = nb & ~buttons ? 'pointerdown' : buttons & ~nb ? 'pointerup' : 'pointermove';
      const locked = document.pointerLockElement === c;
      c.dispatchEvent(new PointerEvent(type, {
        bubbles: true, cancelable: true, pointerType: 'mouse', isPrimary: true,
        clientX: rect.left + (nx + 0.5) * rect.width / 320, clientY: rect.top + (ny + 0.5) * rect.height / 240,
        movementX: locked ? (nx - Module.page.pointerX()) * rect.width / 320 : 0,
        movementY: locked ? (ny - Module.page.pointerY()) * rect.height / 240 : 0,
        buttons: nb, button: type === 'pointermove' ? -1 : ((nb ^ buttons) & 1 ? 0 : 2) }));
      buttons = nb;
    },
  };
}

const frameReached = (f) => window.Module && Module.page && Module.page.frames() >= f;

// The bytes of one file in the page's IndexedDB, null when it holds none.
async function storedBytes(page, key) {
  const b64 = await page.evaluate((key) => new Promise((resolve) => {
    const req = indexedDB.open('/records');
    req.onerror = () => resolve(null);
    req.onsuccess = () => {
      const db = req.result;
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        db.close();
        const c = get.result && get.result.contents;
        resolve(c ? btoa(String.fromCharCode.apply(null, Array.from(new Uint8Array(c)))) : null);
      };
      get.onerror = () => { db.close(); resolve(null); };
    };
  }), key);
  return b64 === null ? null : Buffer.from(b64, 'base64');
}
let pageReplay = null;                    // the page's replay of the scripted stage 1

// ---- the title, stage 1, the record ----
{
  let flags = 0;
  for (let k = 0; k < ref.frames; k++) flags |= script[1 + k * 6 + 5];
  check(flags === 0, 'the script needs nothing but the pointer and its buttons');
  const browser = await openBrowser();
  const page = await openPage(browser, { fn: installScript,
    arg: { bytes: script.toString('base64'), keep: [ref.titleFrame] } });
  if (await waitFor(page, frameReached, ref.titleFrame, 'the title is shown')) {
    compareFrames(await keptFrame(page, ref.titleFrame), readBmp(path.join(refDir, 'title.bmp')), ref.titleBoxes, `title (frame ${ref.titleFrame})`);
    check(await page.evaluate(() => Module.page.audioState()) === 'none', 'no sound before the first click');
  }
  if (await waitFor(page, frameReached, ref.frames, 'the script is played to its end')) {
    const cleared = await waitFor(page, (save) => Module.page.readRecord('save.dat') === save, ref.save,
      'stage 1 is cleared after the script', CLEAR_WAIT_MS, () => {});
    const at = await page.evaluate(() => Module.page.frames());
    check(cleared, `stage 1 cleared: save.dat holds ${ref.save} at frame ${at} (the desktop's run: frame ${ref.endFrame})`);
    // the next stage's tip, as text beside the picture (none over it), read out when it changes
    // (the clear is kept a moment before the next stage's intro sends its tip)
    await waitFor(page, (t) => document.getElementById('tip').textContent === t, STAGE_2_TIP, 'stage 2\'s tip arrives', CLEAR_WAIT_MS, () => {});
    const tip = await page.evaluate(() => {
      const t = document.getElementById('tip'), r = t.getBoundingClientRect(), c = document.getElementById('screen').getBoundingClientRect();
      return { text: t.textContent, live: t.getAttribute('aria-live'), shown: r.width > 0 && r.height > 0 && t.scrollHeight <= t.clientHeight + 1,
               apart: r.right <= c.left || r.left >= c.right || r.bottom <= c.top || r.top >= c.bottom };
    });
    check(tip.text === STAGE_2_TIP && tip.live === 'polite' && tip.shown && tip.apart,
          `the page shows stage 2's tip beside the picture, whole and apart from it: ${JSON.stringify(tip)}`);
    await page.mouse.click(790, 10);          // a real click, on the black beside the picture
    await waitFor(page, () => Module.page.audioState() === 'running', null, 'sound starts at the first click');
    check(await page.evaluate(() => Module.page.audioState()) === 'running', 'the audio context runs after the first click');
    if (screenshot) await page.screenshot({ path: screenshot });
    await waitFor(page, () => Module.page.recordsKept(), null, 'the records are written through');
    pageReplay = await storedBytes(page, '/records/best-01.replay');
    const last = await storedBytes(page, '/records/last.replay');
    // (the last run is stage 1's until the next stage, played on untouched, ends)
    const isReplay = (b) => b !== null && b.subarray(0, 4).toString() === 'PCRP';
    check(isReplay(pageReplay) && isReplay(last),
          `the page keeps its replays in its IndexedDB: best-01.replay (${pageReplay ? pageReplay.length : 0} bytes) and last.replay (${last ? last.length : 0} bytes)`);
  }
  await page.close();
  const again = await openPage(browser, null);
  if (await waitFor(again, frameReached, 1, 'the page starts again')) {
    check(await again.evaluate(() => Module.page.readRecord('save.dat')) === ref.save, `save.dat still holds ${ref.save} after a reload`);
  }
  await again.close();
  await browser.close();
}

// ---- the pace ----
for (const [name, args] of [['frame-rate limit on', []], ['frame-rate limit off', ['--disable-frame-rate-limit', '--disable-gpu-vsync']]]) {
  const browser = await openBrowser(args);
  const page = await openPage(browser, { fn: () => { window.poronchikaTest = { frameTimes: [], onFrame() { this.frameTimes.push(performance.now()); } }; }, arg: null });
  // A late frame is not made up, so a busy machine (CI's two cores) can stretch one stretch of
  // 500 frames; the page is held to its pace in the first of up to PACE_TRIES stretches that keeps it.
  const took = [];
  for (let t = 0; t < PACE_TRIES; t++) {
    const from = PACE_FROM + t * PACE_FRAMES;
    if (!(await waitFor(page, frameReached, from + PACE_FRAMES, `the page plays ${PACE_FRAMES} frames`))) break;
    const times = await page.evaluate(() => window.poronchikaTest.frameTimes);
    const ms = times[from + PACE_FRAMES - 1] - times[from - 1];
    took.push((ms / 1000).toFixed(3));
    if (Math.abs(ms - PACE_MS) <= PACE_MS * PACE_TOLERANCE) break;
  }
  const last = Number(took[took.length - 1]) * 1000;
  check(took.length > 0 && Math.abs(last - PACE_MS) <= PACE_MS * PACE_TOLERANCE,
        `${name}: ${PACE_FRAMES} frames take ${took.join(' s, then ')} s by the page's clock`);
  await browser.close();
}

// ---- the browser's storage under faults ----
// Records put into the page's IndexedDB as the page keeps them (from a blank page of the same origin).
async function seedRecords(browser, files, version = 21) {
  const page = await browser.newPage();
  await page.goto(`${origin}/blank.html`);
  await page.evaluate(({ files, version }) => new Promise((resolve, reject) => {
    const req = indexedDB.open('/records', version);
    req.onupgradeneeded = () => {
      if (!req.result.objectStoreNames.contains('FILE_DATA'))
        req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const db = req.result, tx = db.transaction(['FILE_DATA'], 'readwrite');
      for (const [name, text] of Object.entries(files))
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) }, '/records/' + name);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  }), { files, version });
  await page.close();
}
// What the page's IndexedDB holds: key -> text.
function storedRecords(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const req = indexedDB.open('/records');
    req.onerror = () => resolve({});
    req.onsuccess = () => {
      const db = req.result, out = {};
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(out); return; }
      const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) { db.close(); resolve(out); return; }
        out[c.key] = c.value && c.value.contents ? new TextDecoder().decode(c.value.contents) : null;
        c.continue();
      };
    };
  }));
}
// Clicks at logical pixels, one after the other, as the game takes them: the pointer rests on the
// spot for a few frames, then the left button is held for two frames.
function installClicker(onFirstFrame) {
  const REST = 6;
  window.poronchikaTest = {
    clicks: [],
    step: 0,
    onFrame(frame) {
      if (frame === 1 && onFirstFrame) new Function(onFirstFrame)();
      if (!this.clicks.length) return;
      const [x, y] = this.clicks[0];
      const c = document.getElementById('screen'), r = c.getBoundingClientRect();
      const at = { bubbles: true, cancelable: true, pointerType: 'mouse', isPrimary: true,
                   clientX: r.left + (x + 0.5) * r.width / 320, clientY: r.top + (y + 0.5) * r.height / 240 };
      this.step++;
      const type = this.step === REST ? 'pointerdown' : this.step === REST + 2 ? 'pointerup' : 'pointermove';
      const down = this.step >= REST && this.step < REST + 2;
      c.dispatchEvent(new PointerEvent(type, { ...at, buttons: down ? 1 : 0, button: type === 'pointermove' ? -1 : 0 }));
      if (this.step === REST + 2) { this.clicks.shift(); this.step = 0; }
    },
  };
}
const boxShown = () => document.getElementById('box').style.display === 'flex';
const coverShown = () => document.getElementById('cover').style.display === 'flex';
const shownBox = (page) => page.evaluate(() => document.getElementById('box').style.display === 'flex' &&
  document.getElementById('box-caption').textContent + ': ' + document.getElementById('box-text').textContent);
const shown = (page, id) => page.evaluate((id) => {
  const e = document.getElementById(id);
  return getComputedStyle(e).display !== 'none' ? e.textContent : null;
}, id);
// (A message box stops the game, and with it the clicks.)
async function click(page, ...spots) {
  await page.evaluate((spots) => window.poronchikaTest.clicks.push(...spots), spots);
  return waitFor(page, () => window.poronchikaTest.clicks.length === 0 || document.getElementById('box').style.display === 'flex',
                 null, `clicks at ${JSON.stringify(spots)} are made`);
}
// Clicks the spots in turn until fn holds on the page (the opening may still be running at first).
async function clickUntil(page, spots, fn, what, tries = 8, arg = null) {
  for (let t = 0; t < tries; t++) {
    if (await page.evaluate(fn, arg)) return true;
    if (!(await click(page, ...spots))) return false;
    try { await page.waitForFunction(fn, { timeout: 1500, polling: 50 }, arg); return true; } catch (err) { /* again */ }
  }
  check(false, what);
  return false;
}
// Play goes on after the box: frames keep coming, nothing covers the picture.
async function playsOn(page, what) {
  const from = await page.evaluate(() => Module.page.frames());
  const on = await waitFor(page, (f) => Module.page.frames() >= f, from + PLAY_ON_FRAMES, `${what}: play goes on`, 20000, () => {});
  check(on && !(await page.evaluate(coverShown)) && !(await page.evaluate(boxShown)),
        `${what}: play goes on (${await page.evaluate(() => Module.page.frames()) - from} frames after the box), nothing covers the picture`);
}
async function closeBox(page) {
  await page.evaluate(() => { window.poronchikaTest.clicks.length = 0; document.getElementById('box-ok').click(); });
}

{
  const browser = await openBrowser();
  const openGame = (onFirstFrame = null) => openPage(browser, { fn: installClicker, arg: onFirstFrame });
  // Each case starts from an origin with nothing stored.
  const clean = async () => {
    const page = await browser.newPage();
    await page.goto(`${origin}/blank.html`);
    await page.evaluate(() => new Promise((resolve) => {
      const req = indexedDB.deleteDatabase('/records');
      req.onsuccess = req.onerror = req.onblocked = () => resolve();
    }));
    await page.close();
  };

  // The storage is full: the write is refused, the game says so as for a file it cannot write
  // and plays on; nothing is left half-written. The next write, with room again, is kept.
  {
    await clean();
    const page = await openGame();
    const cdp = await page.createCDPSession();
    if (await waitFor(page, frameReached, 1, 'the page starts (storage full)')) {
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
      if (await clickUntil(page, [SKIP_OPENING, TITLE_ENTRY.config, CONFIG_SE, CONFIG_APPLY], boxShown, 'the settings are applied with the storage full')) {
        check(await shownBox(page) === 'ERROR SETCF_save_config(): config.dat に書き込めませんでした',
              `storage full: the write ends with the game's own message (${await shownBox(page)})`);
        await closeBox(page);
        await playsOn(page, 'storage full');
        const names = await page.evaluate(() => FS.readdir('/records').filter((n) => n !== '.' && n !== '..'));
        const kept = await storedRecords(page);
        check(names.every((n) => !n.includes('.tmp.')) && Object.keys(kept).every((k) => !k.includes('.tmp.')) && !('/records/config.dat' in kept),
              `storage full: no temporary file left, nothing half kept (records: ${names.join(' ')}; stored: ${Object.keys(kept).join(' ') || 'nothing'})`);
        await cdp.send('Storage.overrideQuotaForOrigin', { origin });
        const before = await page.evaluate(() => Module.page.readRecord('config.dat'));
        await clickUntil(page, [TITLE_ENTRY.config, CONFIG_SE, CONFIG_APPLY], (b) => Module.page.readRecord('config.dat') !== b,
                         'storage with room again: the settings are applied again', 8, before);
        const written = await waitFor(page, () => Module.page.recordsKept(), null, 'storage with room again: the write settles', 5000);
        const held = await page.evaluate(() => Module.page.readRecord('config.dat'));
        check(written && !(await page.evaluate(boxShown)) && (await storedRecords(page))['/records/config.dat'] === held,
              `storage with room again: the next write is kept without a message (config.dat ${held})`);
      }
    }
    await page.close();
  }

  // Damaged records: hiscore.dat at the start, save.dat when the run is resumed. The message,
  // then play goes on from the record's default.
  for (const [file, bytes, spots, message] of [
    ['hiscore.dat', 'ハイ', [], 'ERROR: hiscore.dat が壊れています。ハイスコア 0 から始めます'],
    ['save.dat', '-', [SKIP_OPENING, TITLE_ENTRY.resume], 'ERROR: save.dat が壊れています。stage 1 から始めます']]) {
    await clean();
    await seedRecords(browser, { [file]: bytes });
    const page = await openGame();
    if (await clickUntil(page, spots, boxShown, `a damaged ${file} is reported`)) {
      check(await shownBox(page) === message, `a damaged ${file}: "${await shownBox(page)}"`);
      await closeBox(page);
      await playsOn(page, `a damaged ${file}`);
    }
    await page.close();
  }

  // No IndexedDB, or one that refuses: the page starts, plays with its records in memory and
  // says so once beside the picture.
  const NOTE = 'Progress will not be kept: the browser gives this page no storage.';
  for (const [what, hook, version] of [
    ['no IndexedDB', 'delete window.indexedDB; Object.defineProperty(window, "indexedDB", { value: undefined });'],
    ['IndexedDB open throws', 'IDBFactory.prototype.open = function () { throw new DOMException("refused", "SecurityError"); };'],
    ['IndexedDB open fails later', '', 99],
    ['IndexedDB open never answers', 'IDBFactory.prototype.open = function () { return {}; };']]) {
    await clean();
    if (version) await seedRecords(browser, {}, version);   // a newer store than the page's: its open fails
    const page = await browser.newPage();
    page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    page.on('pageerror', (e) => consoleErrors.push(e.message));
    if (hook) await page.evaluateOnNewDocument(hook);
    await page.evaluateOnNewDocument(installClicker, null);
    const t0 = Date.now();
    await page.goto(url);
    if (await waitFor(page, frameReached, 50, `${what}: the page starts`)) {
      const ms = Date.now() - t0;
      await clickUntil(page, [SKIP_OPENING, TITLE_ENTRY.config, CONFIG_SE, CONFIG_APPLY], () => Module.page.readRecord('config.dat') !== null, `${what}: a record is written`);
      await waitFor(page, () => Module.page.recordsKept(), null, `${what}: the write settles`, 5000);
      const notes = await page.evaluate(() => [...document.querySelectorAll('#bar span')].map((e) => e.textContent));
      check(notes.filter((t) => t === NOTE).length === 1 && !(await page.evaluate(boxShown)) && !(await page.evaluate(coverShown)),
            `${what}: starts in ${ms} ms, keeps records in memory (config.dat ${await page.evaluate(() => Module.page.readRecord('config.dat'))}), says once "${NOTE}", no box`);
    }
    await page.close();
  }

  // A fatal error (a stage map gone) ends on the cover with its message and an offer to play
  // again; the same error straight after playing again ends without the offer.
  {
    await clean();
    const page = await openGame('FS.unlink("/share/poronchika/stage/No01.csv")');
    for (const round of [1, 2]) {
      if (!(await clickUntil(page, [SKIP_OPENING, TITLE_ENTRY.newGame], boxShown, `round ${round}: the missing map is reported`))) break;
      check(await shownBox(page) === 'ERROR: マップファイルが開けません', `fatal error, round ${round}: "${await shownBox(page)}"`);
      await closeBox(page);
      await waitFor(page, coverShown, null, `round ${round}: the cover is shown`, 5000);
      const text = await shown(page, 'cover-text'), again = await shown(page, 'again');
      check(text && text.startsWith('ERROR\nマップファイルが開けません') && (round === 1 ? again !== null : again === null),
            `fatal error, round ${round}: the cover says ${JSON.stringify(text)} ${again !== null ? 'and offers to play again' : 'without an offer to play again'}`);
      if (round === 1) await Promise.all([page.waitForNavigation(), page.evaluate(() => document.getElementById('again').click())]);
    }
    await page.close();
  }
  await browser.close();
}


// ---- replays: the page and the desktop draw the same frames from the same replay ----
// The desktop's figures come from its headless watcher (make_demos --hash): the play frames of the
// stage and the hash of the last frame drawn, the one a replay records when it is kept.
const REPLAY_TOOL = process.env.REPLAY_TOOL, DEMO_DIR = process.env.DEMO_DIR;
const WATCH_WAIT_MS = 120000;             // a demo watched at 4x: stage 2's 1,383 frames take 7 s
// The lettering of the outline face is the browser's in the page and FreeType's on the desktop: the
// frames are held equal with its rooms left out ("without lettering"); the whole frame's hash is
// reported beside, equal where no such lettering is in the field (the boss stage's "VS地球" always is:
// its demo, 13,898 frames, takes over a minute at 4x, so it is not watched here).
const WATCHED = /stage (\d+), (\d+) play frames, last frame ([0-9a-f]{8}), recorded ([0-9a-f]{8}), without lettering ([0-9a-f]{8})/;
const watchedFigures = (m) => ({ stage: Number(m[1]), frames: Number(m[2]), hash: m[3], recorded: m[4], plain: m[5] });
function desktopWatches(file) {
  const said = execFileSync(REPLAY_TOOL, ['--hash', file]).toString();
  const m = WATCHED.exec(said);
  return m ? watchedFigures(m) : { said };
}
const figures = (w) => (w.hash ? `stage ${w.stage}, ${w.frames} frames, last frame ${w.plain} without lettering, ${w.hash} whole` : JSON.stringify(w));
if (!REPLAY_TOOL || !DEMO_DIR) {
  check(false, 'REPLAY_TOOL and DEMO_DIR name the desktop\'s headless watcher and its demos');
} else {
  // the page's own run, on the desktop
  const deskReplay = fs.readFileSync(path.join(refDir, 'stage1.replay'));
  check(pageReplay && pageReplay.equals(deskReplay),
        `the page recorded the scripted stage 1 byte for byte as the desktop did (${deskReplay.length} bytes)`);
  if (pageReplay) {
    const file = path.join(refDir, 'page-stage1.replay');
    fs.writeFileSync(file, pageReplay);
    const w = desktopWatches(file);
    check(w.hash && w.hash === w.recorded,
          `the page's replay watched on the desktop ends on the page's last frame (${figures(w)}, the page's ${w.recorded})`);
  }

  // the desktop's demos, dropped onto the page's picture; one left by Escape, one by the bar's button
  const browser = await openBrowser();
  const page = await openPage(browser, { fn: installClicker, arg: null });
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  const drop = (name, b64) => page.evaluate(({ name, b64 }) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const dt = new DataTransfer();
    dt.items.add(new File([bytes], name));
    document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
  }, { name, b64 });
  const watching = () => document.body.classList.contains('watching');
  for (const [stage, leave] of [[1, 'Escape'], [2, 'the bar\'s button']]) {
    const name = `stage${String(stage).padStart(2, '0')}.replay`, file = path.join(DEMO_DIR, name);
    const desk = desktopWatches(file);
    said.length = 0;
    await drop(name, fs.readFileSync(file).toString('base64'));
    if (!(await clickUntil(page, [SKIP_OPENING], watching, `the dropped ${name} is watched at the title`, 20))) break;
    await click(page, SKIP_OPENING, SKIP_OPENING);   // 2x, then 4x
    let line = null;
    for (let t = 0; t < WATCH_WAIT_MS / 100 && !line; t++) {
      line = said.find((l) => WATCHED.test(l));
      if (!line) await new Promise((resolve) => setTimeout(resolve, 100));
    }
    const m = line ? WATCHED.exec(line) : null;
    const web = m ? watchedFigures(m) : { said: said.slice(-3) };
    check(desk.hash && desk.hash === desk.recorded && web.plain === desk.plain && web.frames === desk.frames,
          `the desktop's demo of stage ${stage} watched in the page ends on the desktop's last frame (page: ${figures(web)}; desktop: ${figures(desk)})`);
    if (leave === 'Escape') await page.keyboard.press('Escape');
    else await page.click('#leave');
    const from = await page.evaluate(() => Module.page.frames());
    const back = await waitFor(page, (f) => Module.page.frames() >= f, from + PLAY_ON_FRAMES, `left by ${leave}: the game goes on`, 20000);
    check(back && !(await page.evaluate(coverShown)) && !(await page.evaluate(watching)),
          `the replay of stage ${stage} left by ${leave}: the game goes on, back at its title`);
  }
  // bad files: the reader's message, naming the file, in the page's box; the game goes on
  for (const [name, bytes, words] of [
    ['broken.replay', Buffer.from('PCRP and not much more'), 'broken.replay'],
    ['huge.replay', Buffer.alloc(1024 * 1024, 7), 'huge.replay']]) {
    await drop(name, bytes.toString('base64'));
    if (await clickUntil(page, [SKIP_OPENING], boxShown, `the bad ${name} is refused`)) {
      const box = await shownBox(page);
      check(box && box.includes(words) && !(await page.evaluate(watching)), `a bad file dropped: "${box}"`);
      await closeBox(page);
      await playsOn(page, `the bad ${name}`);
    }
  }
  await page.close();
  await browser.close();
}

// ---- touch screens ----
// The devices as Chromium emulates them: CSS pixels, device pixels per CSS pixel, touch only.
const DEVICES = [
  { name: 'phone sideways', width: 851, height: 393, deviceScaleFactor: 2.75, isLandscape: true },
  { name: 'phone upright', width: 393, height: 851, deviceScaleFactor: 2.75, isLandscape: false },
  { name: 'tablet', width: 1024, height: 768, deviceScaleFactor: 2, isLandscape: true },
];
const FILL_SHARE = 0.9;                   // a phone's picture covers this much of the screen's shorter side
const TAP_PAUSE_MS = 120;                 // between a finger's landing and lifting in a tap
const SETTLE_MS = 200;                    // for the game to take up a touch (at least 4 frames of the re-click guard)
const NEW_GAME = [268, 152], SETTINGS = [260, 200], APPLY = [104, 112], OPENING_SKIP = [10, 10];
const viewportOf = (d) => ({ width: d.width, height: d.height, deviceScaleFactor: d.deviceScaleFactor,
                             isMobile: true, hasTouch: true, isLandscape: d.isLandscape });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What the page must not do under a finger: count cancelled touches, scrolls, zooms, context menus and selections.
function watchGestures() {
  window.gestures = { cancelled: 0, scrolled: 0, menus: 0 };
  document.addEventListener('pointercancel', () => window.gestures.cancelled++, true);
  window.addEventListener('scroll', () => window.gestures.scrolled++, true);
  window.addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) window.gestures.menus++; });
}
const gestureReport = () => ({ ...window.gestures, zoom: window.visualViewport.scale, scrollX: window.scrollX,
  scrollY: window.scrollY, selected: String(window.getSelection()) });

// The picture as shown: CSS box and device pixels per game pixel.
const pictureBox = () => {
  const r = document.getElementById('screen').getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height, dpr: window.devicePixelRatio };
};
function checkPicture(d, box) {
  const scale = box.width * box.dpr / W, dev = `${Math.round(box.width * box.dpr)} x ${Math.round(box.height * box.dpr)} device pixels`;
  const size = `${box.width.toFixed(1)} x ${box.height.toFixed(1)} CSS pixels (${dev}, ${scale.toFixed(3)} device pixels a game pixel)`;
  const shorter = Math.min(d.width, d.height);
  const across = d.height > d.width ? box.width : box.height;
  const whole = Math.abs(scale - Math.round(scale)) < 1e-3;
  const most = Math.min(d.width * d.deviceScaleFactor / W, d.height * d.deviceScaleFactor / H);
  // crisp: a whole factor of device pixels, or (where none covers FILL_SHARE) all the room there is
  const crisp = whole || (Math.floor(most) < FILL_SHARE * most && scale >= most - 1 / Math.min(W, H));
  check(across >= FILL_SHARE * shorter && crisp && box.left >= 0 && box.left + box.width <= d.width + 0.5,
        `${d.name}: the picture is ${size}: ${(100 * across / shorter).toFixed(1)}% of the shorter side, ${whole ? 'a whole factor' : 'filling the room'}`);
  return size;
}

// Real touches through Chromium's input, one or two fingers, in CSS pixels of the page.
class Fingers {
  constructor(cdp) { this.cdp = cdp; this.down = new Map(); }
  async send(type) {
    const touchPoints = [...this.down.entries()].map(([id, [x, y]]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async start(id, x, y) { this.down.set(id, [x, y]); await this.send('touchStart'); }
  async move(id, x, y) { this.down.set(id, [x, y]); await this.send('touchMove'); }
  async end(id) {
    const [x, y] = this.down.get(id);
    this.down.delete(id);
    // Chromium lifts the fingers a touchEnd lists
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x, y, id }] });
    return [x, y];
  }
  async tap(x, y) { await this.start(0, x, y); await sleep(TAP_PAUSE_MS); await this.end(0); await sleep(SETTLE_MS); }
}
const onPicture = (box, [gx, gy]) => [box.left + (gx + 0.5) * box.width / W, box.top + (gy + 0.5) * box.height / H];

async function touchDevice(browser, d) {
  const page = await openPage(browser, { fn: watchGestures, arg: null }, viewportOf(d));
  if (!(await waitFor(page, frameReached, 60, `${d.name}: the page starts`))) { await page.close(); return null; }
  const box = await page.evaluate(pictureBox);
  const size = checkPicture(d, box);
  if (d.height > d.width) {
    const sign = await page.evaluate(() => {
      const t = document.getElementById('turn'), r = t.getBoundingClientRect(), c = document.getElementById('screen').getBoundingClientRect();
      return { shown: getComputedStyle(t).display !== 'none' && r.height > 0, below: r.top >= c.bottom, inside: r.bottom <= window.innerHeight };
    });
    check(sign.shown && sign.below && sign.inside, `${d.name}: a sign below the picture asks to turn the phone`);
  }
  const cdp = await page.createCDPSession();
  const fingers = new Fingers(cdp);
  // the opening skipped, the settings chosen on the title and applied there: config.dat is written
  let chosen = false;
  for (let i = 0; i < 40 && !chosen; i++) {
    for (const at of [OPENING_SKIP, SETTINGS, APPLY]) await fingers.tap(...onPicture(box, at));
    chosen = await page.evaluate(() => Module.page.readRecord('config.dat') !== null);
  }
  check(chosen, `${d.name}: taps skip the opening and choose the title's settings entry and its apply entry`);
  // a new game: play hides the cursor
  let playing = false;
  for (let i = 0; i < 20 && !playing; i++) {
    await fingers.tap(...onPicture(box, NEW_GAME));
    playing = await page.waitForFunction(() => !Module.page.cursorShown(), { timeout: 3000, polling: 50 }).then(() => true, () => false);
  }
  check(playing, `${d.name}: a tap on the title's new game entry starts play`);
  if (playing) {
    await sleep(1000);                    // into the stage's count-down
    // one finger drags like a trackpad: the pointer moves by the finger's motion, the button stays up
    const x0 = Math.round(d.width * 0.1), y0 = Math.round(d.height * 0.5), STEPS = 10, STEP = 4;
    const scale = await page.evaluate(() => Module.page.touchScale());
    const before = await page.evaluate(() => [Module.page.pointerX(), Module.page.buttons()]);
    await fingers.start(0, x0, y0);
    for (let i = 1; i <= STEPS; i++) { await fingers.move(0, x0 + i * STEP, y0); await sleep(20); }
    const after = await page.evaluate(() => [Module.page.pointerX(), Module.page.buttons()]);
    const want = Math.trunc(STEPS * STEP / scale);
    check(Math.abs(after[0] - before[0] - want) <= 1 && (after[1] & LEFT) === 0,
          `${d.name}: a drag of ${STEPS * STEP} CSS pixels moves the pointer ${after[0] - before[0]} pixels (${want} expected), no button`);
    // a second finger held is the left button
    await fingers.start(1, Math.round(d.width * 0.9), y0);
    await sleep(SETTLE_MS);
    const holding = await page.evaluate(() => Module.page.buttons());
    await fingers.end(1);
    await sleep(SETTLE_MS);
    const let_go = await page.evaluate(() => Module.page.buttons());
    await fingers.end(0);
    check((holding & LEFT) && !(let_go & LEFT), `${d.name}: a second finger held is the left button, lifted it lets go`);
    // the pause sign pauses and resumes
    const sign = await page.evaluate(() => { const r = document.getElementById('pause').getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2, r.width]; });
    await fingers.tap(sign[0], sign[1]);
    const paused = await page.waitForFunction(() => Module.page.cursorShown(), { timeout: 3000, polling: 50 }).then(() => true, () => false);
    await fingers.tap(sign[0], sign[1]);
    const resumed = await page.waitForFunction(() => !Module.page.cursorShown(), { timeout: 3000, polling: 50 }).then(() => true, () => false);
    check(sign[2] >= 44 && paused && resumed, `${d.name}: the pause sign (${sign[2]} CSS pixels wide) pauses and resumes play`);
  }
  // gestures the browser would take for itself: a double tap, a long press, a pinch
  const [cx, cy] = onPicture(box, [160, 120]);
  await fingers.start(0, cx, cy); await fingers.end(0); await sleep(60);
  await fingers.start(0, cx, cy); await fingers.end(0);
  await fingers.start(0, cx, cy); await sleep(1200); await fingers.end(0);
  await fingers.start(0, cx - 20, cy); await fingers.start(1, cx + 20, cy);
  for (let i = 1; i <= 5; i++) { await fingers.move(0, cx - 20 - 10 * i, cy); await fingers.move(1, cx + 20 + 10 * i, cy); }
  await fingers.end(1); await fingers.end(0);
  await sleep(SETTLE_MS);
  const g = await page.evaluate(gestureReport);
  check(g.cancelled === 0 && g.scrolled === 0 && g.menus === 0 && g.zoom === 1 && g.scrollX === 0 && g.scrollY === 0 && g.selected === '',
        `${d.name}: no cancelled touch, scroll, zoom, context menu or selection (${JSON.stringify(g)})`);
  if (shotsDir) {
    fs.mkdirSync(shotsDir, { recursive: true });
    await page.screenshot({ path: path.join(shotsDir, `web-${d.name.replace(' ', '-')}.png`) });
  }
  await page.close();
  return size;
}

// Stage 1 cleared by fingers alone, frame by frame as the mouse test's script: in menus a tap where the
// script clicks; in play one finger drags the pointer along the script's way (lifted and put down again
// at the screen's edge, as a trackpad is used) and a second finger held is the script's left button.
// The frames' pace on the phone is measured on the way.
function installTouchScript({ bytes, phone }) {
  const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
  const count = Math.floor((data.length - 1) / 6);
  const STEER = 1, BUTTON = 2;
  let buttons = 0, steer = null, button = false, started = 0;
  const send = (type, id, x, y) => document.getElementById('screen').dispatchEvent(new PointerEvent(type, {
    bubbles: true, cancelable: true, pointerType: 'touch', pointerId: id, isPrimary: id === STEER, clientX: x, clientY: y,
    buttons: type === 'pointerup' ? 0 : 1, button: type === 'pointermove' ? -1 : 0, width: 8, height: 8 }));
  window.poronchikaTest = {
    frameTimes: [],
    onFrame(frame) {
      this.frameTimes.push(performance.now());
      if (frame > count) return;
      const r = 1 + (frame - 1) * 6;
      const nx = (data[r] | (data[r + 1] << 8)) << 16 >> 16, ny = (data[r + 2] | (data[r + 3] << 8)) << 16 >> 16;
      const nb = data[r + 4] & 1;
      const c = document.getElementById('screen').getBoundingClientRect();
      if (Module.page.cursorShown()) {
        if (steer) { send('pointerup', STEER, steer.x, steer.y); steer = null; }
        if (button) { send('pointerup', BUTTON, phone.width - 20, phone.height - 20); button = false; }
        if (nb & ~buttons) {            // a tap where the script clicks
          const x = c.left + (nx + 0.5) * c.width / 320, y = c.top + (ny + 0.5) * c.height / 240;
          send('pointerdown', STEER, x, y); send('pointerup', STEER, x, y);
        }
      } else {
        const scale = Module.page.touchScale();
        const dx = (nx - Module.page.pointerX()) * scale, dy = (ny - Module.page.pointerY()) * scale;
        if (!steer || steer.x + dx < 0 || steer.x + dx > phone.width || steer.y + dy < 0 || steer.y + dy > phone.height) {
          if (steer) send('pointerup', STEER, steer.x, steer.y);
          steer = { x: phone.width / 2, y: phone.height / 2 };
          send('pointerdown', STEER, steer.x, steer.y);
          started++;
        }
        if (dx || dy) { steer.x += dx; steer.y += dy; send('pointermove', STEER, steer.x, steer.y); }
        if (nb && !button) send('pointerdown', BUTTON, phone.width - 20, phone.height - 20);
        if (!nb && button) send('pointerup', BUTTON, phone.width - 20, phone.height - 20);
        button = !!nb;
      }
      buttons = nb;
      this.fingersPutDown = started;
    },
  };
}

const pictureSizes = {};
let phonePace = '';
{
  const browser = await openBrowser();
  const phone = DEVICES[0];
  const page = await openPage(browser, { fn: installTouchScript, arg: { bytes: script.toString('base64'), phone } }, viewportOf(phone));
  if (await waitFor(page, frameReached, ref.frames, `${phone.name}: the touch script is played to its end`)) {
    const cleared = await waitFor(page, (save) => Module.page.readRecord('save.dat') === save, ref.save,
      'stage 1 is cleared by touch', CLEAR_WAIT_MS, () => {});
    const at = await page.evaluate(() => Module.page.frames());
    const lifts = await page.evaluate(() => window.poronchikaTest.fingersPutDown);
    check(cleared, `${phone.name}: stage 1 cleared by touch alone: save.dat holds ${ref.save} at frame ${at} (the steering finger put down ${lifts} times)`);
    // As with the mouse, a busy machine stretches some stretches of the run: the pace is that of the
    // stretch of PACE_FRAMES frames that keeps it best.
    const times = await page.evaluate(() => window.poronchikaTest.frameTimes);
    let best = PACE_FROM;
    for (let from = PACE_FROM; from + PACE_FRAMES < times.length; from += PACE_FRAMES / 10)
      if (Math.abs(times[from + PACE_FRAMES] - times[from] - PACE_MS) < Math.abs(times[best + PACE_FRAMES] - times[best] - PACE_MS)) best = from;
    const stretch = times.slice(best, best + PACE_FRAMES + 1);
    const gaps = stretch.slice(1).map((t, i) => t - stretch[i]).sort((a, b) => a - b);
    const ms = stretch[stretch.length - 1] - stretch[0];
    const p99 = gaps[Math.floor(gaps.length * 0.99)], late = gaps.filter((g) => g > 2 * 20 - 1).length;
    phonePace = `${PACE_FRAMES} frames from frame ${best} in ${(ms / 1000).toFixed(3)} s: 99% of the gaps under ${p99.toFixed(1)} ms, ${late} a frame late or more`;
    check(Math.abs(ms - PACE_MS) <= PACE_MS * PACE_TOLERANCE, `${phone.name}: ${phonePace}`);
  }
  await page.close();
  for (const d of DEVICES) pictureSizes[d.name] = await touchDevice(browser, d);
  await browser.close();
}

// ---- a gamepad ----
// navigator.getGamepads stubbed with a pad the test holds. From the first frame it gives the desktop's
// readings of the autoplayer on a pad (stage1.pad: the stick's x and y and the pad's buttons, one
// reading a frame, as web_reference wrote them), frame by frame as the mouse test's script: the stick
// takes the pointer to the title's new game entry, the south button chooses it, and the stick and the
// south button play stage 1 to its clear. Then the test holds the pad: in play the stick steers, Start
// pauses and resumes, and pulling the pad out pauses.
const PAD_RECORD_BYTES = 6;
function stubPad({ bytes, recordBytes }) {
  const data = Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0));
  const count = Math.floor(data.length / recordBytes);
  const AXIS_MAX = 32767;
  // PadButton bits (platform/in_pad.h) and the standard mapping's button for each
  const BUTTONS = [[1 << 0, 0], [1 << 1, 1], [1 << 2, 2], [1 << 3, 3], [1 << 4, 4], [1 << 5, 5], [1 << 6, 7],
                   [1 << 7, 9], [1 << 8, 12], [1 << 9, 13], [1 << 10, 14], [1 << 11, 15]];
  // a stick value the page reads back exactly (it truncates the axis times AXIS_MAX)
  const axis = (v) => Math.max(-1, Math.min(1, (v + Math.sign(v) / 2) / AXIS_MAX));
  const pad = { connected: true, axes: [0, 0, 0, 0], pressed: new Set() };
  window.testPad = pad;
  navigator.getGamepads = () => [pad.connected ? {
    id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: performance.now(), axes: pad.axes.slice(),
    buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: pad.pressed.has(i), touched: pad.pressed.has(i), value: pad.pressed.has(i) ? 1 : 0 })),
  } : null];
  window.poronchikaTest = {
    onFrame(frame) {
      if (frame > count) { if (frame === count + 1) { pad.axes = [0, 0, 0, 0]; pad.pressed = new Set(); } return; }
      const r = (frame - 1) * recordBytes, word = (i) => data[r + i] | (data[r + i + 1] << 8);
      pad.axes = [axis(word(0) << 16 >> 16), axis(word(2) << 16 >> 16), 0, 0];
      pad.pressed = new Set(BUTTONS.filter((b) => word(4) & b[0]).map((b) => b[1]));
    },
  };
}
const PAD_START = 9;
{
  const readings = fs.readFileSync(path.join(refDir, 'stage1.pad'));
  const count = readings.length / PAD_RECORD_BYTES;
  const browser = await openBrowser();
  const page = await openPage(browser, { fn: stubPad, arg: { bytes: readings.toString('base64'), recordBytes: PAD_RECORD_BYTES } });
  const setPad = (pad) => page.evaluate((p) => {
    if (p.connected !== undefined) window.testPad.connected = p.connected;
    if (p.axes) window.testPad.axes = p.axes;
    if (p.pressed) window.testPad.pressed = new Set(p.pressed);
  }, pad);
  const pointer = () => page.evaluate(() => [Module.page.pointerX(), Module.page.pointerY()]);
  let playing = false;
  if (await waitFor(page, frameReached, count, 'the pad\'s readings are given to their end')) {
    const cleared = await waitFor(page, (save) => Module.page.readRecord('save.dat') === save, ref.padSave,
      'stage 1 is cleared by the pad', CLEAR_WAIT_MS, () => {});
    const at = await page.evaluate(() => Module.page.frames());
    check(cleared, `a pad alone goes from the title into stage 1 and clears it: save.dat holds ${ref.padSave} at frame ${at} ` +
                   `(the desktop's run on the pad: frame ${ref.padEndFrame}; ${count} readings)`);
    // stage 2 starts untouched: the pad then steers in play
    playing = cleared && await waitFor(page, (t) => document.getElementById('tip').textContent === t && !Module.page.cursorShown(),
      STAGE_2_TIP, 'stage 2 is played after the pad\'s clear', CLEAR_WAIT_MS);
  }
  if (playing) {
    await sleep(1000);
    const [x0] = await pointer();
    // leftwards: the hero may stand at the right edge of his box, where the game holds the pointer
    await setPad({ axes: [-1, 0, 0, 0] }); await sleep(200); await setPad({ axes: [0, 0, 0, 0] });
    await sleep(SETTLE_MS);
    const [x1] = await pointer();
    await sleep(500);
    const [x2] = await pointer();
    check(x1 < x0 && x2 === x1, `the stick at full tilt moves the pointer (${x0} -> ${x1}), at rest it stays (${x2})`);
    const press = async (b) => { await setPad({ pressed: [b] }); await sleep(100); await setPad({ pressed: [] }); await sleep(SETTLE_MS); };
    await press(PAD_START);
    const paused = await page.evaluate(() => Module.page.cursorShown());
    await press(PAD_START);
    const resumed = await page.evaluate(() => !Module.page.cursorShown());
    await setPad({ connected: false });
    await sleep(SETTLE_MS);
    const pulled = await page.evaluate(() => Module.page.cursorShown());
    check(paused && resumed && pulled, `Start pauses (${paused}) and resumes (${resumed}); the pad pulled out pauses (${pulled})`);
  }
  await page.close();
  await browser.close();
}

// ---- offline and a new build ----
// One visit installs the service worker, which keeps every file of the build; with the server gone the
// page starts again and plays (its settings chosen and applied by the mouse). A new build served in the
// same place takes over the cache, and a page of the old build gets none of the new build's files.
function newBuildOf(dir) {
  const next = fs.mkdtempSync(path.join(path.dirname(dir), 'page-next-'));
  for (const f of fs.readdirSync(dir)) fs.copyFileSync(path.join(dir, f), path.join(next, f));
  const build = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const BUILD = '([0-9a-f]+)'/)[1];
  const other = build.split('').reverse().join('');
  for (const f of ['index.html', 'sw.js'])
    fs.writeFileSync(path.join(next, f), fs.readFileSync(path.join(next, f), 'utf8').replaceAll(build, other));
  return { next, build, other };
}
async function clickThroughSettings(page, done) {
  for (let i = 0; i < 40; i++) {
    for (const [x, y] of [OPENING_SKIP, SETTINGS, APPLY]) {
      const r = await page.evaluate(pictureBox);
      await page.mouse.click(r.left + (x + 0.5) * r.width / W, r.top + (y + 0.5) * r.height / H);
      await sleep(SETTLE_MS);
    }
    if (await page.evaluate(done)) return true;
  }
  return false;
}
{
  const browser = await openBrowser();
  const page = await openPage(browser, null);
  await waitFor(page, frameReached, 60, 'the page starts online');
  const kept = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    const keys = await caches.keys();
    const cache = await caches.open(keys[0]);
    return { active: !!reg.active, keys, files: (await cache.keys()).map((r) => new URL(r.url).pathname + new URL(r.url).search) };
  });
  const served = fs.readdirSync(pageDir).filter((f) => f !== 'sw.js');
  const missing = served.filter((f) => !kept.files.some((k) => k.startsWith('/' + f)));
  check(kept.active && kept.keys.length === 1 && missing.length === 0,
        `one visit keeps every file of the page in ${kept.keys.join(', ')} (${kept.files.length} entries${missing.length ? '; missing ' + missing.join(', ') : ''})`);
  await stopServer();
  const failedBefore = consoleErrors.length;
  await page.reload();
  const started = await waitFor(page, frameReached, 100, 'the page starts again with the server gone');
  const played = started && await clickThroughSettings(page, () => Module.page.readRecord('config.dat') !== null);
  check(started && played && consoleErrors.length === failedBefore,
        'with the server gone the page starts again from its cache and plays: the settings are chosen and applied');
  // a new build in the same place
  const { next, build, other } = newBuildOf(pageDir);
  servedDir = next;
  await startServer(port);
  const fresh = await browser.newPage();
  await fresh.goto(url);
  const takenOver = await fresh.waitForFunction(async (b) => {
    const keys = await caches.keys();
    return keys.length === 1 && keys[0] === 'poronchika-' + b;
  }, { timeout: WAIT_MS, polling: 200 }, other).then(() => true, () => false);
  await fresh.reload();
  await waitFor(fresh, frameReached, 20, 'the new build starts');
  const running = await fresh.evaluate(() => PORONCHIKA_BUILD);
  const errorsBefore = consoleErrors.length;
  const oldGetsNew = await page.evaluate((b) => fetch(`index.data?v=${b}`).then((r) => r.ok, () => false), build);
  await sleep(SETTLE_MS);
  consoleErrors.splice(errorsBefore);    // the refused request is the point of this check
  check(takenOver && running === other && !oldGetsNew,
        `a new build replaces the old cache (${build} -> ${other}), runs on reload, and the old page gets none of its files`);
  await fresh.close();
  await page.close();
  await browser.close();
  servedDir = pageDir;
  fs.rmSync(next, { recursive: true });
}

// ---- without the helper worker ----
// A browser that cannot make the worker that fetches the data and compiles the wasm still starts the
// page: it does both on its own thread.
{
  const browser = await openBrowser();
  const page = await openPage(browser, { fn: () => { window.Worker = function () { throw new Error('no workers here'); }; } });
  const started = await waitFor(page, frameReached, 50, 'the page starts without its helper worker');
  check(started && await page.evaluate(() => Module.page.messageOpen() === 0),  // (missing data would stop it with a message)
        'with no worker to be made the page fetches its data, compiles its wasm and starts on its own');
  await browser.close();
}

// ---- Lighthouse and installability ----
// Lighthouse's scores swing from run to run, its simulated slow phone most of all (it counts each of
// the page's tasks at four times its length on this machine, whose two cores Chromium, Lighthouse and
// this server share with the page); as its own guide to variability advises, it runs a few times and
// each category's median counts. It starts once the new browser's own start-up work is over, so that
// the browser's start is not counted as the page's.
const LIGHTHOUSE_MIN = 0.95, LIGHTHOUSE_RUNS = 3, BROWSER_SETTLE_MS = 3000;
let scores = {};
{
  const lighthouse = (await import('lighthouse')).default;
  const browser = await openBrowser();
  const debugPort = Number(new URL(browser.wsEndpoint()).port);
  await sleep(BROWSER_SETTLE_MS);
  const runs = [];
  for (let i = 0; i < LIGHTHOUSE_RUNS; i++) {
    const result = await lighthouse(url, { port: debugPort, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices'] });
    runs.push(result.lhr);
  }
  const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
  for (const id of Object.keys(runs[0].categories)) {
    scores[id] = median(runs.map((lhr) => lhr.categories[id].score));
    const lhr = runs.find((r) => r.categories[id].score === scores[id]);   // the median run, for what it lacked
    const low = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && lhr.categories[id].auditRefs.some((r) => r.id === a.id && r.weight > 0));
    check(scores[id] >= LIGHTHOUSE_MIN, `Lighthouse ${id}: ${scores[id]} (median of ${runs.map((r) => r.categories[id].score).join(', ')})` +
      `${low.length ? ' (short of full: ' + low.map((a) => `${a.id} ${a.score}${a.displayValue ? ' (' + a.displayValue + ')' : ''}`).join(', ') + ')' : ''}`);
  }
  // Lighthouse 12 has no installability audit of its own any more: ask Chromium, as it did
  const page = await openPage(browser, null);
  await waitFor(page, frameReached, 20, 'the page starts for the installability check');
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const manifest = await cdp.send('Page.getAppManifest');
  check(installabilityErrors.length === 0 && manifest.errors.length === 0,
        `Chromium finds the page installable (${JSON.stringify(installabilityErrors)}, manifest errors ${JSON.stringify(manifest.errors)})`);
  await page.close();
  await browser.close();
}

console.log(`     pictures: ${JSON.stringify(pictureSizes)}`);
console.log(`     phone pace: ${phonePace}`);
console.log(`     Lighthouse: ${JSON.stringify(scores)}`);
check(consoleErrors.length === 0, `no console error${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
await stopServer();
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
