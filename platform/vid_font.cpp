// vid_font.cpp -- font handles: faces found through fontconfig, crisp 1-bit glyphs cached per font.
#include "platform/vid_local.h"
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <unordered_map>
#include <vector>

// Free-slot rule: a new font takes the lowest-numbered unused slot (generations as for images).
enum { MAX_FONTS = 64, MAX_FONT_SIZE = 256 };

static const char* const FALLBACK_FAMILY = "IPAGothic";
static const char* const FALLBACK_FILE = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

struct Glyph {
    int w, h, advance;
    std::vector<uint8_t> ink; // w x h, 1 where the glyph is drawn
};

struct Font {
    bool used;
    int gen;
    TTF_Font* ttf;
    int line_h;
    int size;                 // pixels
    std::unordered_map<uint32_t, Glyph> glyphs;
};

static Font fonts[MAX_FONTS];

static Font* font_of(int handle)
{
    if (handle <= 0 || pf_handle_slot(handle) >= MAX_FONTS) return nullptr;
    Font* f = &fonts[pf_handle_slot(handle)];
    return f->used && f->gen == pf_handle_gen(handle) ? f : nullptr;
}

// Family names compare as fontconfig compares them: ASCII case and blanks do not count.
static bool same_family_name(const char* a, const char* b)
{
    auto skip = [](const char*& p) {
        while (*p == ' ') p++;
    };
    for (;;) {
        skip(a);
        skip(b);
        unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
        if (ca >= 'A' && ca <= 'Z') ca = ca - 'A' + 'a';
        if (cb >= 'A' && cb <= 'Z') cb = cb - 'A' + 'a';
        if (ca != cb) return false;
        if (!ca) return true;
        a++;
        b++;
    }
}

// The file of the face, only when fontconfig really has that family (its best match for an
// unknown name is some unrelated font without Japanese glyphs).
static std::string family_file(const char* family)
{
    if (!FcInit()) return "";
    std::string file;
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, (const FcChar8*)family);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* name = nullptr;
        bool same_family = false;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; i++)
            if (same_family_name((const char*)name, family)) same_family = true;
        FcChar8* path = nullptr;
        if (same_family && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = (const char*)path;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

static TTF_Font* open_face(const char* face, int size)
{
    if (!TTF_WasInit()) return nullptr;
    for (const std::string& file : {family_file(face), family_file(FALLBACK_FAMILY), std::string(FALLBACK_FILE)}) {
        if (file.empty()) continue;
        if (TTF_Font* f = TTF_OpenFont(file.c_str(), size)) return f;
    }
    return nullptr;
}

int pf_create_font(const char* face_utf8, int size, int thickness)
{
    if (size <= 0) size = 16;
    size = std::min<int>(size, MAX_FONT_SIZE);
    for (int i = 0; i < MAX_FONTS; i++) {
        Font& f = fonts[i];
        if (f.used) continue;
        f.ttf = open_face(face_utf8 ? face_utf8 : "", size);
        if (!f.ttf) return -1;
        TTF_SetFontStyle(f.ttf, thickness >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        TTF_SetFontHinting(f.ttf, TTF_HINTING_MONO);
        TTF_SetFontKerning(f.ttf, 0); // strings are laid out glyph by glyph
        f.line_h = TTF_FontHeight(f.ttf);
        f.size = size;
        f.used = true;
        f.gen = pf_next_gen(f.gen);
        return pf_make_handle(i, f.gen);
    }
    return -1;
}

void pf_delete_font(int font)
{
    Font* f = font_of(font);
    if (!f) return;
    TTF_CloseFont(f->ttf);
    f->ttf = nullptr;
    f->glyphs.clear();
    f->used = false;
}

void vid_free_fonts()
{
    for (int i = 0; i < MAX_FONTS; i++)
        if (fonts[i].used) pf_delete_font(pf_make_handle(i, fonts[i].gen));
}

int vid_live_fonts()
{
    int n = 0;
    for (const Font& f : fonts) n += f.used;
    return n;
}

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

// The row under the face's capitals: the last inked row of its H.
static int cap_base_row(TTF_Font* ttf)
{
    int base = TTF_FontAscent(ttf);
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderGlyph32_Solid(ttf, 'H', white)) {
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++)
                if (((const uint8_t*)s->pixels)[size_t(y) * size_t(s->pitch) + size_t(x)]) base = y + 1;
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return base;
}

static bool small_glyph_of(Font& f, uint32_t ch, Glyph* g)
{
    const SmallGlyph* sg = f.size <= SMALL_FONT_MAX_SIZE ? small_glyph(ch) : nullptr;
    if (!sg || ch == ' ') return false;
    int minx, maxx, miny, maxy, advance = 0;
    TTF_GlyphMetrics32(f.ttf, ch, &minx, &maxx, &miny, &maxy, &advance);
    int base = cap_base_row(f.ttf);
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
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics32(f.ttf, ch, &minx, &maxx, &miny, &maxy, &g.advance) != 0) g.advance = 0;
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderGlyph32_Solid(f.ttf, ch, white)) {
        // An 8-bit surface: index 0 is the background, anything else is ink.
        g.w = s->w;
        g.h = s->h;
        g.ink.resize(size_t(g.w) * size_t(g.h));
        SDL_LockSurface(s);
        for (int y = 0; y < g.h; y++) {
            const uint8_t* row = (const uint8_t*)s->pixels + size_t(y) * size_t(s->pitch);
            for (int x = 0; x < g.w; x++) g.ink[size_t(y) * size_t(g.w) + size_t(x)] = row[x] != 0;
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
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
    const unsigned char* p = (const unsigned char*)utf8;
    while (*p) {
        uint32_t ch = next_code_point(p);
        if (ch == '\n') {
            pen_x = x;
            pen_y += f->line_h;
            continue;
        }
        const Glyph& g = glyph_of(*f, ch);
        draw_glyph(pen_x, pen_y, g, uint16_t(color));
        pen_x += g.advance;
    }
}
