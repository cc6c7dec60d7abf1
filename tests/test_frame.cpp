// test_frame.cpp -- the frame loop's pacing and ending, start-up, the fatal end, presses and waits.
#include "harness/harness.h"
#include "frame/press_edge.h"
#include "frame/scene_table.h"
#include "platform/platform.h"
#include "records/config.h"
#include "scenes/game_table.h"
#include "music_player/music.h"
#include "frame/buttons.h"
#include "frame/colors_fonts.h"
#include "frame/fatal_error.h"
#include "frame/main_loop.h"
#include "frame/module_resets.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/sound_effects.h"
#include "frame/screen.h"
#include "frame/startup.h"
#include "frame/steps.h"
#include "frame/wait_counter.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

struct FrameLoop : ::testing::Test {
    TempDir dir;
    std::vector<int> present_times;

    // Runs the loop with the clock already well past 0, recording the clock at each present.
    int run(int max_frames, std::function<void(int)> extra = nullptr)
    {
        start_headless(dir.path);
        hl_advance_clock(500);
        hl_set_frame_hook([&, max_frames, extra](int frame) {
            present_times.push_back(pf_now_ms());
            if (extra) extra(frame);
            return frame < max_frames;
        });
        int rc = WinMain(nullptr, nullptr, nullptr, 0);
        hl_set_frame_hook(nullptr);
        return rc;
    }
};

TEST_F(FrameLoop, FirstFrameDoesNotWaitThenFramesAre20msApart)
{
    EXPECT_EQ(run(6), 0);
    ASSERT_EQ(present_times.size(), 6u);
    EXPECT_EQ(present_times[0], 500);
    EXPECT_EQ(present_times[1], 500); // the first frame mark came without a wait
    for (size_t i = 2; i < present_times.size(); i++) EXPECT_EQ(present_times[i] - present_times[i - 1], 20);
}

TEST_F(FrameLoop, SlowFrameIsNotMadeUp)
{
    run(8, [](int frame) {
        if (frame == 4) hl_advance_clock(35);
    });
    ASSERT_EQ(present_times.size(), 8u);
    EXPECT_EQ(present_times[4] - present_times[3], 35);
    EXPECT_EQ(present_times[5] - present_times[4], 20);
    EXPECT_EQ(present_times[6] - present_times[5], 20);
}

TEST_F(FrameLoop, EscapeAndCloseEndTheLoopAfterAPresentedFrame)
{
    EXPECT_EQ(run(100, [](int frame) {
        if (frame == 3) hl_set_escape(true);
    }), 0);
    EXPECT_EQ(hl_frames_presented(), 3);

    present_times.clear();
    EXPECT_EQ(run(100, [](int frame) {
        if (frame == 5) hl_request_close();
    }), 0);
    EXPECT_EQ(hl_frames_presented(), 5);
}

TEST_F(FrameLoop, ThreeThousandFramesTakeNoRealWaiting)
{
    run(3000);
    EXPECT_EQ(hl_frames_presented(), 3000);
    EXPECT_EQ(present_times.back() - present_times[1], 2998 * 20);
}

TEST(Startup, NoConfigGivesDoubleWindowAndTitle)
{
    TempDir dir;
    run_game(dir.path, 1);
    EXPECT_EQ(screen_mode, 1);
    EXPECT_EQ(se_flag, 1);
    EXPECT_TRUE(hl_windowed());
    EXPECT_DOUBLE_EQ(hl_window_scale(), 2.0);
    EXPECT_EQ(hl_window_title(), "ポロンチカ");
    EXPECT_FALSE(dir.exists("config.dat")); // reading never creates the file
}

TEST(Startup, FullScreenAndNoSoundFromConfig)
{
    TempDir dir;
    dir.write("config.dat", "3,0,0,1,0");
    run_game(dir.path, 1);
    EXPECT_EQ(screen_mode, 3);
    EXPECT_EQ(se_flag, 0);
    EXPECT_FALSE(hl_windowed());
    EXPECT_FALSE(music_available);
}

TEST(Startup, ReinitReplacesFontsWithoutLeakingThem)
{
    TempDir dir;
    start_headless(dir.path);
    init_system(nullptr);
    int fonts = hl_live_fonts();
    unsigned light = COLOR_LIGHT;
    dir.write("config.dat", "2,1,2,2,1");
    for (int i = 0; i < 3; i++) reinit_system();
    EXPECT_EQ(hl_live_fonts(), fonts);
    EXPECT_EQ(COLOR_LIGHT, light);
    EXPECT_EQ(screen_mode, 2);
    EXPECT_DOUBLE_EQ(hl_window_scale(), 3.0);
    EXPECT_EQ(buttons[BUTTON_LEFT].guard, 4);
    shutdown_system();
}

// Fades (the farewell text, the closing flash) walk a colour level up or down through the
// shades: a higher level never gives a darker colour, the four shades come in bands of equal
// width, and the ends are the screen's darkest and lightest colours.
TEST(Startup, ColoursAreTheFourShades)
{
    TempDir dir;
    start_headless(dir.path);
    init_system(nullptr);
    auto brightness = [](unsigned c) { return (c >> 11 & 31) * 2 + (c >> 5 & 63) + (c & 31) * 2; }; // RGB565
    EXPECT_EQ(shade(0), COLOR_BG);
    EXPECT_EQ(shade(159), COLOR_LIGHT);
    int changes[4] = {}, bands = 0;
    for (int level = 1; level <= 159; level++) {
        unsigned before = shade(level - 1), now = shade(level);
        if (now == before) continue;
        EXPECT_GT(brightness(now), brightness(before)) << "level " << level;
        ASSERT_LT(bands, 3) << "level " << level;
        changes[++bands] = level;
    }
    EXPECT_EQ(bands, 3);
    for (int b = 1; b <= bands; b++) EXPECT_EQ(changes[b] - changes[b - 1], 40) << "band " << b;
    // the text colour reads on the background and the highlight stands out from the text
    EXPECT_GT(brightness(COLOR_TEXT), brightness(COLOR_MID));
    EXPECT_GT(brightness(COLOR_MID), brightness(COLOR_BG));
    EXPECT_NE(COLOR_LIGHT, COLOR_TEXT);
    shutdown_system();
}

TEST(FatalError, ShowsTheMessageAndExitsWithCode1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    EXPECT_EXIT(
        {
            start_headless(dir.path);
            init_system(nullptr);
            fatal_error("st_event_state error", "ERROR TITLE_progress()");
        },
        ::testing::ExitedWithCode(1), "ERROR TITLE_progress\\(\\): st_event_state error");
}

TEST(FatalError, ScreenModeOutsideItsRange)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    for (int bad : {-1, 4}) {
        EXPECT_EXIT(
            {
                start_headless(dir.path);
                screen_mode = bad;
                init_screen();
            },
            ::testing::ExitedWithCode(1), "ERROR: screen_mode error");
    }
}

// ---- button presses ----

struct Presses : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        start_headless(dir.path);
        init_buttons();
    }
    // One check per character: 'd' button down, 'u' up. Returns the checks that reported a press.
    std::string checks(const char* script, int index = BUTTON_LEFT)
    {
        std::string out;
        for (const char* c = script; *c; c++) {
            hl_set_buttons(*c == 'd' ? buttons[index].mask : 0);
            out += button_pressed(index) ? 'P' : '.';
        }
        return out;
    }
};

TEST_F(Presses, GuardRules)
{
    struct Case { const char* script; const char* expected; } cases[] = {
        {"dddduuuud", "........P"},         // held from start-up: released and up four times first
        {"uuuud", "....P"},                 // guard runs out after four up-checks
        {"uuuuduudddduuuud", "....P..........P"}, // a re-click after two up-checks is ignored while held
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(checks(c.script), c.expected) << c.script;
    }
}

TEST_F(Presses, RightButtonHasItsOwnRecord)
{
    EXPECT_EQ(checks("uuuud", BUTTON_RIGHT), "....P");
    hl_set_buttons(2);
    EXPECT_FALSE(button_pressed(BUTTON_LEFT));
}

// A set of buttons read once a shown frame (the replay's controls, the watcher's grid): each button
// counts on the frame it goes down, once, whatever the others do.
TEST(ButtonsGoneDown, EachButtonCountsOnTheFrameItGoesDown)
{
    struct Case { const char* name; int before; std::vector<int> frames, expected; } cases[] = {
        {"held counts once", 0, {1, 1, 1, 0, 1}, {1, 0, 0, 0, 1}},
        {"held when reading began: only after a release", 2, {2, 2, 0, 2}, {0, 0, 0, 2}},
        {"two at once", 0, {3, 3, 0, 3}, {3, 0, 0, 3}},
        {"one goes down while another is held", 0, {1, 3, 2, 6, 4}, {1, 2, 0, 4, 0}},
        {"the middle button too", 0, {4, 0, 4}, {4, 0, 4}},
    };
    for (const Case& c : cases) {
        int before = c.before;
        std::vector<int> got;
        for (int now : c.frames) got.push_back(buttons_gone_down(now, before));
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(before, c.frames.back()) << c.name;
    }
}

TEST(WaitFrames, Rules)
{
    reset_input_helpers();
    EXPECT_TRUE(wait_frames(0)); // the target starts at 0
    wait_frames(0);
    for (int i = 0; i < 20; i++) EXPECT_FALSE(wait_frames(20)) << i;
    EXPECT_TRUE(wait_frames(20));
    EXPECT_TRUE(wait_frames(20));

    wait_frames(0);
    for (int i = 0; i < 5; i++) wait_frames(5);
    EXPECT_TRUE(wait_frames(5));
    EXPECT_TRUE(wait_frames(5)); // a second wait of 5 with no call between finishes at once
    wait_frames(0);
    EXPECT_FALSE(wait_frames(5)); // with a call with 0 between, the full wait runs again
}

TEST(PlaySe, OnlyWhenSoundEffectsAreOn)
{
    TempDir dir;
    start_headless(dir.path);
    pf_init();
    dir.write("sound/beep.wav", wav_bytes(100));
    int snd = pf_load_sound("sound/beep.wav");
    ASSERT_NE(snd, -1);
    se_flag = 0;
    play_se(snd);
    EXPECT_TRUE(hl_sounds_played().empty());
    se_flag = 1;
    play_se(snd);
    EXPECT_EQ(hl_sounds_played().size(), 1u);
    pf_shutdown();
}

} // namespace

namespace {

// A module that found no reset slot would carry one run's state into the next.
TEST(ModuleResets, RegisteringPastTheLastSlotStopsTheProgram)
{
    EXPECT_DEATH(
        {
            for (int i = 0; i <= MODULE_RESET_SLOTS; i++) register_module_reset(+[] {});
        },
        "register_module_reset: all 64 slots are taken");
}

// The checker of whole-game runs reads every step variable through the table; a scene's own
// must come first in its list (tests put scenes at a step through it) and no other may claim
// a scene, as a scene's step is 0 whenever another scene runs.
TEST(StepVariables, EachSceneListsItsOwnStepFirstAndEveryStepStartsAt0)
{
    reset_all_modules();
    std::set<std::string> names;
    for (int i = 0; i < step_variable_count(); i++) {
        const StepVariable& v = step_variable(i);
        EXPECT_TRUE(names.insert(v.name).second) << v.name;
        EXPECT_EQ(*v.step, 0) << v.name;
        EXPECT_TRUE(v.steps & 1) << v.name;
    }
    for (int scene = 0; scene < SCENE_COUNT; scene++) {
        const StepList& list = *scene_table[scene].steps;
        SCOPED_TRACE(scene_table[scene].prefix);
        ASSERT_GT(list.count, 0);
        EXPECT_EQ(list.lines[0].scene, scene);
        EXPECT_EQ(&scene_step(scene), list.lines[0].step);
        for (int i = 1; i < list.count; i++) EXPECT_EQ(list.lines[i].scene, NOT_A_SCENE_STEP) << list.lines[i].name;
    }
}

} // namespace
