// vid_font_sdl.cpp -- font faces on the desktop: found through fontconfig, drawn by SDL_ttf with mono hinting.
#include "platform/font_file.h"
#include "platform/vid_local.h"
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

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
    for (const std::string& file : {family_file(face), family_file(FONT_FAMILY), std::string(FONT_FILE)}) {
        if (file.empty()) continue;
        if (TTF_Font* f = TTF_OpenFont(file.c_str(), size)) return f;
    }
    return nullptr;
}

VidFace* vid_open_face(const char* face, int size, bool bold)
{
    TTF_Font* ttf = open_face(face, size);
    if (!ttf) return nullptr;
    TTF_SetFontStyle(ttf, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(ttf, TTF_HINTING_MONO);
    TTF_SetFontKerning(ttf, 0); // strings are laid out glyph by glyph
    return (VidFace*)ttf;
}

void vid_close_face(VidFace* face) { TTF_CloseFont((TTF_Font*)face); }

int vid_face_line_height(VidFace* face) { return TTF_FontHeight((TTF_Font*)face); }

void vid_face_glyph(VidFace* face, uint32_t ch, Glyph& g)
{
    TTF_Font* ttf = (TTF_Font*)face;
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics32(ttf, ch, &minx, &maxx, &miny, &maxy, &g.advance) != 0) g.advance = 0;
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* s = TTF_RenderGlyph32_Solid(ttf, ch, white)) {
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
}

void vid_fonts_start() { TTF_Init(); }
void vid_fonts_stop() { TTF_Quit(); }
