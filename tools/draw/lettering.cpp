// lettering.cpp -- the glyphs of our small pixel font, read from their pixel map.
#include "tools/draw/lettering.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

// One glyph a printable ASCII character at the most; glyphs fill the slots in the order the map lists them.
enum { MAX_GLYPHS = 95 };

char glyph_ink[MAX_GLYPHS][GLYPH_H][GLYPH_W + 1];
const char* glyph_row_list[MAX_GLYPHS][GLYPH_H];
char glyph_chars[MAX_GLYPHS + 1];
int glyph_count;

// The character a placement line names: one printable character, or the word "space".
char named_char(const std::string& name) {
    if (name == "space") return ' ';
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) return name[0];
    return 0;
}

} // namespace

const char* const LETTERING_CHARS = glyph_chars;

void load_lettering(const std::string& glyphs_path) {
    std::ifstream in(glyphs_path);
    if (!in) throw std::runtime_error("cannot open " + glyphs_path);
    glyph_count = 0;
    glyph_chars[0] = 0;
    int row = GLYPH_H, lineno = 0; // row of the glyph being read; GLYPH_H when none is open
    std::string s;
    while (std::getline(in, s)) {
        lineno++;
        if (!s.empty() && s.back() == '\r') s.pop_back();
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(glyphs_path + ":" + std::to_string(lineno) + ": " + why);
        };
        if (s.empty() || s[0] == ';' || (s.size() >= 2 && s[1] == '=') || s.rfind("size ", 0) == 0) continue;
        if (s[0] == '@') {
            if (row != GLYPH_H) fail("the glyph before has fewer than 7 rows");
            int x, y, used = 0;
            if (sscanf(s.c_str() + 1, "%d %d %n", &x, &y, &used) != 2 || used == 0) fail("bad placement line");
            char ch = named_char(s.substr(1 + used));
            if (!ch) fail("a glyph is named by one character or 'space'");
            if (glyph_rows(ch)) fail(std::string("a second glyph for '") + ch + "'");
            if (glyph_count == MAX_GLYPHS) fail("more glyphs than characters");
            if (x != glyph_count * LETTER_ADVANCE || y != 0) fail("glyphs stand in one row, 6 px apart, in order");
            glyph_chars[glyph_count] = ch;
            row = 0;
            continue;
        }
        if (row == GLYPH_H) fail("pixel rows outside a glyph");
        if (s.size() != GLYPH_W || s.find_first_not_of("#.") != std::string::npos)
            fail("a glyph row is 5 pixels of '#' and '.'");
        memcpy(glyph_ink[glyph_count][row], s.c_str(), GLYPH_W + 1);
        glyph_row_list[glyph_count][row] = glyph_ink[glyph_count][row];
        if (++row == GLYPH_H) glyph_chars[++glyph_count] = 0;
    }
    if (row != GLYPH_H) throw std::runtime_error(glyphs_path + ": the last glyph has fewer than 7 rows");
}

const char* const* glyph_rows(char ch) {
    for (int i = 0; i < glyph_count; i++)
        if (glyph_chars[i] == ch) return glyph_row_list[i];
    return nullptr;
}
