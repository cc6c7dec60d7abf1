// test_window_focus.cpp -- the play scene when the window loses input focus: pause once, leave the pointer alone.
#include "harness/playscene_fixture.h"
#include <gtest/gtest.h>

namespace {

using namespace play_fixture;

const int RIGHT = 2; // the right button's bit of the mouse-button word
const int SIGN_X = 100, SIGN_Y = 110; // a pixel of the pause sign


bool paused() { return pause_sign.state == ACTOR_ACTIVE; }

struct WindowFocus : ::testing::Test {
    TempDir dir;
    SceneProbe probe;
    void SetUp() override
    {
        write_play_fixtures(dir);
        probe.stop_after_play = false;
    }
};

TEST_F(WindowFocus, LossPausesTheVeryNextFrameAndNothingMoves)
{
    const int LOSS = 40; // focus goes just before this play frame
    probe.max_frames = 300;
    FieldSnapshot before{}, on_the_paused_frame{}, later{};
    unsigned sign_before = 0, sign_after = 0;
    bool cursor_after = false;
    probe.before_play = [&](int call, int) {
        if (call == LOSS - 2) { // things that would move: an explosion and a running combo
            create_blast_at(player, 1);
            combo = 3;
            combo_timer = 30;
        }
        if (call == LOSS) {
            hl_set_focus(false);
            hl_set_mouse(30, 150); // the hero would follow this
            before = snap_field();
            sign_before = shown_pixel(SIGN_X, SIGN_Y);
        }
        if (call == LOSS + 1) {
            on_the_paused_frame = snap_field();
            sign_after = shown_pixel(SIGN_X, SIGN_Y);
            cursor_after = hl_cursor_shown();
        }
        if (call == LOSS + 30) {
            later = snap_field();
            scene_no = SCENE_QUIT;
        }
    };
    run_from_intro(dir, probe, 0);
    EXPECT_NE(sign_before, fix565(FIX_PAUSE));
    EXPECT_EQ(sign_after, fix565(FIX_PAUSE));
    EXPECT_EQ(on_the_paused_frame, before);
    EXPECT_EQ(later, before);
    EXPECT_TRUE(cursor_after);
    EXPECT_TRUE(paused());
    EXPECT_EQ(times_played("pause.wav"), 1);
}

// Focus changes around the stage intro and the play events, and flickers within one frame.
// The pause, if any, comes at the first frame of the playing step that still finds the
// window without focus, and only once.
struct FocusCase {
    const char* name;
    int lose_intro, regain_intro; // stage-intro frames (0: none)
    int lose_play, regain_play;   // play frames (0: none); the same frame: back within that frame
    bool ball_lost;               // the weapon-lost event runs from play frame 11 on
    bool want_pause;
};

TEST_F(WindowFocus, PausesAtTheFirstPlayingFrameWithoutFocusAndOnlyOnce)
{
    const FocusCase cases[] = {
        {"lost and back within one frame", 0, 0, 40, 40, false, false},
        {"lost during play", 0, 0, 40, 0, false, true},
        {"lost during the stage intro", 100, 0, 0, 0, false, true},
        {"lost and back during the stage intro", 100, 150, 0, 0, false, false},
        {"lost during an event", 0, 0, 60, 0, true, true},
        {"lost and back during an event", 0, 0, 60, 120, true, false},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        probe = SceneProbe{};
        probe.stop_after_play = false;
        probe.max_frames = 700;
        std::map<int, int> step_at; // play frame -> the step it began in
        int first_paused = 0;       // the first play frame that ended paused
        probe.before_intro = [&](int call) {
            if (call == c.lose_intro) hl_set_focus(false);
            if (call == c.regain_intro) hl_set_focus(true);
        };
        probe.before_play = [&](int call, int step) {
            if (paused() && first_paused == 0) first_paused = call - 1;
            step_at[call] = step;
            if (c.ball_lost && call == 10) throw_ball_away();
            if (call == c.lose_play) hl_set_focus(false);
            if (call == c.regain_play) hl_set_focus(true);
            if (call == 260) scene_no = SCENE_QUIT;
        };
        run_from_intro(dir, probe, 0);
        if (c.ball_lost) {
            EXPECT_EQ(step_at[c.lose_play], 3) << "the loss falls inside the event";
        }
        EXPECT_EQ(times_played("pause.wav"), c.want_pause ? 1 : 0);
        EXPECT_EQ(paused(), c.want_pause);
        if (!c.want_pause) continue;
        int want = std::max(c.lose_play, 1);
        while (step_at[want] != 1) want++; // the first playing-step frame after the loss
        EXPECT_EQ(first_paused, want);
    }
}

// A pause taken by the focus, or a paused game that then lost focus: one right press resumes,
// with focus back or not, and play does not pause again for the same loss, only for the next
// one. The pointer is put on the hero only when the window has focus; a resumed field without
// focus leaves it alone until focus returns.
struct ResumeCase {
    const char* name;
    bool paused_by_right; // paused by a right press before focus goes
    int regain;           // play frame at which focus returns (0: not before the press)
};

TEST_F(WindowFocus, OneRightPressResumesAndThePointerMovesOnlyWithFocus)
{
    const int RIGHT_PAUSE = 30, LOSS = 40, AWAY_POINTER = 45, PRESS = 60, LATE_REGAIN = 80, NEXT_LOSS = 100;
    const ResumeCase cases[] = {
        {"focus pause, focus back, press", false, 50},
        {"focus pause, press while away", false, 0},
        {"right pause, focus lost, press while away", true, 0},
        {"right pause, focus lost and back, press", true, 50},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        probe = SceneProbe{};
        probe.stop_after_play = false;
        probe.max_frames = 400;
        bool paused_before_press = false, running_after_press = false, running_later = false, paused_again = false;
        int pointer_x = -1, pointer_y = -1, late_x = -1, late_y = -1, hero_x = -2, hero_y = -2;
        FieldSnapshot at_press{}, after_press{};
        probe.before_play = [&](int call, int) {
            hl_set_buttons(0);
            if (c.paused_by_right && call == RIGHT_PAUSE) hl_set_buttons(RIGHT);
            if (call == LOSS) hl_set_focus(false);
            if (call == c.regain) hl_set_focus(true);
            if (call == AWAY_POINTER) hl_set_mouse(5, 5); // outside the hero's box
            if (call == PRESS) {
                paused_before_press = paused();
                at_press = snap_field();
                hl_set_buttons(RIGHT);
            }
            if (call == PRESS + 1) {
                running_after_press = !paused();
                after_press = snap_field();
                pf_mouse_pos(&pointer_x, &pointer_y);
                hero_x = player.x / SUBPIXELS_PER_PIXEL;
                hero_y = player.y / SUBPIXELS_PER_PIXEL;
            }
            if (call == LATE_REGAIN) hl_set_focus(true);
            if (call == LATE_REGAIN + 1) pf_mouse_pos(&late_x, &late_y);
            if (call == NEXT_LOSS) {
                running_later = !paused();
                hl_set_focus(false);
            }
            if (call == NEXT_LOSS + 1) {
                paused_again = paused();
                scene_no = SCENE_QUIT;
            }
        };
        run_from_intro(dir, probe, 0);
        EXPECT_TRUE(paused_before_press);
        EXPECT_TRUE(running_after_press);
        EXPECT_NE(after_press, at_press); // the resuming frame runs
        EXPECT_TRUE(running_later);
        EXPECT_TRUE(paused_again);
        EXPECT_EQ(times_played("pause.wav"), 3);
        if (c.regain) { // config.dat chose the unmagnified window: pointer and hero share units
            EXPECT_EQ(std::make_pair(pointer_x, pointer_y), std::make_pair(hero_x, hero_y));
        } else {
            EXPECT_EQ(std::make_pair(pointer_x, pointer_y), std::make_pair(5, 5));
            EXPECT_NE(std::make_pair(late_x, late_y), std::make_pair(5, 5)); // kept in the box again
        }
    }
}

} // namespace
