// vid_font.cpp -- font handles: a face of the driver behind each, crisp 1-bit glyphs cached per font.
#include "platform/headless.h"
#include "platform/vid_local.h"
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

// Fonts live in a pool (its free-slot rule in pf_local.h).
enum { MAX_FONTS = 64, MAX_FONT_SIZE = 256, BOLD_THICKNESS = 7 };
enum { ROOM_LINE_SIZES = 2 }; // a line of the face's lettering is less than twice the font's size high

struct Font {
    VidFace* face;
    int line_h;
    int size;                 // pixels
    std::unordered_map<uint32_t, Glyph> glyphs;
};

static PfPool<Font, MAX_FONTS> fonts;
// Where lettering was drawn (for the tests): the frame being drawn, and the last one presented.
static std::vector<HlBox> boxes_drawing, boxes_shown;
static std::vector<PfBox> rooms_drawing; // pf_lettering_rooms

static Font* font_of(int handle) { return fonts.find(handle); }

int pf_create_font(const char* face_utf8, int size, int thickness)
{
    if (size <= 0) size = 16;
    size = std::min<int>(size, MAX_FONT_SIZE);
    int slot = fonts.free_slot();
    if (slot < 0) return -1;
    Font& f = fonts.items[slot];
    f.face = vid_open_face(face_utf8 ? face_utf8 : "", size, thickness >= BOLD_THICKNESS);
    if (!f.face) return -1;
    f.line_h = vid_face_line_height(f.face);
    f.size = size;
    return fonts.take(slot);
}

static void free_font(Font& f)
{
    vid_close_face(f.face);
    f.face = nullptr;
    f.glyphs.clear();
    fonts.release(&f);
}

void pf_delete_font(int font)
{
    if (Font* f = font_of(font)) free_font(*f);
}

void vid_free_fonts() { fonts.each_used(free_font); }

int vid_live_fonts() { return fonts.live(); }

// Small text draws the Latin capitals, digits and signs from our own pixel font: the outline
// face smears them at that size (an M turns into a W). Lower-case letters keep the face's.
enum { SMALL_FONT_MAX_SIZE = 12, SMALL_GLYPH_W = 5, SMALL_GLYPH_H = 7 };
struct SmallGlyph {
    char ch;
    const char* rows[SMALL_GLYPH_H];
};
static const SmallGlyph SMALL_FONT[] = {
#include "small_font.inc"
};

static const SmallGlyph* small_glyph(uint32_t ch)
{
    for (const SmallGlyph& g : SMALL_FONT)
        if (uint32_t((unsigned char)g.ch) == ch) return &g;
    return nullptr;
}

// The row under the face's capitals: the last inked row of its H (the line's height if it has none).
static int cap_base_row(VidFace* face)
{
    Glyph h{0, 0, 0, {}};
    vid_face_glyph(face, 'H', h);
    int base = 0;
    for (int y = 0; y < h.h; y++)
        for (int x = 0; x < h.w; x++)
            if (h.ink[size_t(y) * size_t(h.w) + size_t(x)]) base = y + 1;
    return base ? base : vid_face_line_height(face);
}

static bool small_glyph_of(Font& f, uint32_t ch, Glyph* g)
{
    const SmallGlyph* sg = f.size <= SMALL_FONT_MAX_SIZE ? small_glyph(ch) : nullptr;
    if (!sg || ch == ' ') return false;
    Glyph face_glyph{0, 0, 0, {}};
    vid_face_glyph(f.face, ch, face_glyph);
    int advance = face_glyph.advance;
    int base = cap_base_row(f.face);
    g->advance = std::max(advance, int(SMALL_GLYPH_W) + 1);
    g->w = SMALL_GLYPH_W;
    g->h = std::max(base, int(SMALL_GLYPH_H));
    g->ink.assign(size_t(g->w) * size_t(g->h), 0);
    int top = g->h - SMALL_GLYPH_H;
    for (int y = 0; y < SMALL_GLYPH_H; y++)
        for (int x = 0; x < SMALL_GLYPH_W; x++)
            g->ink[size_t(top + y) * size_t(g->w) + size_t(x)] = sg->rows[y][x] == '#';
    return true;
}

static const Glyph& glyph_of(Font& f, uint32_t ch)
{
    auto found = f.glyphs.find(ch);
    if (found != f.glyphs.end()) return found->second;
    Glyph g{0, 0, 0, {}};
    if (small_glyph_of(f, ch, &g)) return f.glyphs.emplace(ch, std::move(g)).first->second;
    vid_face_glyph(f.face, ch, g);
    return f.glyphs.emplace(ch, std::move(g)).first->second;
}

static void draw_glyph(long long x, long long y, const Glyph& g, uint16_t c)
{
    long long x0 = std::max<long long>(x, vid_clip_x1), x1 = std::min<long long>(x + g.w, vid_clip_x2);
    long long y0 = std::max<long long>(y, vid_clip_y1), y1 = std::min<long long>(y + g.h, vid_clip_y2);
    for (long long row = y0; row < y1; row++) {
        const uint8_t* ink = &g.ink[size_t(row - y) * size_t(g.w)];
        uint16_t* d = vid_draw_buf + row * PF_SCREEN_W;
        for (long long col = x0; col < x1; col++)
            if (ink[col - x]) d[col] = vid_blend_alpha == 255 ? c : vid_blend(d[col], c, vid_blend_alpha);
    }
}

// The next code point of a UTF-8 string; a malformed byte stands for itself.
static uint32_t next_code_point(const unsigned char*& p)
{
    uint32_t c = *p++;
    int more = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0xF8) more = 0;
    uint32_t cp = more == 3 ? c & 7 : more == 2 ? c & 15 : more == 1 ? c & 31 : c;
    for (int i = 0; i < more; i++) {
        if ((*p & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (*p++ & 63);
    }
    return cp;
}

void pf_draw_text(int x, int y, const char* utf8, unsigned color, int font)
{
    Font* f = font_of(font);
    if (!f || !utf8 || vid_blend_alpha == 0) return;
    long long pen_x = x, pen_y = y;
    // the pen may run far past the screen (text drawn near the ends of int): boxes keep to int's range
    auto to_int = [](long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); };
    auto note_line = [&] {
        if (pen_x > x)
            boxes_drawing.push_back({x, to_int(pen_y), to_int(pen_x), to_int(pen_y + f->line_h)});
    };
    long long chars = 0, widest = 0, lines = 1;
    bool face_drawn = false;
    const unsigned char* p = (const unsigned char*)utf8;
    while (*p) {
        uint32_t ch = next_code_point(p);
        if (ch == '\n') {
            note_line();
            pen_x = x;
            pen_y += f->line_h;
            chars = 0;
            lines++;
            continue;
        }
        const Glyph& g = glyph_of(*f, ch);
        draw_glyph(pen_x, pen_y, g, uint16_t(color));
        pen_x += g.advance;
        widest = std::max(widest, ++chars);
        face_drawn = face_drawn || !(f->size <= SMALL_FONT_MAX_SIZE && small_glyph(ch));
    }
    note_line();
    if (face_drawn)
        rooms_drawing.push_back({x, y, to_int(x + (widest + 1) * f->size), to_int(y + lines * ROOM_LINE_SIZES * f->size)});
}

void vid_lettering_forget() { rooms_drawing.clear(); }
const std::vector<PfBox>& pf_lettering_rooms() { return rooms_drawing; }

void vid_text_presented()
{
    boxes_shown.swap(boxes_drawing);
    boxes_drawing.clear();
    rooms_drawing.clear();
}

const std::vector<HlBox>& hl_text_boxes() { return boxes_shown; }
