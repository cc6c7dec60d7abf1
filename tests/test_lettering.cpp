// test_lettering.cpp -- the small pixel font every picture letters with: complete, legible at 1x, no look-alikes.
#include "tools/lettering.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

std::string ink_of(char ch)
{
    std::string ink;
    const char* const* rows = glyph_rows(ch);
    for (int y = 0; y < GLYPH_H; y++) ink += rows[y];
    return ink;
}

int pixels_apart(char a, char b)
{
    std::string p = ink_of(a), q = ink_of(b);
    int n = 0;
    for (size_t i = 0; i < p.size(); i++) n += p[i] != q[i];
    return n;
}

bool letter_or_digit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

TEST(Lettering, HasEveryCapitalDigitAndSignThePicturesUse)
{
    std::string wanted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !?.,-:'&/()";
    for (char c : wanted) EXPECT_NE(glyph_rows(c), nullptr) << "no glyph for '" << c << "'";
    EXPECT_EQ(glyph_rows('a'), nullptr); // small letters are not drawn: callers must not get a stand-in
}

TEST(Lettering, EveryGlyphFitsItsCellWithOnePixelStrokes)
{
    for (const char* p = LETTERING_CHARS; *p; p++) {
        SCOPED_TRACE(std::string("glyph '") + *p + "'");
        const char* const* rows = glyph_rows(*p);
        for (int y = 0; y < GLYPH_H; y++) {
            ASSERT_EQ(std::strlen(rows[y]), size_t(GLYPH_W));
            for (int x = 0; x < GLYPH_W; x++) ASSERT_TRUE(rows[y][x] == '#' || rows[y][x] == '.');
        }
        if (*p != ' ') {
            EXPECT_NE(ink_of(*p).find('#'), std::string::npos) << "empty";
        }
        // a solid 2 x 2 block fills the gap between strokes at 1x, as a blob "M" reads "H"
        for (int y = 0; y + 1 < GLYPH_H; y++)
            for (int x = 0; x + 1 < GLYPH_W; x++) {
                bool blob = rows[y][x] == '#' && rows[y][x + 1] == '#' && rows[y + 1][x] == '#' && rows[y + 1][x + 1] == '#';
                EXPECT_FALSE(blob) << "a blob at " << x << "," << y;
            }
    }
}

TEST(Lettering, NoTwoGlyphsLookAlike)
{
    for (const char* a = LETTERING_CHARS; *a; a++)
        for (const char* b = a + 1; *b; b++) {
            // letters and digits differ in two pixels at least, so one stray pixel never turns O into D
            int least = letter_or_digit(*a) && letter_or_digit(*b) ? 2 : 1;
            EXPECT_GE(pixels_apart(*a, *b), least) << "'" << *a << "' and '" << *b << "'";
        }
}

} // namespace
