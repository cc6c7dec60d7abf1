// page_vid_font.js -- the page's lettering (vid_font_web.cpp): the bundled Gothic loaded as a web font, glyphs drawn by the browser and cut to 1 bit.
(function (local) {
  const FONT_FAMILY = 'PoronchikaGothic';
  const ALPHA_INK = 128;                            // text coverage counted as ink
  const GLYPH_ROOM = 64;                            // the glyph canvas's least side
  const FIRST_PRINTABLE = 32;                       // characters below it draw nothing
  let metrics = null;                               // {unitsPerEm, ascender, descender}
  const glyphCanvas = document.createElement('canvas');
  const glyphCtx = glyphCanvas.getContext('2d', { willReadFrequently: true });
  let glyphInk = new Uint8Array(GLYPH_ROOM * GLYPH_ROOM), glyphInkSize = 0; // the last glyph's ink, kept between glyphs
  const FIRST_SIZE = 16;                            // a size the face is first drawn at while the page starts
  local.loadFont = async function loadFont() {
    try {
      const told = await (await fetch(local.versioned('font.json'))).json();
      // the face is made, and then starts loading, each in a task of its own
      await local.nextTask();
      const face = new FontFace(FONT_FAMILY, 'url(' + local.versioned('font.woff') + ')');
      await local.nextTask();
      document.fonts.add(await face.load());
      // the face's first lettering readies it for drawing, which takes a while: done here, in a task
      // of its own, rather than in the game's first step that writes
      await local.nextTask();
      glyphCtx.font = FIRST_SIZE + 'px ' + FONT_FAMILY;
      glyphCtx.fillText('ポ', 0, FIRST_SIZE);
      glyphCtx.getImageData(0, 0, 1, 1);
      metrics = told;
    } catch (err) {
      metrics = null;
      console.warn('no lettering:', err.message);
    }
  };
  const ascent = (size) => Math.ceil(metrics.ascender * size / metrics.unitsPerEm);
  const lineHeight = (size) => Math.ceil((metrics.ascender - metrics.descender) * size / metrics.unitsPerEm);

  Object.assign(Module.page, {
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
      if (w <= 0 || h <= 0 || ch < FIRST_PRINTABLE) return;
      if (glyphCanvas.width < w || glyphCanvas.height < h) { glyphCanvas.width = Math.max(w, GLYPH_ROOM); glyphCanvas.height = Math.max(h, GLYPH_ROOM); }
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
  });
})(pageLocal);
