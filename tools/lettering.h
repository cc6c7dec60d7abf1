// lettering.h -- our one small pixel font: 5 x 7 glyphs for every capital, digit and sign the pictures use.
#pragma once

enum { GLYPH_W = 5, GLYPH_H = 7, LETTER_ADVANCE = GLYPH_W + 1 };

// The seven rows of a glyph, '#' for ink and '.' for none; nullptr for a character the font lacks.
const char* const* glyph_rows(char ch);
// Every character the font has, in one string.
extern const char* const LETTERING_CHARS;
