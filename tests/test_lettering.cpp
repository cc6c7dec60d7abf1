// test_lettering.cpp -- the small pixel font every picture letters with: complete, legible at 1x, no look-alikes.
#include "tools/draw/lettering.h"
#include <gtest/gtest.h>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

const char* const GLYPHS = TEST_SOURCE_DIR "/assets/image/glyphs.txt";

class Lettering : public ::testing::Test {
protected:
    static void SetUpTestSuite() { load_lettering(GLYPHS); }
};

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

TEST_F(Lettering, HasEveryCapitalDigitAndSignThePicturesUse)
{
    std::string wanted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !?.,-:'&/()";
    for (char c : wanted) EXPECT_NE(glyph_rows(c), nullptr) << "no glyph for '" << c << "'";
    EXPECT_EQ(glyph_rows('a'), nullptr); // small letters are not drawn: callers must not get a stand-in
}

TEST_F(Lettering, EveryGlyphFitsItsCellWithOnePixelStrokes)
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

TEST_F(Lettering, NoTwoGlyphsLookAlike)
{
    for (const char* a = LETTERING_CHARS; *a; a++)
        for (const char* b = a + 1; *b; b++) {
            // letters and digits differ in two pixels at least, so one stray pixel never turns O into D
            int least = letter_or_digit(*a) && letter_or_digit(*b) ? 2 : 1;
            EXPECT_GE(pixels_apart(*a, *b), least) << "'" << *a << "' and '" << *b << "'";
        }
}

// The letters players misread ("NORWAL", "GAME OUER") stand well apart from the letters they were taken for:
// one or two pixels apart is enough for a test, not for an eye.
TEST_F(Lettering, MisreadLettersStandWellApart)
{
    constexpr int WELL_APART = 8;
    const char pairs[][2] = {{'M', 'W'}, {'M', 'V'}, {'W', 'V'}, {'V', 'U'}, {'V', 'Y'}};
    for (const auto& p : pairs)
        EXPECT_GE(pixels_apart(p[0], p[1]), WELL_APART) << "'" << p[0] << "' and '" << p[1] << "'";
}

// A fault in the glyph map stops the picture build with its line, instead of lettering with a wrong glyph.
TEST(LetteringSource, FaultsAreRefusedWithTheirLine)
{
    const std::string good = "#=220,211,186\n.=0,0,0\nsize 12 7\n@ 0 0 I\n.###.\n..#..\n..#..\n..#..\n..#..\n..#..\n.###.\n";
    const std::string good_l = "@ 6 0 L\n#....\n#....\n#....\n#....\n#....\n#....\n#####\n";
    struct Case { const char* what; std::string text; const char* line; };
    const Case cases[] = {
        {"a row of six pixels", good + "@ 6 0 L\n#.....\n", ":13:"},
        {"a colour other than ink and none", good + "@ 6 0 L\n#..t.\n", ":13:"},
        {"a glyph cut short", good + "@ 6 0 L\n#....\n@ 12 0 T\n", ":14:"},
        {"the last glyph cut short", good + "@ 6 0 L\n#....\n", "the last glyph"},
        {"the same character twice", good + "@ 6 0 I\n", ":12:"},
        {"a name of two characters", good + "@ 6 0 LL\n", ":12:"},
        {"a glyph without a name", good + "@ 6 0\n", ":12:"},
        {"a glyph out of its place", good + "@ 7 0 L\n", ":12:"},
        {"rows after a whole glyph", good + "#....\n", ":12:"},
    };
    const std::string path = std::string(TEST_BINARY_DIR) + "/lettering_fault.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path) << c.text;
        try {
            load_lettering(path);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
        }
    }
    std::ofstream(path) << good + good_l;
    load_lettering(path);
    EXPECT_STREQ(LETTERING_CHARS, "IL");
    const char* const* l = glyph_rows('L');
    EXPECT_TRUE(l && std::string(l[6]) == "#####");
    EXPECT_EQ(glyph_rows('A'), nullptr); // a reload forgets the glyphs of the map before
    load_lettering(GLYPHS);
}

} // namespace
