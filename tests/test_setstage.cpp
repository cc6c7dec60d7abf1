// test_setstage.cpp -- the stage intro through the real loop: stage choice, save.dat, carried hit points, the count-down.
#include "harness/playscene_fixture.h"
#include "shots.h"
#include "play/player.h"
#include "scenes/setstage.h"
#include <gtest/gtest.h>

namespace {

using namespace play_fixture;

struct IntroCase {
    const char* name;
    int mode;
    const char* save;      // save.dat before the run, nullptr for none
    int stage_before;
    bool trial_before;
    int stage_after;
    bool trial_after;
    const char* save_after; // nullptr: no save.dat afterwards
    bool damaged_message;
    bool carries_hp;        // the hero keeps his hit points and stock from the stage before
};

const IntroCase INTRO_CASES[] = {
    {"new game", MODE_NEW_GAME, "7", 5, true, 1, false, "7", false, false},
    {"continue without save.dat", MODE_CONTINUE, nullptr, 0, false, 1, false, nullptr, false, false},
    {"continue from save.dat", MODE_CONTINUE, "7", 0, false, 7, false, "7", false, false},
    {"continue at the boss", MODE_CONTINUE, "21", 0, false, 21, false, "21", false, false},
    {"continue at 99", MODE_CONTINUE, "99", 0, false, 99, false, "99", false, false},
    {"continue from damaged save.dat", MODE_CONTINUE, "abc", 12, false, 1, false, "abc", true, false},
    {"TRIAL run", MODE_TRIAL, "7", 0, false, 1, true, "7", false, false},
    {"TRIAL run after a TRIAL", MODE_TRIAL, nullptr, 9, true, 1, true, nullptr, false, false},
    {"next stage", MODE_NEXT_STAGE, "4", 4, false, 5, false, "5", false, false},
    {"after stage 20", MODE_NEXT_STAGE, "20", 20, false, 21, false, "21", false, false},
    {"after stage 99", MODE_NEXT_STAGE, "99", 99, false, 21, false, "21", false, false},
    {"after stage 0", MODE_NEXT_STAGE, "0", 0, false, 1, false, "1", false, false},
    {"next TRIAL stage", MODE_NEXT_STAGE, "7", 4, true, 5, true, "7", false, true},
    {"next TRIAL stage without save.dat", MODE_NEXT_STAGE, nullptr, 4, true, 5, true, nullptr, false, true},
};

TEST(StageIntro, ChoosesTheStageByGameMode)
{
    for (const IntroCase& c : INTRO_CASES) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        write_play_fixtures(dir);
        if (c.save) dir.write("save.dat", c.save);
        SceneProbe probe;
        probe.stop_at_play = true;
        run_from_intro(dir, probe, c.mode, [&] {
            stage_no = c.stage_before;
            trial_mode = c.trial_before;
            player.hp = 7; // what the stage before left
            p_weapon.hp = 2;
        });
        EXPECT_EQ(probe.intro_calls, 190);
        EXPECT_EQ(stage_no, c.stage_after);
        EXPECT_EQ(trial_mode, c.trial_after);
        EXPECT_EQ(boss_stage, c.stage_after == STAGE_BOSS);
        EXPECT_EQ(game_mode, MODE_NEXT_STAGE);
        if (c.save_after)
            EXPECT_EQ(dir.read("save.dat"), c.save_after);
        else
            EXPECT_FALSE(dir.exists("save.dat"));
        EXPECT_EQ(hl_messages().size(), c.damaged_message ? 1u : 0u);
        EXPECT_EQ(player.hp, c.carries_hp ? 7 : 20);
        EXPECT_EQ(p_weapon.hp, c.carries_hp ? 2 : 3);
        EXPECT_EQ(player.state, ACTOR_ACTIVE);
        EXPECT_EQ(tether_state, TETHER_ATTACHED);
    }
}

TEST(StageIntro, CountsDownInThreeSoundsAnd190Frames)
{
    TempDir dir;
    write_play_fixtures(dir);
    SceneProbe probe;
    probe.stop_at_play = true;
    std::vector<int> sound_calls; // the intro frame in which each count-down sound was heard
    size_t heard = 0;
    probe.before_intro = [&](int call) {
        size_t now = size_t(times_played("countdown.wav"));
        if (now != heard) sound_calls.push_back(call - 1);
        heard = now;
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(probe.intro_calls, 190);
    EXPECT_EQ(times_played("countdown.wav"), 3);
    // the landings of cells 0, 3 and 6 are heard; that of cell 9 ends the count-down in silence
    EXPECT_EQ(sound_calls, (std::vector<int>{34, 86, 138}));
}

TEST(StageIntro, ShowsTheCountCellsFallingOnTheShutter)
{
    TempDir dir;
    write_play_fixtures(dir);
    SceneProbe probe;
    probe.stop_at_play = true;
    std::map<int, unsigned> at_landing_point; // intro frame -> pixel where a landed cell sits
    probe.before_intro = [&](int call) {
        if (call == 35 || call == 87 || call == 139) at_landing_point[call - 1] = shown_pixel(112, 120);
        if (call == 60) keep_shot("stage_intro");
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    // frame 33 (intro call 34 sees it) shows cell 1 resting at (112, 120); 85 cell 4; 137 cell 7
    EXPECT_EQ(at_landing_point[34], fix565(fix_count_cell(1)));
    EXPECT_EQ(at_landing_point[86], fix565(fix_count_cell(4)));
    EXPECT_EQ(at_landing_point[138], fix565(fix_count_cell(7)));
    EXPECT_EQ(shown_pixel(40, 225), fix565(FIX_SHUTTER)); // below the stage's tip, which stands under the count
}

TEST(StageIntro, NothingIsPlayedOrLeftWithSoundsOff)
{
    TempDir dir;
    write_play_fixtures(dir, "0,0,0,2,1");
    SceneProbe probe;
    probe.stop_at_play = true;
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(probe.intro_calls, 190);
    EXPECT_TRUE(hl_sounds_played().empty());
    EXPECT_EQ(probe.sounds_at_play, probe.sounds_at_intro);
    // what outlives the intro is the hero's and the ball's: 8 + 4 + 2 cells
    EXPECT_EQ(probe.images_at_play, probe.images_at_intro + 14);
}

using StageIntroDeath = ::testing::Test;

TEST_F(StageIntroDeath, SaveIsWrittenBeforeTheMapIsRead)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // the child must write into this test's folder
    TempDir dir;
    write_play_fixtures(dir);
    std::filesystem::remove(dir.file("stage/No13.csv"));
    dir.write("save.dat", "12");
    SceneProbe probe;
    probe.stop_at_play = true;
    EXPECT_EXIT(run_from_intro(dir, probe, MODE_NEXT_STAGE, [] { stage_no = 12; }), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(dir.read("save.dat"), "13");
}

} // namespace
