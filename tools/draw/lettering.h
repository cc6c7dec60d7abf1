// lettering.h -- our one small pixel font: 5 x 7 glyphs for every capital, digit and sign the pictures use.
#pragma once
#include <string>

enum { GLYPH_W = 5, GLYPH_H = 7, LETTER_ADVANCE = GLYPH_W + 1 };

// Reads the glyphs from their pixel map (assets/image/glyphs.txt); throws, naming the line, on a fault.
void load_lettering(const std::string& glyphs_path);
// The seven rows of a glyph, '#' for ink and '.' for none; nullptr for a character the font lacks.
const char* const* glyph_rows(char ch);
// Every character the font has, in one string, in the order of the pixel map (empty before loading).
extern const char* const LETTERING_CHARS;
