// canvas.cpp -- drawing, lettering, pixel-map reading and BMP writing for the asset builder.
#include "tools/draw/canvas.h"
#include "tools/draw/lettering.h"
#include "platform/font_file.h"
#include "platform/media_bytes.h"
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

// The seven colours load_pixmap accepts in a legend; any other colour is refused.
const rgb PALETTE[7] = {KEY, DK, MD, TX, LT, RED, SEA};

bool in_palette(rgb c) {
    for (rgb p : PALETTE)
        if (p == c) return true;
    return false;
}

// Every pixel goes through Canvas::set; a w or h of zero or less draws nothing.
void fill_rect(Canvas& c, int x, int y, int w, int h, rgb col) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) c.set(i, j, col);
}

// A one-pixel border lying inside the w×h rectangle.
void frame_rect(Canvas& c, int x, int y, int w, int h, rgb col) {
    fill_rect(c, x, y, w, 1, col);
    fill_rect(c, x, y + h - 1, w, 1, col);
    fill_rect(c, x, y, 1, h, col);
    fill_rect(c, x + w - 1, y, 1, h, col);
}

// The top and left edges take the light colour and the bottom and right edges the dark one.
// Because the light runs stop one pixel short and the dark runs start one pixel in, the top-right
// and bottom-left corner pixels keep the face colour.
void bevel_rect(Canvas& c, int x, int y, int w, int h, rgb face, rgb light, rgb dark) {
    fill_rect(c, x, y, w, h, face);
    fill_rect(c, x, y, w - 1, 1, light);
    fill_rect(c, x, y, 1, h - 1, light);
    fill_rect(c, x + 1, y + h - 1, w - 1, 1, dark);
    fill_rect(c, x + w - 1, y + 1, 1, h - 1, dark);
}

// Works in half-pixel units: cx2, cy2 and r2 are doubled values, so the centre may fall on a pixel
// edge. Each pixel is tested at its centre, 2x+1. With cx2 = 10 and r2 = 4, pixel 3 has dx = 7 −
// 10 = −3 (inside) and pixel 2 has dx = −5 (outside). The loop bounds add a one-pixel margin.
void fill_disc(Canvas& c, int cx2, int cy2, int r2, rgb col) {
    for (int y = (cy2 - r2) / 2 - 1; y <= (cy2 + r2) / 2 + 1; y++)
        for (int x = (cx2 - r2) / 2 - 1; x <= (cx2 + r2) / 2 + 1; x++) {
            int dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2;
            if (dx * dx + dy * dy <= r2 * r2) c.set(x, y, col);
        }
}

// An integer error-term line that plots both endpoints and works in every direction. err tracks
// the sum of the x and y errors; each step moves in x, y or both according to which way 2·err
// leans.
void line(Canvas& c, int x0, int y0, int x1, int y1, rgb col) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        c.set(x0, y0, col);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// Copies a w×h patch from src at (sx, sy) to dst at (dx, dy). With keyed set, KEY pixels are
// skipped and let dst show through.
void blit_part(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            rgb p = src.get(sx + i, sy + j);
            if (!keyed || p != KEY) dst.set(dx + i, dy + j, p);
        }
}

void blit(Canvas& dst, const Canvas& src, int x, int y, bool keyed) {
    blit_part(dst, src, 0, 0, src.w, src.h, x, y, keyed);
}

// Reads from c but writes into a copy, so a new edge pixel never counts as ink for its neighbours.
// The outline is exactly one pixel wide, across the four sides only.
void outline(Canvas& c, rgb ink, rgb edge) {
    Canvas o = c;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (c.get(x, y) == KEY && (c.get(x - 1, y) == ink || c.get(x + 1, y) == ink ||
                                       c.get(x, y - 1) == ink || c.get(x, y + 1) == ink))
                o.set(x, y, edge);
    c = o;
}

// Paints shade on each KEY pixel whose pixel (dx, dy) back is ink, that is, the ink shape shifted
// by (dx, dy) but only where it lands on background.
void shadow(Canvas& c, rgb ink, rgb shade, int dx, int dy) {
    Canvas o = c;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (c.get(x, y) == KEY && c.get(x - dx, y - dy) == ink) o.set(x, y, shade);
    c = o;
}

// Nearest-neighbour enlargement: with sx = 2, output column 5 takes source column 2.
Canvas scaled(const Canvas& c, int sx, int sy) {
    Canvas o(c.w * sx, c.h * sy);
    for (int y = 0; y < o.h; y++)
        for (int x = 0; x < o.w; x++) o.set(x, y, c.get(x / sx, y / sy));
    return o;
}

static Canvas crop(const Canvas& c, int x, int y, int w, int h) {
    Canvas o(w, h);
    blit_part(o, c, x, y, w, h, 0, 0, false);
    return o;
}

// Mixes the bits so that nearby inputs give unrelated outputs. 0 maps to 0.
uint32_t hash32(uint32_t x) {
    x ^= x >> 16; x *= 0x7feb352dU;
    x ^= x >> 15; x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// ---- lettering ----

int text_width(const char* s, int scale) {
    // n letters take n advances less the one blank column after the last letter. With scale 2,
    // "AB" is (2·LETTER_ADVANCE − 1)·2.
    int n = (int)strlen(s);
    return n == 0 ? 0 : (n * LETTER_ADVANCE - 1) * scale;
}

void draw_text(Canvas& c, int x, int y, const char* s, rgb col, int scale) {
    for (; *s; s++, x += LETTER_ADVANCE * scale) {
        // glyph_rows gives GLYPH_H rows of GLYPH_W marks, where '#' is ink. A null result means
        // the character has no glyph, and the call throws.
        const char* const* rows = glyph_rows(*s);
        if (!rows) throw std::runtime_error(std::string("no glyph for '") + *s + "'");
        for (int j = 0; j < GLYPH_H; j++)
            for (int i = 0; i < GLYPH_W; i++)
                if (rows[j][i] == '#') fill_rect(c, x + i * scale, y + j * scale, scale, scale, col);
    }
}

// Integer halving places odd widths half a pixel to the left.
void draw_text_centered(Canvas& c, int cx, int y, const char* s, rgb col, int scale) {
    draw_text(c, cx - text_width(s, scale) / 2, y, s, col, scale);
}

// ---- TrueType lettering, 1-bit ----

static std::u32string utf8_to_u32(const char* s) {
    std::u32string out;
    const unsigned char* p = (const unsigned char*)s;
    while (*p) {
        char32_t c = *p;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra) c &= (0x3F >> extra);
        p++;
        for (int i = 0; i < extra && *p; i++, p++) c = (c << 6) | (*p & 0x3F);
        out.push_back(c);
    }
    return out;
}

Canvas render_ttf(const char* utf8, int px_size, rgb col) {
    // The library and face are opened once per process and reused; only the pixel size is set on
    // each call.
    static FT_Library lib = nullptr;
    static FT_Face face = nullptr;
    if (!lib) {
        if (FT_Init_FreeType(&lib) || FT_New_Face(lib, FONT_FILE, 0, &face))
            throw std::runtime_error(std::string("cannot open the font ") + FONT_FILE + " (Debian's fonts-ipafont-gothic)");
    }
    FT_Set_Pixel_Sizes(face, 0, px_size);
    std::u32string text = utf8_to_u32(utf8);
    // FreeType metrics are 26.6 fixed point, so >> 6 gives whole pixels.
    int ascent = (int)(face->size->metrics.ascender >> 6);
    int height = (int)((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    // A first pass sums the advances to size the canvas; the second pass renders into it.
    int width = 0;
    for (char32_t ch : text) {
        FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
        width += (int)(face->glyph->advance.x >> 6);
    }
    Canvas out(width, height);
    int pen = 0;
    for (char32_t ch : text) {
        FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
        FT_GlyphSlot g = face->glyph;
        for (unsigned r = 0; r < g->bitmap.rows; r++)
            for (unsigned i = 0; i < g->bitmap.width; i++) {
                // Monochrome bitmaps pack 8 pixels per byte, most significant bit first, with rows
                // pitch bytes apart.
                unsigned char byte = g->bitmap.buffer[r * g->bitmap.pitch + i / 8];
                // Glyphs hang from a baseline placed ascent rows down, shifted by their own
                // bearings.
                if (byte & (0x80 >> (i % 8))) out.set(pen + g->bitmap_left + (int)i, ascent - g->bitmap_top + (int)r, col);
            }
        pen += (int)(g->advance.x >> 6);
    }
    // trim empty rows and columns so callers can place the ink exactly
    int x0 = out.w, y0 = out.h, x1 = -1, y1 = -1;
    for (int y = 0; y < out.h; y++)
        for (int x = 0; x < out.w; x++)
            if (out.get(x, y) != KEY) { x0 = std::min(x0, x); x1 = std::max(x1, x); y0 = std::min(y0, y); y1 = std::max(y1, y); }
    // Text with no ink comes back as a 1×1 canvas.
    if (x1 < 0) return Canvas(1, 1);
    return crop(out, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// ---- pixel maps ----

Canvas load_pixmap(const std::string& path) {
    // The format has ';' comment lines, legend lines "c=r,g,b", "size w h", "@x y" to move the
    // origin and restart the row count, and otherwise pixel rows of legend characters.
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    rgb legend[256];
    bool known[256] = {};
    Canvas c;
    int ox = 0, oy = 0, row = 0, lineno = 0;
    std::string s;
    while (std::getline(in, s)) {
        lineno++;
        if (!s.empty() && s.back() == '\r') s.pop_back();
        auto fail = [&](const std::string& why) { throw std::runtime_error(path + ":" + std::to_string(lineno) + ": " + why); };
        if (s.empty() || s[0] == ';') continue;
        if (s.size() >= 2 && s[1] == '=' ) {
            int r, g, b;
            if (sscanf(s.c_str() + 2, "%d ,%d ,%d", &r, &g, &b) != 3) fail("bad legend line");
            // The colour is packed as 0xRRGGBB, so 255,0,0 gives 0xFF0000.
            rgb col = (rgb(r) << 16) | (rgb(g) << 8) | rgb(b);
            if (!in_palette(col)) fail("colour outside the palette");
            legend[(unsigned char)s[0]] = col;
            known[(unsigned char)s[0]] = true;
        } else if (s.rfind("size ", 0) == 0) {
            int w, h;
            if (sscanf(s.c_str() + 5, "%d %d", &w, &h) != 2) fail("bad size line");
            // A size line replaces the canvas and drops any pixels set before it.
            c = Canvas(w, h);
        } else if (s[0] == '@') {
            if (sscanf(s.c_str() + 1, "%d %d", &ox, &oy) != 2) fail("bad placement line");
            row = 0;
        } else {
            if (c.w == 0) fail("pixel rows before the size line");
            for (size_t i = 0; i < s.size(); i++) {
                if (!known[(unsigned char)s[i]]) fail(std::string("colour '") + s[i] + "' not in the legend");
                c.set(ox + (int)i, oy + row, legend[(unsigned char)s[i]]);
            }
            row++;
        }
    }
    return c;
}

// ---- BMP ----

bool write_bmp(const std::string& path, const Canvas& c) {
    // The pixels are handed to bmp_file_bytes through a callback that reads the canvas.
    return write_file_bytes(path, bmp_file_bytes(c.w, c.h, [&](int x, int y) { return c.get(x, y); }));
}

// Width, height and pixel offset are read little-endian from bytes 18, 22 and 10. Rows are padded
// to 4 bytes, so w = 5 gives 15 → 16. Rows are stored bottom-up in blue-green-red order, hence h −
// 1 − y and p[2] as red.
Canvas read_bmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("not a BMP: " + path);
    auto u32 = [&](int at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
    int off = (int)u32(10), w = (int)u32(18), h = (int)u32(22), stride = (w * 3 + 3) & ~3;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || size_t(off) + size_t(stride) * h > b.size())
        throw std::runtime_error("not a 24-bit picture we wrote: " + path);
    Canvas c(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const unsigned char* p = &b[off + (h - 1 - y) * stride + x * 3];
            c.set(x, y, rgb(p[2]) << 16 | rgb(p[1]) << 8 | p[0]);
        }
    return c;
}
