// page_in_pad.js -- a gamepad through the browser's standard mapping, read for the game's own pad code at every message step.
// The game's own pad code (platform/in_pad.cpp) makes the pointer's motion and the buttons of the
// reading, as on the desktop.
(function (local) {
  const PAD_AXIS_MAX = 32767, TRIGGER_PULLED = 0.5;
  const PAD_BITS = [[0, 1 << 0], [1, 1 << 1], [2, 1 << 2], [3, 1 << 3], [4, 1 << 4], [5, 1 << 5], [7, 1 << 6],
                    [9, 1 << 7], [12, 1 << 8], [13, 1 << 9], [14, 1 << 10], [15, 1 << 11]]; // standard index, PadButton
  // Writes the pad's reading into the game's box of four ints: connected, stick x and y, PadButton bits.
  function readPad(box) {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let pad = null;
    for (const p of pads) if (p && p.connected && (!pad || p.mapping === 'standard')) pad = p;
    const at = box >> 2;
    HEAP32[at] = HEAP32[at + 1] = HEAP32[at + 2] = HEAP32[at + 3] = 0;
    if (!pad) return;
    const axis = (i) => Math.trunc(local.clamp(pad.axes[i] || 0, -1, 1) * PAD_AXIS_MAX);
    let bits = 0;
    for (const pb of PAD_BITS) {                    // (the build's script tools take no destructuring here)
      const b = pad.buttons[pb[0]];
      if (b && (pb[0] === 7 ? b.value > TRIGGER_PULLED : b.pressed)) bits |= pb[1];
    }
    HEAP32[at] = 1; HEAP32[at + 1] = axis(0); HEAP32[at + 2] = axis(1); HEAP32[at + 3] = bits;
  }

  Module.page.readPad = readPad;
})(pageLocal);
