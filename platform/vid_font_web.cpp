// vid_font_web.cpp -- font faces in the page: the bundled Gothic drawn by the browser's text engine, cut to 1 bit.
#include "platform/vid_local.h"
#include "platform/web_local.h"
#include <emscripten.h>

// Every face name the game asks for is drawn with the Gothic the page bundles (as the desktop
// falls back to IPA Gothic). The page measures and draws; line height and baseline follow the
// font's own ascender and descender rounded up to whole pixels, as the desktop rasteriser does.
struct VidFace {
    int size;
    bool bold;
    int line_h;
};

EM_JS(int, page_font_ready, (), { return Module.page.fontReady(); });
EM_JS(int, page_font_line_height, (int size), { return Module.page.fontLineHeight(size); });
// Draws the glyph, keeps its ink, writes width, height and advance into box[0..2].
EM_JS(void, page_draw_glyph, (int size, int bold, int ch, int* box), { Module.page.drawGlyph(size, bold, ch, box); });
EM_JS(void, page_copy_glyph, (uint8_t* ink), { Module.page.copyGlyph(ink); });

VidFace* vid_open_face(const char*, int size, bool bold)
{
    sys_web_breathe();
    if (!page_font_ready()) return nullptr;
    return new VidFace{size, bold, page_font_line_height(size)};
}

void vid_close_face(VidFace* face) { delete face; }

int vid_face_line_height(VidFace* face) { return face->line_h; }

void vid_face_glyph(VidFace* face, uint32_t ch, Glyph& g)
{
    int box[3] = {0, 0, 0};
    page_draw_glyph(face->size, face->bold, int(ch), box);
    g.w = box[0];
    g.h = box[1];
    g.advance = box[2];
    g.ink.assign(size_t(g.w) * size_t(g.h), 0);
    if (!g.ink.empty()) page_copy_glyph(g.ink.data());
}

void vid_fonts_start() {} // the page's text engine is always there
void vid_fonts_stop() {}
