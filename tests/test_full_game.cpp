// test_full_game.cpp -- whole games from the program's start, the pointer steered by the test.
#include "play/boss.h"
#include "play/player.h"
#include "scene_script.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Pumps the ball's swing: the hero runs to the side the ball is moving toward, so the
// tether's pull always works with the ball's motion and the swing grows until it breaks.
void pump_swing()
{
    int x = p_weapon.vx > 0 ? 200 : 24;
    int y = p_weapon.vy > 0 ? 223 : 144;
    hl_set_mouse(x, y); // config.dat below keeps the window at 1x, so pointer pixels are play pixels
}

struct GameLog {
    std::vector<int> scenes; // every scene in the order visited
    int ball_breaks = 0;
    void note()
    {
        if (scenes.empty() || scenes.back() != scene_no) scenes.push_back(scene_no);
    }
};

TEST(FullGame, NewGameLostOnStageOneThenContinued)
{
    TempDir dir;
    write_scene_fixtures(dir);
    dir.write("config.dat", "0,1,2,2,1");
    dir.write("hiscore.dat", "5");
    dir.write("save.dat", "7"); // left by an earlier run; a new game does not touch it
    GameLog log;
    Mouse mouse;
    SceneFrames frames;
    int stage_at_continue = -1, mode_at_continue = -1, score_at_gameover = -1;
    int last_tether = 1;
    run_game(dir.path, 20000, [&](int) {
        log.note();
        frames.tick();
        mouse.tick();
        if (skip_to_title(mouse)) return;
        switch (scene_no) {
        case SCENE_TITLE:
            if (mouse.ready() && frames.count[SCENE_TITLE] >= 2) mouse.press(268, 152); // new game
            break;
        case SCENE_PLAY:
            if (frames.visits[SCENE_PLAY] == 1) {
                pump_swing();
                if (tether_state != TETHER_ATTACHED && last_tether == TETHER_ATTACHED) log.ball_breaks++;
                last_tether = tether_state;
            } else {
                hl_set_escape(true); // the continued game has begun
            }
            break;
        case SCENE_GAME_OVER:
            if (score_at_gameover < 0) score_at_gameover = score;
            if (frames.count[SCENE_GAME_OVER] == 5) hl_set_mouse(272, 152);
            if (frames.count[SCENE_GAME_OVER] == 6) hl_set_buttons(1);
            if (frames.count[SCENE_GAME_OVER] == 7) hl_set_buttons(0);
            break;
        case SCENE_SET_STAGE:
            if (frames.visits[SCENE_SET_STAGE] == 2 && stage_at_continue < 0) {
                stage_at_continue = stage_no;
                mode_at_continue = trial_mode;
            }
            break;
        }
    });
    EXPECT_EQ(log.scenes, (std::vector<int>{0, 1, 2, 4, 5, 6, 4, 5}));
    EXPECT_EQ(log.ball_breaks, 3);
    EXPECT_EQ(stage_at_continue, 7); // continue re-reads save.dat
    EXPECT_EQ(mode_at_continue, 0);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(dir.read("hiscore.dat"), std::to_string(std::max(5, score_at_gameover)));
}

} // namespace

namespace {

// Swings the ball up and down through the boss: the hero stands under it, steps up while the ball
// rises, and runs down with the button held (damping) while it falls, so the swing never grows
// long enough to break. Once the orbiting weapon sweeps the field (it comes down to y 192), the
// hero keeps below its reach and pumps the swing in a short stroke at the bottom of his box.
void swing_at_boss()
{
    bool orbit = weapon_d.state == ACTOR_ACTIVE;
    int top = orbit ? 214 : 144;
    hl_set_mouse(boss.x / 256, p_weapon.vy < 0 ? top : 223);
    bool held = orbit ? tether_length > 150 * 256 : p_weapon.vy > 0;
    hl_set_buttons(held ? 1 : 0);
}

TEST(FullGame, ContinueAtTheBossStageFoughtToTheEnding)
{
    TempDir dir;
    write_scene_fixtures(dir);
    dir.write("config.dat", "0,1,2,2,1");
    dir.write("save.dat", "21");
    GameLog log;
    Mouse mouse;
    SceneFrames frames;
    int score_at_ending = -1;
    run_game(dir.path, 30000, [&](int) {
        log.note();
        frames.tick();
        if (scene_no != SCENE_PLAY) mouse.tick();
        if (skip_to_title(mouse)) return;
        if (scene_no == SCENE_TITLE && mouse.ready() && frames.count[SCENE_TITLE] >= 2) mouse.press(266, 168); // continue
        if (scene_no == SCENE_PLAY) {
            swing_at_boss();
            if (player.state == ACTOR_ACTIVE) player.hp = 20; // the test does not dodge the shots
        }
        if (scene_no == SCENE_ENDING && score_at_ending < 0) score_at_ending = score;
        if ((scene_no == SCENE_ENDING && frames.count[SCENE_ENDING] == 5) || scene_no == SCENE_GAME_OVER) hl_set_escape(true);
    });
    EXPECT_EQ(log.scenes, (std::vector<int>{0, 1, 2, 4, 5, 7}));
    EXPECT_EQ(stage_no, 21);
    EXPECT_TRUE(boss_stage);
    EXPECT_GT(score_at_ending, 0);
    EXPECT_EQ(dir.read("hiscore.dat"), std::to_string(score_at_ending)); // the won game's score is kept
}

} // namespace
