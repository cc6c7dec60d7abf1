// test_pad_play.cpp -- the game played with a gamepad through the null driver: stage 1 from the title, a pad plugged and pulled.
#include "platform/in_pad.h"
#include "tools/bots/autoplayer.h"
#include "harness/playscene_fixture.h"
#include <gtest/gtest.h>

namespace {

using namespace play_fixture;

constexpr int NEWCOMER_BUDGET = 4500; // play frames: 90 seconds
constexpr int RUN_OVERHEAD = 1500;    // opening, title and count-down, the pointer taken there by the stick

PadReading pad_with(int stick_x, int stick_y, int buttons)
{
    PadReading r;
    r.connected = true;
    r.stick_x = stick_x;
    r.stick_y = stick_y;
    r.buttons = buttons;
    return r;
}

bool paused() { return pause_sign.state == ACTOR_ACTIVE; }

TEST(PadPlay, TheAutoplayerOnAPadGoesFromTheTitleToStageOneAndClearsIt)
{
    TempDir dir;
    copy_game_assets(TEST_BINARY_DIR, dir.path);
    StageRun r = autoplay_run_pad(dir.path, -1, STYLE_NEWCOMER, NEWCOMER_BUDGET + RUN_OVERHEAD);
    EXPECT_EQ(r.stage, 1);
    EXPECT_TRUE(r.cleared) << "not cleared in " << r.frames << " play frames";
    EXPECT_LE(r.frames, NEWCOMER_BUDGET);
    hl_set_pad(PadReading{});
}

// Plugged in during play the stick steers at once; pulled out, play pauses in the next frame as on
// a loss of focus and stays paused when it is plugged in again, until Start; pulled while paused,
// it stays paused. Nothing is lost: the run goes on.
TEST(PadPlay, PluggedAndPulledDuringPlayAndTheStageIntro)
{
    TempDir dir;
    write_play_fixtures(dir);
    SceneProbe probe;
    probe.stop_after_play = false;
    probe.max_frames = 600;
    const int PLUG = 60, PULL = 90, PLUG_AGAIN = 100, START = 110, PULL_PAUSED_AT = 140, PAUSE_AGAIN = 130;
    int x_before = 0, x_steered = 0, intro_pulls = 0;
    bool paused_before_pull = true, paused_after_pull = false, paused_after_plug = false, paused_after_start = true;
    bool paused_after_paused_pull = false, cursor_after_pull = false;
    probe.before_intro = [&](int call) {
        // pulled and plugged during the stage intro: no menu pauses, nothing breaks
        if (call == 20) hl_set_pad(pad_with(0, 0, 0));
        if (call == 30) { hl_set_pad(PadReading{}); intro_pulls++; }
    };
    probe.before_play = [&](int call, int) {
        int y;
        if (call == 1) paused_before_pull = paused();
        if (call == PLUG) {
            pf_mouse_pos(&x_before, &y);
            hl_set_pad(pad_with(PAD_AXIS_MAX, 0, 0));
        }
        if (call == PLUG + 5) {
            pf_mouse_pos(&x_steered, &y);
            hl_set_pad(pad_with(0, 0, 0));
        }
        if (call == PULL) hl_set_pad(PadReading{});
        if (call == PULL + 2) { // the pull is read at the message step after frame PULL, acted on in the next
            paused_after_pull = paused();
            cursor_after_pull = hl_cursor_shown();
        }
        if (call == PLUG_AGAIN) hl_set_pad(pad_with(0, 0, 0));
        if (call == PLUG_AGAIN + 2) paused_after_plug = paused();
        if (call == START) hl_set_pad(pad_with(0, 0, PAD_START));
        if (call == START + 1) hl_set_pad(pad_with(0, 0, 0));
        if (call == START + 3) paused_after_start = paused();
        if (call == PAUSE_AGAIN) hl_set_pad(pad_with(0, 0, PAD_START));
        if (call == PAUSE_AGAIN + 1) hl_set_pad(pad_with(0, 0, 0));
        if (call == PULL_PAUSED_AT) hl_set_pad(PadReading{});
        if (call == PULL_PAUSED_AT + 2) paused_after_paused_pull = paused();
        if (call == PULL_PAUSED_AT + 20) scene_no = SCENE_QUIT;
    };
    run_from_intro(dir, probe, 0);
    hl_set_pad(PadReading{});
    EXPECT_EQ(intro_pulls, 1);
    EXPECT_FALSE(paused_before_pull) << "a pad pulled during the stage intro paused play";
    // full tilt: 8 field pixels a step, 4 pointer pixels in the 2x window, over the ten steps between
    // the two readings; a pad that forgot the window's factor would move the pointer twice as far
    const int window_factor = 2, steps = 10;
    EXPECT_EQ(x_steered - x_before, steps * PAD_TOP_SPEED / PAD_SUBPIXELS / window_factor);
    EXPECT_TRUE(paused_after_pull);
    EXPECT_TRUE(cursor_after_pull);
    EXPECT_TRUE(paused_after_plug);
    EXPECT_FALSE(paused_after_start);
    EXPECT_TRUE(paused_after_paused_pull);
    EXPECT_EQ(probe.play_calls, PULL_PAUSED_AT + 20);
}

} // namespace
