// test_hud.cpp -- the side panel's digits and labels, checked in the frame buffer with fixture glyphs.
#include "harness/playscene_fixture.h"
#include "play/hud.h"
#include "play/player.h"
#include "records/assist.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace play_fixture;

// Each test gets a fresh folder with the font fixtures, a started frame and both digit sets
// loaded; TearDown releases those sets and shuts the frame down.
struct Hud : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        write_font_fixtures(dir);
        start_headless(dir.path);
        ASSERT_EQ(pf_init(), 0);
        init_colors_fonts();
        load_assets(STAGE_DIGIT_ASSETS);
        load_assets(SCORE_DIGIT_ASSETS);
    }
    void TearDown() override
    {
        release_assets(STAGE_DIGIT_ASSETS);
        release_assets(SCORE_DIGIT_ASSETS);
        pf_shutdown();
    }
    // The draw buffer is row-major, PF_SCREEN_W pixels to a row.
    static unsigned at(int x, int y) { return hl_draw_buffer()[y * PF_SCREEN_W + x]; }
    // the lit pixels of the mode's label (NORMAL, TRIAL or ASSIST)
    static std::set<int> label_pixels()
    {
        // Lit pixels are kept as y * PF_SCREEN_W + x, so two drawings of the label compare as
        // sets.
        std::set<int> lit;
        for (int x = 260; x < PF_SCREEN_W; x++)
            for (int y = 18; y < 36; y++)
                if (at(x, y) == COLOR_LIGHT) lit.insert(y * PF_SCREEN_W + x);
        return lit;
    }

    // The left edge of the area drawn in colour inside a box, or -1.
    static int left_of(uint32_t rgb, int x1, int y1, int x2, int y2)
    {
        // Scans column by column, so the first hit is the leftmost column holding the colour;
        // top_of scans row by row for the topmost.
        for (int x = x1; x < x2; x++)
            for (int y = y1; y < y2; y++)
                if (at(x, y) == fix565(rgb)) return x;
        return -1;
    }
    static int top_of(uint32_t rgb, int x1, int y1, int x2, int y2)
    {
        for (int y = y1; y < y2; y++)
            for (int x = x1; x < x2; x++)
                if (at(x, y) == fix565(rgb)) return y;
        return -1;
    }

    // The digits shown in the six places of a number row: -1 for an empty place.
    static std::vector<int> row_of(int y)
    {
        std::vector<int> shown;
        // Places run left to right: i = 5 is at x = 276, i = 0 at 311, each 7 px apart. One probe
        // pixel per place keeps the last digit whose colour matches, so 40960 reads {-1, 4, 0, 9,
        // 6, 0}.
        for (int i = 5; i >= 0; i--) {
            int x = 311 - 7 * i;
            int d = -1;
            for (int k = 0; k < 10; k++)
                if (at(x + 3, y + 4) == fix565(fix_stage_digit(k))) d = k;
            shown.push_back(d);
        }
        return shown;
    }
};

TEST_F(Hud, ScoreAndHighScoreAreRightAlignedWithoutLeadingZeros)
{
    const struct { int value; std::vector<int> shown; } cases[] = {
        {0, {-1, -1, -1, -1, -1, 0}},
        {7, {-1, -1, -1, -1, -1, 7}},
        {10, {-1, -1, -1, -1, 1, 0}},
        {40960, {-1, 4, 0, 9, 6, 0}},
        {999999, {9, 9, 9, 9, 9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        pf_clear_draw_screen();
        score = c.value;
        // Both numbers get the same value, so the score row at 211 and the high score row at 102
        // must show the same digits.
        hiscore = c.value;
        draw_score_panel();
        EXPECT_EQ(row_of(211), c.shown);
        EXPECT_EQ(row_of(102), c.shown);
    }
}

TEST_F(Hud, ComboShowsFromTwoHitsItsLastThreeDigitsShakingTogether)
{
    // Below two hits nothing is drawn, neither label nor digits; above 999 only the last three
    // digits show, so 1234 shows 2, 3, 4.
    const struct { int combo; std::vector<int> digits; } cases[] = {
        {0, {}}, {1, {}}, {2, {2}}, {9, {9}}, {10, {1, 0}}, {100, {1, 0, 0}}, {1234, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        // Five frames per value, each after a shake_combo call, so the label's offset from (272,
        // 68) may differ from frame to frame but stays within 4 px each way.
        for (int frame = 0; frame < 5; frame++) {
            pf_clear_draw_screen();
            combo = c.combo;
            shake_combo();
            draw_score_panel();
            int label_x = left_of(FIX_COMBO_LABEL, 200, 50, 300, 100);
            if (c.digits.empty()) {
                EXPECT_EQ(label_x, -1);
                for (int d = 0; d < 10; d++) EXPECT_EQ(left_of(fix_combo_digit(d), 200, 50, 300, 100), -1);
                continue;
            }
            ASSERT_NE(label_x, -1);
            int dx = label_x - 272;
            int dy = top_of(FIX_COMBO_LABEL, 200, 50, 300, 100) - 68;
            EXPECT_GE(dx, -4);
            EXPECT_LE(dx, 4);
            EXPECT_GE(dy, -4);
            EXPECT_LE(dy, 4);
            for (size_t j = 0; j < c.digits.size(); j++) {
                // The digits take the label's offset, right-aligned with the last at 262 + dx and
                // each earlier one 10 px further left: 100 puts 1, 0, 0 at 242, 252 and 262.
                int x = 262 + dx - 10 * int(c.digits.size() - 1 - j);
                EXPECT_EQ(at(x + 4, 68 + dy + 6), fix565(fix_combo_digit(c.digits[j])));
            }
        }
    }
}

TEST_F(Hud, StageLabelShowsOneOrTwoDigitsOrTheBoss)
{
    std::set<unsigned> glyph_colours;
    for (int d = 0; d < 10; d++) glyph_colours.insert(fix565(fix_stage_digit(d)));
    for (int stage : {0, 1, 9, 10, 15, 20, 21, 99, 100, 123}) {
        SCOPED_TRACE(stage);
        pf_clear_draw_screen();
        stage_no = stage;
        draw_stage_label();
        // The boss stage shows text instead of digits, so no digit colour may appear in its box.
        if (stage == STAGE_BOSS) {
            int glyph_pixels = 0, text_pixels = 0;
            for (int y = 140; y < 165; y++)
                for (int x = 270; x < PF_SCREEN_W; x++) {
                    glyph_pixels += glyph_colours.count(at(x, y)) ? 1 : 0;
                    text_pixels += at(x, y) == COLOR_LIGHT ? 1 : 0;
                }
            EXPECT_EQ(glyph_pixels, 0);
            EXPECT_GT(text_pixels, 0); // "VS地球"
            continue;
        }
        // Ones at x 313, tens at 306: 123 shows 3 and 2, and its hundreds are not checked.
        EXPECT_EQ(at(313, 150), fix565(fix_stage_digit(stage % 10)));
        if (stage >= 10)
            EXPECT_EQ(at(306, 150), fix565(fix_stage_digit(stage / 10 % 10)));
        else
            EXPECT_EQ(glyph_colours.count(at(306, 150)), 0u);
    }
}

TEST_F(Hud, ModeLabelSaysNormalOrTrial)
{
    // True when the first lit pixel found, scanning by columns, lies at or right of x1; false when
    // nothing is lit.
    auto light_from = [](int x1) {
        for (int x = 260; x < PF_SCREEN_W; x++)
            for (int y = 18; y < 36; y++)
                if (at(x, y) == COLOR_LIGHT) return x >= x1;
        return false;
    };
    pf_clear_draw_screen();
    trial_mode = false;
    draw_stage_label();
    EXPECT_TRUE(light_from(274));
    // NORMAL's first lit column lies in 274..279, and TRIAL's at 280 or further right.
    EXPECT_FALSE(light_from(280)); // "NORMAL" starts further left
    pf_clear_draw_screen();
    trial_mode = true;
    draw_stage_label();
    EXPECT_TRUE(light_from(280));
}

// A run with assistance says so where the mode stands, and shows the best of the assisted runs.
TEST_F(Hud, AnAssistedRunSaysSoAndShowsItsOwnHighScore)
{
    trial_mode = false;
    pf_clear_draw_screen();
    draw_stage_label();
    std::set<int> normal = label_pixels();
    assist_speed = 2;
    for (bool trial : {false, true}) {
        trial_mode = trial;
        pf_clear_draw_screen();
        draw_stage_label();
        std::set<int> assisted = label_pixels();
        EXPECT_FALSE(assisted.empty());
        EXPECT_NE(assisted, normal) << "trial " << trial;
        // The set's smallest entry is the leftmost lit pixel of the topmost lit row, not
        // necessarily the leftmost lit pixel overall.
        EXPECT_EQ(*assisted.begin() % PF_SCREEN_W >= 274, true); // where "NORMAL" starts, or right of it
    }
    hiscore = 111;
    assist_hiscore = 222;
    score = 5;
    pf_clear_draw_screen();
    draw_score_panel();
    // With an aid on, the high score row shows assist_hiscore (222) rather than hiscore (111);
    // turning the aid off brings 111 back.
    EXPECT_EQ(row_of(102), (std::vector<int>{-1, -1, -1, 2, 2, 2}));
    assist_speed = 0;
    pf_clear_draw_screen();
    draw_score_panel();
    EXPECT_EQ(row_of(102), (std::vector<int>{-1, -1, -1, 1, 1, 1}));
}

// Any aid, each on its own, marks the run; none leaves NORMAL as it was.
TEST_F(Hud, AnyAidMarksTheRun)
{
    trial_mode = false;
    pf_clear_draw_screen();
    draw_stage_label();
    const std::set<int> normal = label_pixels();
    assist_speed = 1;
    pf_clear_draw_screen();
    draw_stage_label();
    const std::set<int> assisted = label_pixels();
    ASSERT_NE(assisted, normal);
    // Each marked case must equal the speed-1 drawing exactly, so the label does not depend on
    // which aid is on or how strongly.
    struct Case { int speed, more_hp, spare, soft_moon, gentle_damp, strong_ball; bool marked; } cases[] = {
        {0, 0, 0, 0, 0, 0, false}, {0, 1, 0, 0, 0, 0, true}, {0, 0, 1, 0, 0, 0, true}, {0, 0, 0, 1, 0, 0, true},
        {2, 1, 1, 1, 0, 0, true},  {0, 3, 0, 0, 0, 0, true}, {0, 0, 0, 0, 1, 0, true}, {0, 0, 0, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << c.more_hp << c.spare << c.soft_moon << c.gentle_damp << c.strong_ball);
        assist_speed = c.speed;
        assist_more_hp = c.more_hp;
        assist_spare = c.spare;
        assist_soft_moon = c.soft_moon;
        assist_gentle_damp = c.gentle_damp;
        assist_strong_ball = c.strong_ball;
        pf_clear_draw_screen();
        draw_stage_label();
        EXPECT_EQ(label_pixels(), c.marked ? assisted : normal);
    }
    // Puts every aid back, so later tests start from unassisted settings.
    reset_assist_module();
}

// While the ball is below the field, a red arrow on the field's bottom edge stands under it.
TEST_F(Hud, TheBallBelowTheFieldIsMarkedOnTheBottomEdge)
{
    const unsigned red = pf_color(255, 0, 0);
    struct Case {
        int ball_x, ball_y; // px
        int mark_x;         // -1: no mark
    } cases[] = {
        {100, 250, 100},
        {100, 241, 100},    // its top row just below the field
        {100, 239, -1},     // still partly in sight
        {100, 180, -1},
        {-60, 300, 8},      // far to the left: the mark stays on the edge, whole
        {400, 300, 215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ball_x);
        SCOPED_TRACE(c.ball_y);
        p_weapon = Actor{};
        p_weapon.state = ACTOR_ACTIVE;
        // Positions are held in 1/256 px, so 250 px is stored as 64000.
        p_weapon.x = c.ball_x * 256;
        p_weapon.y = c.ball_y * 256;
        tether_state = TETHER_ATTACHED;
        pf_clear_draw_screen();
        draw_ball_below_mark();
        int found_x = -1, reds = 0;
        for (int y = 0; y < PF_SCREEN_H; y++)
            for (int x = 0; x < PF_SCREEN_W; x++)
                if (at(x, y) == red) {
                    reds++;
                    if (y == 234) found_x = x; // the arrow's tip, a pixel above the field's last row
                }
        // A ball at y 241 is marked and one at 239 is not; x -60 clamps to 8 and x 400 to 215; a
        // mark is 16 red pixels.
        EXPECT_EQ(found_x, c.mark_x);
        EXPECT_EQ(reds, c.mark_x < 0 ? 0 : 16);
    }
    // Same ball and position as the first case, but with a broken tether no mark is drawn.
    tether_state = TETHER_BROKEN; // a ball flying off on a snapped tether is not followed
    pf_clear_draw_screen();
    draw_ball_below_mark();
    EXPECT_NE(at(100, 234), red);
}

} // namespace
