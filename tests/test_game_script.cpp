// test_game_script.cpp -- the whole game played from scripts of input frames: the fuzz seeds and a long random soak, every frame checked.
#include "harness/game_script.h"
#include "frame/layout.h"
#include "records/config_scene.h"
#include "scenes/game_table.h"
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

GameWatch run_script(const std::string& bytes, int frame_cap = SCRIPT_FRAME_CAP)
{
    return run_game_script(TEST_BINARY_DIR, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), frame_cap);
}

std::string base64_decode(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0, value = 0;
    for (char c : text) {
        size_t v = alphabet.find(c);
        if (v == std::string::npos) continue; // line breaks and padding
        value = (value << 6 | int(v)) & 0xffffff;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char(value >> bits & 255);
        }
    }
    return out;
}

// The watch counts a combo against the points scored: every hit is worth at least ten, so a
// combo that outruns the points is a hit counted twice or a combo left standing.
TEST(GameWatch, AComboNeedsThePointsOfItsHits)
{
    struct Case { int score_gained; int combo; bool caught; } cases[] = {
        {0, 0, false}, {0, 1, true}, {10, 1, false}, {50, 3, false}, {50, 6, true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        start_headless(dir.path);
        GameWatch watch;
        watch.check();
        score += c.score_gained;
        combo = c.combo;
        watch.check();
        EXPECT_EQ(watch.fault.find("combo") != std::string::npos, c.caught)
            << c.score_gained << " points, combo " << c.combo << ": " << watch.fault;
    }
    reset_all_modules();
}

// Each seed of the game's fuzz target must still reach the scene it was written for, so that
// the fuzzer starts from there; a moved menu entry would otherwise quietly make it useless.
struct SeedCase {
    const char* file;
    int scene; // a scene the run reaches
    int stage; // a stage it plays, or -1
};

void PrintTo(const SeedCase& c, std::ostream* os) { *os << c.file; }

class GameSeeds : public ::testing::TestWithParam<SeedCase> {};

TEST_P(GameSeeds, RunsCleanAndGetsThere)
{
    const SeedCase& c = GetParam();
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fuzz/corpus/game/" + c.file);
    ASSERT_TRUE(in) << c.file;
    std::string bytes = base64_decode(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_GT(script_frame_count(bytes.size()), 0);
    GameWatch run = run_script(bytes);
    EXPECT_EQ(run.fault, "");
    EXPECT_GT(run.scene_frames[c.scene], 0) << "scene " << c.scene << " not reached";
    if (c.stage >= 0) {
        EXPECT_TRUE(run.stages_played >> (c.stage == 99 ? 31 : c.stage) & 1) << "stage " << c.stage;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameSeeds,
                         ::testing::Values(SeedCase{"new_game_pause.b64", SCENE_PLAY, 1}, SeedCase{"continue_save_0.b64", SCENE_PLAY, 0},
                                           SeedCase{"continue_save_10.b64", SCENE_PLAY, 10}, SeedCase{"continue_save_20.b64", SCENE_PLAY, 20},
                                           SeedCase{"continue_save_21.b64", SCENE_PLAY, 21}, SeedCase{"continue_save_99.b64", SCENE_PLAY, 99},
                                           SeedCase{"trial_lost.b64", SCENE_GAME_OVER, 1}, SeedCase{"config_apply.b64", SCENE_CONFIG, -1},
                                           SeedCase{"quit.b64", SCENE_TITLE, -1}, SeedCase{"escape_in_play.b64", SCENE_PLAY, 1}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// Random play: the pointer wanders and now and then jumps to a menu entry, the left button
// clicks or is held, the right one pauses, and Escape or the window's close end a run early.
struct RandomPlayer {
    std::mt19937 rng;
    int x = 160, y = 120, up = 0, held = 0;
    explicit RandomPlayer(uint32_t seed) : rng(seed) {}
    int roll(int n) { return int(rng() % uint32_t(n)); }

    ScriptFrame next()
    {
        // the title's entries, the settings' rows and the game-over choices
        static const ScreenPoint MENU_SPOTS[] = {
            TITLE_ENTRY_CENTRE[0], TITLE_ENTRY_CENTRE[1], TITLE_ENTRY_CENTRE[2], TITLE_ENTRY_CENTRE[3], TITLE_ENTRY_CENTRE[4],
            config_entry_centre(0, CONFIG_APPLY), config_entry_centre(1, CONFIG_APPLY), config_entry_centre(2, CONFIG_APPLY),
            config_entry_centre(3, CONFIG_APPLY), config_entry_centre(4, CONFIG_APPLY), config_entry_centre(5, CONFIG_APPLY),
            config_entry_centre(6, CONFIG_APPLY), GAME_OVER_CONTINUE, GAME_OVER_TITLE};
        if (roll(40) == 0) {
            ScreenPoint spot = MENU_SPOTS[roll(std::size(MENU_SPOTS))];
            x = spot.x + roll(7) - 3;
            y = spot.y + roll(7) - 3;
        } else if (roll(300) == 0) {
            x = SCRIPT_X_MIN + roll(SCRIPT_X_MAX - SCRIPT_X_MIN + 1);
            y = SCRIPT_Y_MIN + roll(SCRIPT_Y_MAX - SCRIPT_Y_MIN + 1);
        } else {
            x = std::clamp(x + roll(13) - 6, int(SCRIPT_X_MIN), int(SCRIPT_X_MAX));
            y = std::clamp(y + roll(13) - 6, int(SCRIPT_Y_MIN), int(SCRIPT_Y_MAX));
        }
        ScriptFrame f{x, y, 0, 0};
        if (held > 0) {
            held--;
            f.buttons = SCRIPT_LEFT;
        } else if (++up > 5 && roll(15) == 0) {
            up = 0;
            held = roll(4) == 0 ? roll(80) : 0; // now and then a long hold damps the swing
            f.buttons = SCRIPT_LEFT;
        } else if (up > 5 && roll(500) == 0) {
            up = 0;
            f.buttons = SCRIPT_RIGHT;
        }
        if (roll(40000) == 0) f.flags |= SCRIPT_ESCAPE;
        if (roll(40000) == 0) f.flags |= SCRIPT_CLOSE;
        if (roll(50) == 0) f.flags |= SCRIPT_UNFOCUSED;
        return f;
    }
};

enum { SOAK_RUN_FRAMES = 12000, SOAK_SEED = 1313 };
// With AddressSanitizer a frame costs some twenty times more, so the sanitizer build of the
// suite plays a tenth of the soak, for its checks of memory, not for its reach.
#ifdef __SANITIZE_ADDRESS__
const long SOAK_FRAMES = 30000;
const bool SOAK_REACHES_EVERY_SCENE = false;
#else
const long SOAK_FRAMES = 300000;
const bool SOAK_REACHES_EVERY_SCENE = true;
#endif

// A few hundred thousand frames of random play from every start, each checked as the fuzzer does.
TEST(GameSoak, RandomPlayKeepsEveryRule)
{
    RandomPlayer player(SOAK_SEED);
    long frames = 0;
    int runs = 0, scene_frames[8] = {};
    uint32_t stages = 0;
    while (frames < SOAK_FRAMES) {
        std::vector<ScriptFrame> script;
        int length = SOAK_RUN_FRAMES / 4 + player.roll(SOAK_RUN_FRAMES);
        for (int i = 0; i < length; i++) script.push_back(player.next());
        GameWatch run = run_script(script_bytes(runs % SCRIPT_STARTS, script), length);
        ASSERT_EQ(run.fault, "") << "run " << runs << " from start " << runs % SCRIPT_STARTS;
        frames += run.frame;
        for (int s = 0; s < 8; s++) scene_frames[s] += run.scene_frames[s];
        stages |= run.stages_played;
        runs++;
    }
    std::printf("%d runs, %ld frames; frames per scene:", runs, frames);
    for (int n : scene_frames) std::printf(" %d", n);
    std::printf("; stages played %08x\n", stages);
    if (SOAK_REACHES_EVERY_SCENE) {
        for (int s = 0; s <= 6; s++) EXPECT_GT(scene_frames[s], 0) << "scene " << s << " never reached";
    }
}

} // namespace
