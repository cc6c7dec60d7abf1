// play.mjs -- the browser test: serves the page on 127.0.0.1, plays it in headless Chromium and holds it to
// the desktop's headless run (web_reference): the title frame, stage 1 played from the recorded script
// through synthetic pointer events, the record kept across a reload, sound after the first click, no
// console error, and the pace of 50 frames a second with the frame-rate limit on and off; then the
// page under faults of the browser's storage: full, damaged records, no IndexedDB, IndexedDB refusing.
// usage: node play.mjs PAGE_FOLDER REFERENCE_FOLDER [SCREENSHOT.png]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [pageDir, refDir, screenshot] = process.argv.slice(2).map((p, i) => (i < 2 ? path.resolve(p) : p));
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

let failures = 0, passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (ok) passes++; else failures++;
}

// ---- the page, served from 127.0.0.1 only ----
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.woff': 'font/woff', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
  if (name === 'blank.html') {            // a page of the same origin, to reach its storage before the game's page
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }); res.end('<!doctype html><title>blank</title>'); return;
  }
  const file = path.join(pageDir, path.normalize(name));
  if (!file.startsWith(path.resolve(pageDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404); res.end(); return;
  }
  res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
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
async function openPage(browser, hooks) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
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
    await page.mouse.click(790, 10);          // a real click, on the black beside the picture
    await waitFor(page, () => Module.page.audioState() === 'running', null, 'sound starts at the first click');
    check(await page.evaluate(() => Module.page.audioState()) === 'running', 'the audio context runs after the first click');
    if (screenshot) await page.screenshot({ path: screenshot });
    await waitFor(page, () => Module.page.recordsKept(), null, 'the records are written through');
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

check(consoleErrors.length === 0, `no console error${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
server.close();
console.log(`${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
