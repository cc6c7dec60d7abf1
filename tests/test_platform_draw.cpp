// test_platform_draw.cpp -- pixel checks of the software drawing: colours, blend, boxes, lines, clip, images, text.
#include "platform_fixture.h"
#include "tools/draw/lettering.h"
#include <climits>
#include <set>
#include <utility>

namespace {

// In RGB565, white is all bits set and pure red is the top five bits.
const uint16_t WHITE = 0xFFFF;
const uint16_t RED = 0xF800;

TEST(PfColor, IsTheRgb565Value)
{
    // Each channel is clamped to 0..255, then its top 5, 6 and 5 bits are kept: (47, 45, 38) gives
    // 47 >> 3 = 5, 45 >> 2 = 11, 38 >> 3 = 4, and (300, -5, 7) clamps to (255, 0, 7), of which 7
    // >> 3 = 0 in blue.
    struct Case { int r, g, b; unsigned want; } cases[] = {
        {0, 0, 0, 0x0000},       {255, 255, 255, 0xFFFF}, {255, 0, 0, 0xF800},
        {0, 255, 0, 0x07E0},     {0, 0, 255, 0x001F},     {47, 45, 38, (5u << 11) | (11u << 5) | 4u},
        {300, -5, 7, 0xF800},    // out of range clamps
    };
    for (const Case& c : cases) EXPECT_EQ(pf_color(c.r, c.g, c.b), c.want) << c.r << "," << c.g << "," << c.b;
}

using Draw = PlatformTest;

TEST_F(Draw, FilledBoxLeavesRightAndBottomEdgesOut)
{
    fill(0);
    // The corners are half-open: (10, 20)-(13, 22) fills x 10..12 and y 20..21, which is 3 x 2 = 6
    // pixels.
    pf_draw_box(10, 20, 13, 22, WHITE, true);
    EXPECT_EQ(count_not(0), 3 * 2);
    EXPECT_EQ(px(10, 20), WHITE);
    EXPECT_EQ(px(12, 21), WHITE);
    EXPECT_EQ(px(13, 21), 0);
    EXPECT_EQ(px(12, 22), 0);
    EXPECT_EQ(px(9, 20), 0);
}

TEST_F(Draw, OutlineBoxesOfEverySize)
{
    // The outline follows the same half-open box, so a 5 x 4 frame has 5 + 5 + 2 + 2 = 14 pixels;
    // boxes one pixel wide or two pixels each way are all edge, zero width draws nothing, and
    // reversed corners are put in order first.
    struct Case { int x1, y1, x2, y2, pixels; } cases[] = {
        {10, 10, 15, 14, 14}, // 5 x 4 frame
        {10, 10, 11, 14, 4},  // one column
        {10, 10, 15, 11, 5},  // one row
        {10, 10, 12, 12, 4},  // 2 x 2, all edge
        {10, 10, 10, 14, 0},  // no width
        {15, 14, 10, 10, 14}, // corners given the other way round
    };
    for (const Case& c : cases) {
        fill(0);
        pf_draw_box(c.x1, c.y1, c.x2, c.y2, WHITE, false);
        EXPECT_EQ(count_not(0), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
    fill(0);
    pf_draw_box(10, 10, 15, 14, WHITE, false);
    EXPECT_EQ(px(10, 10), WHITE);
    EXPECT_EQ(px(14, 13), WHITE);
    EXPECT_EQ(px(15, 13), 0);
    EXPECT_EQ(px(12, 12), 0); // inside stays empty
}

TEST_F(Draw, LinesDrawBothEndsAndOnePixelPerStep)
{
    struct Case { int x1, y1, x2, y2; } cases[] = {
        {5, 5, 5, 5}, {5, 5, 20, 5}, {20, 5, 5, 5}, {5, 5, 5, 30}, {0, 0, 3, 3}, {10, 10, 40, 17}, {40, 17, 10, 10},
        {7, 50, 2, 9},
    };
    for (const Case& c : cases) {
        fill(0);
        pf_draw_line(c.x1, c.y1, c.x2, c.y2, WHITE, 1);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2);
        EXPECT_EQ(px(c.x1, c.y1), WHITE);
        EXPECT_EQ(px(c.x2, c.y2), WHITE);
        // Both ends are included and each step along the longer axis sets exactly one pixel, e.g.
        // (10, 10)-(40, 17) sets 31 pixels; swapping the ends must give the same count.
        EXPECT_EQ(count_not(0), std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1);
    }
    fill(0);
    pf_draw_line(0, 0, 3, 3, WHITE, 1);
    for (int i = 0; i < 4; i++) EXPECT_EQ(px(i, i), WHITE);
}

TEST_F(Draw, ClipHoldsForEveryPrimitive)
{
    // The image and font are made only to be drawn against the clip; -1 from either means the
    // creation failed.
    int img = image("image/red.bmp", 30, 30, [](int, int) { return 0xFF0000u; });
    int font = pf_create_font("ＭＳ ゴシック", 16, 1);
    ASSERT_NE(img, -1);
    ASSERT_NE(font, -1);
    fill(0);
    pf_set_clip(100, 100, 110, 105);
    pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, WHITE, true);
    // The clip (100, 100)-(110, 105) is half-open, so a full-screen box fills 10 x 5 = 50 pixels.
    EXPECT_EQ(count_not(0), 10 * 5);
    // The draws that follow use extreme and far-off coordinates, so any overflow in clipping would
    // show up as a pixel outside the rectangle; the ASSERT in the scan stops at the first one
    // found.
    pf_draw_box(INT_MIN, INT_MIN, INT_MAX, INT_MAX, RED, true);
    pf_draw_box(INT_MIN, INT_MIN, INT_MAX, INT_MAX, RED, false);
    pf_draw_image(95, 95, img, false);
    pf_draw_image(INT_MAX - 5, INT_MIN + 5, img, true);
    pf_draw_line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, WHITE, 1);
    pf_draw_line(0, 102, 319, 102, WHITE, 3);
    pf_draw_text(90, 95, "ポロンチカ WWW", WHITE, font);
    pf_draw_text(INT_MAX - 3, INT_MAX - 3, "WW", WHITE, font);
    for (int y = 0; y < PF_SCREEN_H; y++)
        for (int x = 0; x < PF_SCREEN_W; x++)
            if (x < 100 || x >= 110 || y < 100 || y >= 105) {
                ASSERT_EQ(px(x, y), 0) << x << "," << y;
            }

    // A clip larger than the screen is held to it, so a box covering the whole screen turns every
    // pixel white.
    pf_set_clip(-50, -50, 5000, 5000); // held to the screen
    pf_draw_box(-10, -10, 400, 400, WHITE, true);
    EXPECT_EQ(count_not(WHITE), 0);
}

// Thousands of draws at random places, sizes and blends, many far off the screen: nothing
// outside the clip rectangle changes (sanitizer builds also catch any write out of the buffer).
TEST_F(Draw, RandomDrawingNeverLeavesTheClip)
{
    // Pixels where x * y is a multiple of 3 are black, so keyed draws leave holes.
    int img = image("image/n.bmp", 37, 23, [](int x, int y) { return (x * y) % 3 ? 0x80FF40u : 0u; });
    int font = pf_create_font("ＭＳ ゴシック", 12, 1);
    // The fixed seed makes every round the same on each run; rnd takes the top bits of a 64-bit
    // linear congruential step, and the int64_t width keeps hi - lo + 1 from overflowing for
    // ranges of about 4e9.
    uint64_t seed = 12345;
    auto rnd = [&](int lo, int hi) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return lo + int((seed >> 33) % uint64_t(int64_t(hi) - lo + 1));
    };
    // Coordinates mix values near the screen, far away, within 50 of INT_MIN or INT_MAX, and up to
    // two billion either way, to stress the clipping arithmetic.
    auto coord = [&] {
        switch (rnd(0, 3)) {
        case 0: return rnd(-40, 360);
        case 1: return rnd(-100000, 100000);
        case 2: return rnd(0, 1) ? INT_MAX - rnd(0, 50) : INT_MIN + rnd(0, 50);
        default: return rnd(-2000000000, 2000000000);
        }
    };
    for (int round = 0; round < 40; round++) {
        fill(0);
        // x1 and y1 are never past x2 and y2, and they may be equal, which gives an empty clip.
        int cx1 = rnd(0, 160), cy1 = rnd(0, 120), cx2 = rnd(160, 320), cy2 = rnd(120, 240);
        pf_set_clip(cx1, cy1, cx2, cy2);
        for (int i = 0; i < 50; i++) {
            // Blend mode and alpha change before each draw, so every primitive gets both blended
            // and plain writes.
            pf_set_blend(rnd(0, 1) ? PF_BLEND_ALPHA : PF_BLEND_NONE, rnd(0, 255));
            switch (rnd(0, 4)) {
            case 0: pf_draw_box(coord(), coord(), coord(), coord(), WHITE, rnd(0, 1)); break;
            case 1: pf_draw_line(coord(), coord(), coord(), coord(), WHITE, rnd(1, 4)); break;
            case 2: pf_draw_image(coord(), coord(), img, rnd(0, 1)); break;
            case 3: pf_draw_text(coord(), coord(), "ポロンチカ 123", WHITE, font); break;
            default: pf_draw_line(rnd(-50, 370), rnd(-50, 290), rnd(-50, 370), rnd(-50, 290), WHITE, 1); break;
            }
        }
        // Each round began from an all-zero buffer, so any nonzero pixel outside the half-open
        // clip was written by a draw.
        for (int y = 0; y < PF_SCREEN_H; y++)
            for (int x = 0; x < PF_SCREEN_W; x++)
                if (x < cx1 || x >= cx2 || y < cy1 || y >= cy2) {
                    ASSERT_EQ(px(x, y), 0) << "round " << round << " at " << x << "," << y;
                }
    }
}

TEST_F(Draw, LinesFromFarOutsideCrossTheScreenExactly)
{
    fill(0);
    // Only the 320 on-screen pixels of row 120 are set, and no others.
    pf_draw_line(-100000, 120, 100000, 120, WHITE, 1);
    EXPECT_EQ(count_not(0), PF_SCREEN_W);
    for (int x = 0; x < PF_SCREEN_W; x++) EXPECT_EQ(px(x, 120), WHITE);
    fill(0);
    // The line y = x leaves the screen through its bottom row, so it sets one pixel per row and
    // ends at (239, 239).
    pf_draw_line(-100, -100, 400, 400, WHITE, 1);
    EXPECT_EQ(count_not(0), PF_SCREEN_H);
    EXPECT_EQ(px(239, 239), WHITE);
}

TEST_F(Draw, AlphaBlendsEachChannel)
{
    // Per channel the result is dst plus the difference scaled by alpha / 255 and truncated toward
    // zero, as the worked cases show.
    struct Case { uint16_t dst, src; int alpha; uint16_t want; } cases[] = {
        {0x0000, 0xFFFF, 0, 0x0000},
        {0x0000, 0xFFFF, 255, 0xFFFF},
        {0x0000, 0xFFFF, 128, uint16_t(15 << 11 | 31 << 5 | 15)}, // 31*128/255 = 15, 63*128/255 = 31
        {0xFFFF, 0x0000, 128, uint16_t(16 << 11 | 32 << 5 | 16)}, // 31 - 15 = 16, 63 - 31 = 32
        {0xF800, 0x001F, 51, uint16_t(25 << 11 | 6)},              // 31 - 6 = 25 red, 0 + 6 = 6 blue
    };
    for (const Case& c : cases) {
        fill(c.dst);
        pf_set_blend(PF_BLEND_ALPHA, c.alpha);
        pf_draw_box(0, 0, 1, 1, c.src, true);
        EXPECT_EQ(px(0, 0), c.want) << "alpha " << c.alpha;
        // The 1 x 1 box changes only (0, 0), so the pixel to its right keeps the fill colour.
        EXPECT_EQ(px(1, 0), c.dst);
    }
    pf_set_blend(PF_BLEND_NONE, 17); // "none" copies whatever the parameter
    pf_draw_box(0, 0, 1, 1, RED, true);
    EXPECT_EQ(px(0, 0), RED);
}

TEST_F(Draw, ColourKeySkipsOnlyPureBlack)
{
    // black, nearly black, red, white
    const uint32_t cols[4] = {0x000000, 0x030102, 0xFF0000, 0xFFFFFF};
    int img = image("image/key.bmp", 4, 1, [&](int x, int) { return cols[x]; });
    ASSERT_NE(img, -1);
    fill(0x1234);
    pf_draw_image(10, 10, img, true);
    EXPECT_EQ(px(10, 10), 0x1234);
    EXPECT_NE(px(11, 10), 0x1234);
    // Plain 5-6-5 packing turns (3, 1, 2) into 0, so this expectation shows that the drawn pixel
    // is kept apart from the key colour.
    EXPECT_NE(px(11, 10), 0); // nearly black is drawn, and not as the key colour
    EXPECT_EQ(px(12, 10), RED);
    EXPECT_EQ(px(13, 10), WHITE);

    // Drawn without the key, the black pixel is written out as 0.
    pf_draw_image(10, 10, img, false);
    EXPECT_EQ(px(10, 10), 0);

    fill(0xFFFF);
    pf_set_blend(PF_BLEND_ALPHA, 128);
    pf_draw_image(10, 10, img, true);
    EXPECT_EQ(px(10, 10), 0xFFFF); // keyed pixel untouched by the blend
    // Red over white at alpha 128: red stays 31, green goes 63 - 31 = 32 and blue goes 31 - 15 =
    // 16.
    EXPECT_EQ(px(12, 10), uint16_t(31 << 11 | 32 << 5 | 16));
}

TEST_F(Draw, CutImagesOutliveTheirSheet)
{
    auto colour = [](int x, int y) { return uint32_t((x * 24) << 16 | (y * 40) << 8 | 0x80); };
    int sheet = image("image/sheet.bmp", 8, 4, colour);
    ASSERT_NE(sheet, -1);
    int w, h;
    pf_image_size(sheet, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(8, 4));
    // Pixel (x, y) of this 3 x 2 cut is pixel (x + 2, y + 1) of the sheet, which the loop below
    // checks after the sheet has been deleted.
    int cut = pf_cut_image(2, 1, 3, 2, sheet);
    // This cut starts at (6, 2) of the 8 x 4 sheet, so only its top-left 2 x 2 pixels lie on the
    // sheet, yet it still reports a 4 x 4 size.
    int edge = pf_cut_image(6, 2, 4, 4, sheet); // reaches past the sheet
    ASSERT_NE(cut, -1);
    ASSERT_NE(edge, -1);
    pf_delete_image(sheet);
    EXPECT_EQ(hl_live_images(), 2);

    fill(0x1111);
    pf_draw_image(50, 60, cut, false);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) {
            uint32_t c = colour(x + 2, y + 1);
            EXPECT_EQ(px(50 + x, 60 + y), pf_color(c >> 16, c >> 8 & 255, c & 255));
        }
    EXPECT_EQ(px(53, 60), 0x1111);
    EXPECT_EQ(px(50, 62), 0x1111);

    pf_image_size(edge, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(4, 4));
    pf_draw_image(100, 100, edge, true); // the part beyond the sheet is key black
    // (101, 101) comes from sheet pixel (7, 3), whose 0x80 blue makes it non-black; (102, 101) and
    // (101, 102) lie past the sheet, so they stay untouched under the key.
    EXPECT_NE(px(101, 101), 0x1111);
    EXPECT_EQ(px(102, 101), 0x1111);
    EXPECT_EQ(px(101, 102), 0x1111);

    EXPECT_EQ(pf_cut_image(0, 0, 2, 2, sheet), -1); // the sheet is gone
    // A cut of zero width is refused even from a live image.
    EXPECT_EQ(pf_cut_image(0, 0, 0, 2, cut), -1);
}

TEST_F(Draw, BadHandlesAndFilesNeverDraw)
{
    dir.write("image/text.bmp", "this is not a picture");
    // Only the first 60 bytes of a valid BMP are kept, so the header is there but the pixel data
    // is cut short.
    dir.write("image/short.bmp", bmp_bytes(4, 4, [](int, int) { return 0xFFFFFFu; }).substr(0, 60));
    EXPECT_EQ(pf_load_image("image/missing.bmp"), -1);
    EXPECT_EQ(pf_load_image("image/text.bmp"), -1);
    EXPECT_EQ(pf_load_image("image/short.bmp"), -1);
    EXPECT_EQ(pf_load_image(nullptr), -1);
    EXPECT_EQ(hl_live_images(), 0);

    int img = image("image/w.bmp", 4, 4, [](int, int) { return 0xFFFFFFu; });
    pf_delete_image(img);
    int other = image("image/r.bmp", 4, 4, [](int, int) { return 0xFF0000u; }); // takes the freed slot
    fill(0);
    // The stale handle img sits among the bad ones; deleting it must not remove other, which took
    // its slot, since other still draws red afterwards.
    for (int h : {-1, 0, 1, 4095, 4096, 123456789, INT_MAX, INT_MIN, img}) {
        pf_draw_image(0, 0, h, false);
        pf_delete_image(h);
        EXPECT_EQ(pf_cut_image(0, 0, 1, 1, h), -1);
        pf_draw_text(0, 0, "x", WHITE, h);
        pf_delete_font(h);
        pf_play_sound(h);
        pf_delete_sound(h);
    }
    EXPECT_EQ(count_not(0), 0);
    pf_draw_image(0, 0, other, false);
    EXPECT_EQ(px(0, 0), RED);
    int w = -1, hgt = -1;
    pf_image_size(img, &w, &hgt);
    // Only the sum is checked, so a dead handle must report sizes that add up to 0.
    EXPECT_EQ(w + hgt, 0);
}

TEST_F(Draw, HandleCountsAndShutdownFreesEverything)
{
    int a = image("image/a.bmp", 16, 16, [](int, int) { return 0x00FF00u; });
    image("image/b.bmp", 2, 2, [](int, int) { return 0x00FF00u; });
    pf_cut_image(0, 0, 8, 8, a);
    pf_create_font("ＭＳ ゴシック", 12, 1);
    dir.write("sound/s.wav", wav_bytes(50));
    pf_load_sound("sound/s.wav");
    // Three images: a, b and the cut of a; the font and the sound are counted apart.
    EXPECT_EQ(hl_live_images(), 3);
    EXPECT_EQ(hl_live_fonts(), 1);
    EXPECT_EQ(hl_live_sounds(), 1);
    pf_delete_all_images();
    EXPECT_EQ(hl_live_images(), 0);

    a = image("image/a.bmp", 16, 16, [](int, int) { return 0x00FF00u; });
    pf_shutdown();
    EXPECT_EQ(hl_live_images() + hl_live_fonts() + hl_live_sounds(), 0);
    // After pf_shutdown the platform is started again, and the test needs that to succeed before
    // anything more is drawn.
    ASSERT_EQ(pf_init(), 0);
    int again = image("image/b.bmp", 2, 2, [](int, int) { return 0xFF0000u; });
    // The stale handle a must not come back to life: it is not handed out again and draws nothing.
    EXPECT_NE(again, a); // the old handle stays dead
    fill(0);
    pf_draw_image(0, 0, a, false);
    EXPECT_EQ(px(0, 0), 0);
}

TEST_F(Draw, TextIsDrawnOnlyInItsColour)
{
    int font = pf_create_font("ＭＳ ゴシック", 16, 1);
    // The only difference from font is the third argument, 12 rather than 1, which must draw more
    // ink.
    int bold = pf_create_font("ＭＳ ゴシック", 16, 12);
    ASSERT_NE(font, -1);
    ASSERT_NE(bold, -1);
    const uint16_t bg = 0x4208, ink = pf_color(220, 211, 186);
    for (const char* text : {"SCORE 012345", "ポロンチカ", "VS地球"}) {
        SCOPED_TRACE(text);
        fill(bg);
        pf_draw_text(20, 30, text, ink, font);
        std::set<uint16_t> seen;
        int left = PF_SCREEN_W, right = -1, top = PF_SCREEN_H, bottom = -1;
        for (int y = 0; y < PF_SCREEN_H; y++)
            for (int x = 0; x < PF_SCREEN_W; x++) {
                seen.insert(px(x, y));
                if (px(x, y) == ink) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        // Only the background and the ink colour appear, so glyph edges are not blended into the
        // background.
        EXPECT_EQ(seen, (std::set<uint16_t>{bg, ink}));
        EXPECT_GE(left, 20);
        EXPECT_GE(top, 30);
        EXPECT_LT(bottom, 30 + 20);
        EXPECT_GT(right - left, 30);
        int thin = count_not(bg);
        fill(bg);
        pf_draw_text(20, 30, text, ink, bold);
        EXPECT_GT(count_not(bg), thin) << "bold draws more ink";
    }
    // Drawn again from the cache, the same pixels.
    fill(bg);
    pf_draw_text(20, 30, "ポロンチカ", ink, font);
    // A copy of the whole draw buffer after the first draw, to compare with the second draw of the
    // same text.
    std::vector<uint16_t> first(hl_draw_buffer(), hl_draw_buffer() + PF_SCREEN_W * PF_SCREEN_H);
    fill(bg);
    pf_draw_text(20, 30, "ポロンチカ", ink, font);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), hl_draw_buffer()));
    // Malformed UTF-8 and an empty string are harmless.
    pf_draw_text(0, 0, "\xE3\x83", ink, font);
    pf_draw_text(0, 0, "\xFF\xC0 A", ink, font);
    pf_draw_text(0, 0, "", ink, font);
}

// Small text letters its capitals with our pixel font, whose M is not a W; bigger text keeps the face's.
TEST_F(Draw, SmallTextLettersCapitalsWithThePixelFont)
{
    // The glyphs file must be loaded before glyph_rows can return rows for the letters checked
    // below.
    load_lettering(TEST_SOURCE_DIR "/assets/image/glyphs.txt");
    int small = pf_create_font("ＭＳ ゴシック", 12, 1);
    int big = pf_create_font("ＭＳ ゴシック", 16, 1);
    ASSERT_NE(small, -1);
    const uint16_t bg = 0x0000, ink = 0xFFFF;
    const char* const word = "NORMAL TRIAL VW";
    fill(bg);
    pf_draw_text(20, 30, word, ink, small);
    // The top row of the lettering is the first row, from y 30 down, that holds any ink.
    int top = -1;
    for (int y = 30; y < 50 && top < 0; y++)
        for (int x = 20; x < 120; x++)
            if (px(x, y) == ink) top = y;
    ASSERT_GE(top, 30);
    for (int i = 0; word[i]; i++) {
        // Each character, the space included, must have glyph rows.
        const char* const* rows = glyph_rows(word[i]);
        ASSERT_NE(rows, nullptr);
        for (int y = 0; y < GLYPH_H; y++)
            for (int x = 0; x < LETTER_ADVANCE; x++) {
                // Each letter takes LETTER_ADVANCE columns starting at 20 + LETTER_ADVANCE * i;
                // columns past GLYPH_W, and cells without '#', must stay background.
                bool want = x < GLYPH_W && rows[y][x] == '#';
                EXPECT_EQ(px(20 + LETTER_ADVANCE * i + x, top + y) == ink, want)
                    << "'" << word[i] << "' at " << x << "," << y;
            }
    }
    // below the letters nothing is drawn (the glyphs sit on the face's line)
    for (int x = 20; x < 120; x++) EXPECT_EQ(px(x, top + GLYPH_H), bg);
    fill(bg);
    pf_draw_text(20, 30, "NORMAL", ink, big);
    int ink_big = count_not(bg);
    fill(bg);
    pf_draw_text(20, 30, "NORMAL", ink, small);
    // At size 16 the ink count differs from the pixel-font version, so the face's own capitals are
    // used there.
    EXPECT_NE(ink_big, count_not(bg)) << "16 px text is the face's own";
    fill(bg);
    pf_draw_text(20, 30, "bit", ink, small);
    EXPECT_GT(count_not(bg), 0) << "small letters the pixel font lacks come from the face";
}

} // namespace
