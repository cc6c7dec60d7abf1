// page_vid.js -- the page's picture (vid_web.cpp): the canvas at the display mode's magnification, the bar beside or below it, the game's frames.
(function (local) {
  const W = local.W, H = local.H;
  const canvas = local.canvas;
  const tip = document.getElementById('tip');
  const HELP = tip.textContent;                     // the page's own help, shown while no stage is on
  const ctx = canvas.getContext('2d', { alpha: false });
  const image = ctx.createImageData(W, H);          // the picture on the canvas, kept between frames
  local.putPicture = () => ctx.putImageData(image, 0, 0);
  // a canvas whose drawing surface the browser lost comes back blank: the last picture is put again
  canvas.addEventListener('contextrestored', local.putPicture);

  let windowed = true, wantedFactor = 1;            // the display mode the game asked for
  let cssPerPixel = 1;                              // CSS pixels per game pixel as shown
  let frames = 0;
  local.cssPerPixel = () => cssPerPixel;
  local.heroGain = () => (windowed ? wantedFactor : 1); // the game moves the hero this far per pointer pixel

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
  const BAR_HEIGHT = 32, TOUCH_BAR_HEIGHT = 48;     // a touch screen's bar holds the pause sign
  const TURN_GAP = 16;
  const TURN_ROOM = 80;                             // the turn sign's height with its gap
  const TIP_ROOM = 56;                              // three lines of the tip over the bar's row
  const touchFirst = local.touchFirst;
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
  local.layout = layout;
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

  Object.assign(Module.page, {
    setMode(isWindowed, f) { windowed = !!isWindowed; wantedFactor = f; layout(); },
    setTip(text) { const shown = text || HELP; if (tip.textContent !== shown) tip.textContent = shown; },
    showFrame(ptr, frame, changed) {
      if (changed) {                                // (a still picture stays on the canvas as it is)
        image.data.set(HEAPU8.subarray(ptr, ptr + W * H * 4));  // the game's frame as RGBA (vid_web.cpp)
        ctx.putImageData(image, 0, 0);
      }
      frames = frame;
      local.frameShown(frame);                      // the message box, the offline copy, the end's memory
      if (local.test && local.test.onFrame) local.test.onFrame(frame);
    },
    frames() { return frames; },
  });
  layout();                                         // placed before the page is first painted
})(pageLocal);
