// page_in_touch.js -- fingers on a touch screen: one steers the game's pointer, a tap clicks, another finger holds the left button, the pause sign.
// Touch, anywhere on the page. The first finger steers: in play (the cursor hidden) it drags like
// a trackpad, moving the game's pointer by its motion, TOUCH_GAIN times as far as the hero would
// follow the finger, so a short stroke crosses the field and the finger never hides the hero; where
// the cursor shows (menus, pause) the pointer goes under the finger. A quick tap of it is a click
// of the left button where the pointer is. Any further finger held down holds the left button.
// The pause sign pauses and resumes as the right button does.
(function (local) {
  const LEFT = local.LEFT, RIGHT = local.RIGHT;
  const TOUCH_GAIN = 1.5;
  const TAP_MS = 250, TAP_SLOP = 10;                // a tap: lifted this soon, moved at most this far (CSS pixels)
  const fingers = new Map();                        // pointerId -> {x, y, x0, y0, t0, steers}
  let steering = null;                              // the steering finger's pointerId
  const touchScale = () => local.cssPerPixel() * local.heroGain() / TOUCH_GAIN; // finger CSS pixels per pointer pixel

  function fingerDown(e) {
    if (e.pointerType !== 'touch') return;
    if (!document.body.classList.contains('touch')) {
      document.body.classList.add('touch');          // the pause sign shows from the first touch on
      local.layout();
    }
    if (e.target.closest && e.target.closest('button')) return;
    e.preventDefault();
    const steers = steering === null;
    fingers.set(e.pointerId, { x: e.clientX, y: e.clientY, x0: e.clientX, y0: e.clientY, t0: e.timeStamp, steers });
    if (steers) {
      steering = e.pointerId;
      if (local.cursorShown()) local.pointAt(e.clientX, e.clientY);
    }
    touchChanged();
  }
  function fingerMove(e) {
    const f = fingers.get(e.pointerId);
    if (!f) return;
    e.preventDefault();
    if (f.steers) {
      if (local.cursorShown()) local.pointAt(e.clientX, e.clientY);
      else local.moveBy((e.clientX - f.x) / touchScale(), (e.clientY - f.y) / touchScale());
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
      if (tap) local.press(LEFT);
    }
    touchChanged();
  }
  function touchChanged() {
    let button = 0;
    for (const f of fingers.values()) if (!f.steers) button = LEFT;
    local.touchButtons(button);
  }
  document.addEventListener('pointerdown', fingerDown, { passive: false });
  document.addEventListener('pointermove', fingerMove, { passive: false });
  document.addEventListener('pointerup', fingerUp);
  document.addEventListener('pointercancel', fingerUp);
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('selectstart', (e) => e.preventDefault());
  document.getElementById('pause').addEventListener('click', () => local.press(RIGHT));
  // (the mouse's buttons and Escape are let go of as well: page_in.js)
  window.addEventListener('blur', () => {
    fingers.clear();
    steering = null;
  });

  Module.page.touchScale = touchScale;              // for tests: finger CSS pixels per pointer pixel in play
})(pageLocal);
