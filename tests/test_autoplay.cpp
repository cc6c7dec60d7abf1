// test_autoplay.cpp -- a player program clears every stage through the mouse alone, and its recorded input replays the same.
#include "tools/harness/harness.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "play/playing.h"
#include "tools/autoplayer.h"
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
    for (int n = 4; n <= 21; n++) cases.push_back({n, STYLE_EXPERT, STAGE_BUDGET, false});
    // the warm-up and the extra stage, played only from a save.dat holding 0 or 99
    cases.push_back({0, STYLE_NEWCOMER, NEWCOMER_BUDGET, true});
    cases.push_back({99, STYLE_EXPERT, STAGE_BUDGET, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryStage, AutoplayStage, testing::ValuesIn(every_stage()),
                         [](const testing::TestParamInfo<StageCase>& i) { return "Stage" + std::to_string(i.param.stage); });

// What a player can see, as bytes: the autoplayer may look at it but never change it.
std::string visible_state()
{
    std::string s;
    auto add = [&](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    add(&player, sizeof player);
    add(&p_weapon, sizeof p_weapon);
    add(blocks, sizeof blocks);
    add(&boss, sizeof boss);
    add(weapon_a, sizeof weapon_a);
    add(weapon_b, sizeof weapon_b);
    add(weapon_c, sizeof weapon_c);
    add(&weapon_d, sizeof weapon_d);
    int numbers[] = {tether_state, tether_length, tether_blink, score, combo, combo_timer, weapon_d_angle,
                     timer_a, timer_b, timer_c, stage_no, st_prog_num};
    add(numbers, sizeof numbers);
    return s;
}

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
        std::string before = visible_state();
        HandInput h = autoplay_hand(STYLE_EXPERT);
        if (visible_state() != before) changed++;
        looked++;
        hl_set_mouse(h.x, h.y);
        hl_set_buttons(h.buttons);
    });
    EXPECT_GT(looked, 1000);
    EXPECT_EQ(changed, 0);
}

// A recorded script, replayed from program start through the frame hook the way the game
// fuzzer reads it, clears the same stage in the same play frame: the run is deterministic.
TEST(Autoplayer, RecordedScriptReplaysToTheSameClear)
{
    GameFolder dir;
    std::vector<ScriptFrame> frames;
    StageRun recorded = autoplay_run(dir.path, -1, STYLE_NEWCOMER, 6000, &frames);
    ASSERT_TRUE(recorded.cleared);
    std::string bytes = script_bytes(0, frames); // fresh start
    ASSERT_EQ(bytes[0], 0);
    ASSERT_EQ(bytes.size(), 1 + 6 * frames.size());

    GameFolder replay_dir;
    size_t records = (bytes.size() - 1) / 6;
    int play_frames = 0, cleared_at = -1;
    run_game(replay_dir.path, int(records) + 1, [&](int frame) {
        if (scene_no == SCENE_PLAY && cleared_at < 0) {
            if (st_prog_num == PLAY_STEP_BLOCK_CLEAR) cleared_at = play_frames;
            else play_frames++;
        }
        size_t k = size_t(frame) - 1;
        if (k >= records) return;
        const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data()) + 1 + 6 * k;
        hl_set_mouse(int16_t(b[0] | b[1] << 8), int16_t(b[2] | b[3] << 8));
        hl_set_buttons(b[4] & 3);
    });
    EXPECT_EQ(stage_no, 1);
    EXPECT_EQ(cleared_at, recorded.frames);
}

} // namespace
