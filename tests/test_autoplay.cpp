// test_autoplay.cpp -- a player program clears every stage through the mouse alone, and its recorded input replays the same.
#include "harness/game_script.h"
#include "platform/headless.h"
#include "play_state.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/hud.h"
#include "play/player.h"
#include "play/playing.h"
#include "play/blast.h"
#include "tools/bots/autoplayer.h"
#include <gtest/gtest.h>

namespace {

constexpr int STAGE_BUDGET = 15000;    // play frames: five minutes
constexpr int NEWCOMER_BUDGET = 4500;  // play frames: 90 seconds, the budget of the first three stages
constexpr int RUN_OVERHEAD = 1000;     // opening, title and count-down frames around a stage
constexpr int FULL_HP = 20;

// A game folder holding the game's own built assets.
struct GameFolder : TempDir {
    GameFolder() { copy_game_assets(TEST_BINARY_DIR, path); }
};

struct StageCase {
    int stage;
    AutoplayStyle style;
    int budget;
    bool keep_every_weapon;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << "stage " << c.stage << " within " << c.budget; }

class AutoplayStage : public testing::TestWithParam<StageCase> {};

TEST_P(AutoplayStage, ClearedWithinItsBudget)
{
    const StageCase& c = GetParam();
    GameFolder dir;
    StageRun r = autoplay_run(dir.path, c.stage, c.style, c.budget + RUN_OVERHEAD);
    EXPECT_EQ(r.stage, c.stage);
    EXPECT_TRUE(r.cleared) << "stage " << c.stage << " not cleared in " << r.frames << " play frames";
    EXPECT_LE(r.frames, c.budget);
    EXPECT_GT(r.hits, 0);
    if (c.keep_every_weapon) {
        EXPECT_EQ(r.stocks_lost, 0);
    }
    EXPECT_LT(r.hp_lost, FULL_HP);
}

std::vector<StageCase> every_stage()
{
    std::vector<StageCase> cases;
    for (int n = 1; n <= 3; n++) cases.push_back({n, STYLE_NEWCOMER, NEWCOMER_BUDGET, true});
    for (int n = 4; n <= STAGE_BOSS; n++) cases.push_back({n, STYLE_EXPERT, STAGE_BUDGET, false});
    // the warm-up and the extra stage, played only from a save.dat holding 0 or 99
    cases.push_back({0, STYLE_NEWCOMER, NEWCOMER_BUDGET, true});
    cases.push_back({99, STYLE_EXPERT, STAGE_BUDGET, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, AutoplayStage, testing::ValuesIn(every_stage()),
                         [](const testing::TestParamInfo<StageCase>& i) { return "Stage" + std::to_string(i.param.stage); });

// The autoplayer may look at the field but never change it nor draw a random number of the game's.
TEST(Autoplayer, OnlyLooksAtTheFieldItPlays)
{
    GameFolder dir;
    dir.write("save.dat", "21");
    int looked = 0, changed = 0;
    run_game(dir.path, 3000, [&](int frame) {
        if (frame == 1) {
            game_mode = MODE_CONTINUE;
            scene_no = SCENE_SET_STAGE;
            return;
        }
        if (scene_no != SCENE_PLAY) return;
        std::string before = play_state_bytes();
        HandInput h = autoplay_hand(STYLE_EXPERT);
        if (play_state_bytes() != before) changed++;
        looked++;
        hl_set_mouse(h.x, h.y);
        hl_set_buttons(h.buttons);
    });
    EXPECT_GT(looked, 1000);
    EXPECT_EQ(changed, 0);
}

// A recorded script, replayed from program start by the game driver the fuzzer plays it with,
// clears the same stage in the same play frame, keeping every rule: the run is deterministic.
TEST(Autoplayer, RecordedScriptReplaysToTheSameClear)
{
    GameFolder dir;
    std::vector<ScriptFrame> frames;
    StageRun recorded = autoplay_run(dir.path, -1, STYLE_NEWCOMER, 6000, &frames);
    ASSERT_TRUE(recorded.cleared);
    std::string bytes = script_bytes(0, frames); // fresh start
    ASSERT_EQ(script_save(bytes[0]), nullptr);
    ASSERT_EQ(script_frame_count(bytes.size()), int(frames.size()));

    int play_frames = 0, cleared_at = -1;
    GameWatch replay = run_game_script(TEST_BINARY_DIR, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                       int(frames.size()), [&](int) {
                                           if (scene_no != SCENE_PLAY || cleared_at >= 0) return;
                                           if (st_prog_num == PLAY_STEP_BLOCK_CLEAR) cleared_at = play_frames;
                                           else play_frames++;
                                       });
    EXPECT_EQ(replay.fault, "");
    EXPECT_EQ(stage_no, 1);
    EXPECT_EQ(cleared_at, recorded.frames);
}

} // namespace
