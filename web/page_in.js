// page_in.js -- the page's input (in_web.cpp): the game's pointer and buttons, the mouse over the canvas, Escape, focus.
// Two hands move the game's one pointer and press its buttons, the mouse here and fingers on a touch
// screen (page_in_touch.js); a gamepad (page_in_pad.js) joins them in the game's own input code. The
// buttons the game sees are what either holds.
(function (local) {
  const W = local.W, H = local.H, LEFT = local.LEFT, RIGHT = local.RIGHT, MIDDLE = local.MIDDLE;
  const canvas = local.canvas, clamp = local.clamp;
  let px = 0, py = 0, fx = 0, fy = 0;               // the game's own pointer, logical pixels (and fraction)
  let held = 0, pressed = 0, clicked = 0;           // buttons down; went down since / before the last message step
  let mouseHeld = 0, touchHeld = 0;
  let escHeld = false, escPressed = false, escTapped = false;
  let cursorShown = true;
  const locked = () => document.pointerLockElement === canvas;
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
  local.moveBy = moveBy;
  local.pointAt = pointAt;
  local.cursorShown = () => cursorShown;
  local.press = (button) => { pressed |= button; };
  local.pressEscape = () => { escPressed = true; };
  local.touchButtons = (button) => { touchHeld = button; buttonsChanged(); };
  local.dropButtons = () => { held = 0; pressed = 0; };

  // The mouse: over the picture it is the pointer; once play hides the cursor the pointer is locked
  // and the game's pointer moves by the mouse's motion.
  function onPointer(e) {
    if (e.pointerType === 'touch') return;
    if (locked()) {
      moveBy(e.movementX / local.cssPerPixel(), e.movementY / local.cssPerPixel());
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
    if (e.isTrusted && !cursorShown && !locked() && !local.boxOpen()) lockPointer();
    canvas.focus();
  });

  window.addEventListener('keydown', (e) => {
    if (local.boxOpen() && (e.key === 'Enter' || e.key === 'Escape' || e.key === ' ')) { e.preventDefault(); local.closeBox(); return; }
    if (e.key !== 'Escape' || locked()) return;     // while locked, Escape belongs to the browser
    escHeld = true; escPressed = true;
    local.stopWatching();
  });
  window.addEventListener('keyup', (e) => { if (e.key === 'Escape') escHeld = false; });
  // (the fingers on the page are let go of as well: page_in_touch.js)
  window.addEventListener('blur', () => {
    mouseHeld = touchHeld = 0;
    held = 0;
    escHeld = false;
  });
  function lockPointer() {
    if (!canvas.requestPointerLock) return;
    const p = canvas.requestPointerLock();
    if (p && p.catch) p.catch(() => {});
  }
  document.addEventListener('pointerlockerror', () => {});

  Object.assign(Module.page, {
    takeInput() { clicked = pressed; pressed = 0; escTapped = escPressed; escPressed = false; },
    buttons() { return held | clicked; },
    pointerX() { return px; },
    pointerY() { return py; },
    setPointer(x, y) { px = x; py = y; fx = fy = 0; },
    cursorShown: local.cursorShown,
    showCursor(show) {
      cursorShown = !!show;
      canvas.style.cursor = show ? 'default' : 'none';
      if (show && locked()) document.exitPointerLock();
      // (a watched replay's play hides it too, but the one who watches keeps the mouse)
      if (!show && !local.watching() && !local.touchFirst.matches && navigator.userActivation && navigator.userActivation.isActive) lockPointer();
    },
    escape() { return escHeld || escTapped ? 1 : 0; },
    hasFocus() { return document.hasFocus() && document.visibilityState === 'visible' ? 1 : 0; },
  });
})(pageLocal);
