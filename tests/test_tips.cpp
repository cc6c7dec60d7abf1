// test_tips.cpp -- the stage intro's tip: every stage has one that fits the field, drawn under the count-down
// and given to the platform as text (the page shows it beside the picture) until the title takes it back.
#include "harness/playscene_fixture.h"
#include "frame/layout.h"
#include "platform/headless.h"
#include "scenes/tips.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>

namespace {

using namespace play_fixture;

constexpr int LETTER_W = 6; // the small text's Latin letters are half a 12 px cell wide

TEST(StageTips, EveryStageHasLinesThatFitTheField)
{
    std::set<std::string> firsts;
    for (int stage : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 99}) {
        SCOPED_TRACE(stage);
        const StageTip& tip = stage_tip(stage);
        ASSERT_NE(tip.line[0], nullptr);
        for (int i = 0; i < TIP_LINES && tip.line[i]; i++) {
            const char* line = tip.line[i];
            for (const char* p = line; *p; p++) EXPECT_TRUE(*p >= ' ' && *p <= '~') << line; // half-width letters only
            EXPECT_LE(int(std::strlen(line)) * LETTER_W + 1, FIELD_HOLE.w) << line; // the shadow's pixel included
        }
        for (int i = 1; i < TIP_LINES; i++)
            if (!tip.line[i - 1]) {
                EXPECT_EQ(tip.line[i], nullptr); // no gap between lines
            }
        firsts.insert(tip.line[0]);
    }
    EXPECT_EQ(firsts.size(), 23u); // a tip of its own for every stage
}

// Late in the count-down the tip stands below the bouncing count, inside the field; the bottom of
// the field stays the shutter's.
TEST(StageTips, TheIntroDrawsItBelowTheCount)
{
    for (int stage : {1, 21}) {
        SCOPED_TRACE(stage);
        TempDir dir;
        write_play_fixtures(dir);
        dir.write("save.dat", std::to_string(stage));
        SceneProbe probe;
        probe.stop_at_play = true;
        int lit_in_band = -1, lit_below = -1;
        probe.before_intro = [&](int call) {
            if (call != 150) return;
            lit_in_band = lit_below = 0;
            for (int y = 150; y < 215; y++)
                for (int x = FIELD_HOLE.x; x < FIELD_HOLE.x + FIELD_HOLE.w; x++)
                    lit_in_band += shown_pixel(x, y) == COLOR_LIGHT;
            for (int y = 215; y < 236; y++)
                for (int x = FIELD_HOLE.x; x < FIELD_HOLE.x + FIELD_HOLE.w; x++)
                    lit_below += shown_pixel(x, y) != fix565(FIX_SHUTTER);
        };
        run_from_intro(dir, probe, MODE_CONTINUE);
        EXPECT_GT(lit_in_band, 100);
        EXPECT_EQ(lit_below, 0);
    }
}

std::string tip_text(int stage)
{
    std::string text;
    for (int i = 0; i < TIP_LINES && stage_tip(stage).line[i]; i++) {
        if (i) text += '\n';
        text += stage_tip(stage).line[i];
    }
    return text;
}

// From its first frame the intro gives the platform the tip of the stage it starts, whichever way
// the stage was reached; a stage that follows another replaces the tip before it.
TEST(StageTips, TheIntroGivesThePlatformTheStartingStagesTip)
{
    struct Case {
        const char* how;
        int mode, save, before, starts;
    };
    for (const Case& c : {Case{"new game", MODE_NEW_GAME, 7, 7, 1}, Case{"continued", MODE_CONTINUE, 7, 3, 7},
                          Case{"after stage 4", MODE_NEXT_STAGE, 9, 4, 5}, Case{"after the last wall", MODE_NEXT_STAGE, 9, 20, STAGE_BOSS}}) {
        SCOPED_TRACE(c.how);
        TempDir dir;
        write_play_fixtures(dir);
        dir.write("save.dat", std::to_string(c.save));
        SceneProbe probe;
        probe.stop_at_play = true;
        std::string first, later;
        probe.before_intro = [&](int call) {
            if (call == 2) first = hl_tip();
            if (call == 150) later = hl_tip();
        };
        run_from_intro(dir, probe, c.mode, [&] {
            stage_no = c.before;
            pf_set_tip(tip_text(c.before).c_str()); // the stage before's, as its intro left it
        });
        EXPECT_EQ(first, tip_text(c.starts));
        EXPECT_EQ(later, first);
    }
}

// The title has no stage: it takes the tip back, and the platform shows its own help.
TEST(StageTips, TheTitleTakesTheTipBack)
{
    TempDir dir;
    write_play_fixtures(dir);
    std::string at_title = "unread";
    run_game(dir.path, 5, [&](int frame) {
        if (frame == 1) {
            pf_set_tip(tip_text(3).c_str());
            scene_no = SCENE_TITLE;
        }
        if (frame == 4) at_title = hl_tip();
    });
    EXPECT_EQ(at_title, "");
}

} // namespace
