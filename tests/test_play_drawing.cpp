// test_play_drawing.cpp -- drawing a play frame changes nothing of the game: drawn twice or not at all, play goes on alike.
#include "harness/playscene_fixture.h"
#include "play_state.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "play/playing.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include <gtest/gtest.h>
#include <functional>
#include <set>

namespace {

using namespace play_fixture;

struct DrawCase {
    const char* name;
    int stage;                  // played after a continue from save.dat
    int end_step;               // a step the run must reach
    std::function<void(int call)> poke; // before each play frame
};

// Every step of play, the pause and every end of a stage, with the hit points low enough for their
// gauge to blink and a combo on the panel: at each play frame the screen is drawn twice more, and
// the game's state must be as it was. A paused game's gauge still blinks, frame by frame.
TEST(PlayDrawing, DrawingAPlayFrameChangesNothingOfTheGame)
{
    TempDir dir;
    write_play_fixtures(dir);
    make_clear_stage(dir, 5);
    auto press_right = [](int call) {
        if (call == 40) hl_set_buttons(2);
        if (call == 41) hl_set_buttons(0);
        if (call == 80) scene_no = SCENE_QUIT;
    };
    const DrawCase cases[] = {
        {"field and pause", 3, PLAY_STEP_FIELD, press_right},
        {"hero lost", 3, PLAY_STEP_PLAYER_LOST, [](int call) { if (call == 40) player.hp = 0; }},
        {"ball lost", 3, PLAY_STEP_WEAPON_LOST, [](int call) {
             if (call == 40) throw_ball_away();
             if (call == 300) scene_no = SCENE_QUIT; // the event is over, play goes on
         }},
        {"last ball lost", 3, PLAY_STEP_WEAPON_EXPIRED, [](int call) {
             if (call == 40) p_weapon.hp = 1, throw_ball_away();
         }},
        {"wall cleared", 5, PLAY_STEP_BLOCK_CLEAR, [](int) {}},
        {"boss destroyed", 21, PLAY_STEP_BOSS_CLEAR, [](int call) { if (call == 60) boss.hp = 0; }},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("save.dat", std::to_string(c.stage));
        SceneProbe probe;
        probe.max_frames = 1500;
        int drawn = 0, changed = 0;
        std::set<int> paused_blinks;
        probe.before_play = [&](int call, int) {
            if (call == 2) {
                player.hp = 2;
                combo = 12;
            }
            c.poke(call);
            if (call < 2) return; // the scene's pictures are loaded by its first frame
            std::string before = play_state_bytes();
            PLYNG_draw();
            PLYNG_draw();
            changed += play_state_bytes() != before;
            drawn++;
            if (pause_sign.state == 1) paused_blinks.insert(hp_blink); // 1: paused
            pf_set_blend(PF_BLEND_NONE, 255); // the frame starts on a clear screen, as the loop gives it
            pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
        };
        run_from_intro(dir, probe, MODE_CONTINUE);
        EXPECT_GT(probe.step_calls[c.end_step], 0);
        EXPECT_GT(drawn, 40);
        EXPECT_EQ(changed, 0) << "of " << drawn << " frames";
        if (c.end_step == PLAY_STEP_FIELD) {
            EXPECT_EQ(paused_blinks.size(), 8u);
        }
    }
}

} // namespace
