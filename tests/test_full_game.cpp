// test_full_game.cpp -- whole games from the program's start, the pointer steered by the test.
#include "play/blocks.h"
#include "frame/layout.h"
#include "play/boss.h"
#include "play/player.h"
#include "harness/scene_script.h"
#include "scenes/setstage.h"
#include "tools/bots/autoplayer.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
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
            if (mouse.ready() && frames.count[SCENE_TITLE] >= 2) mouse.press(TITLE_ENTRY_CENTRE[0].x, TITLE_ENTRY_CENTRE[0].y); // new game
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
            if (frames.count[SCENE_GAME_OVER] == 5) hl_set_mouse(GAME_OVER_CONTINUE.x, GAME_OVER_CONTINUE.y);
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

// A lost game's points stay on the screen until the player starts again: a run started from the
// title (new game, continue or TRIAL) begins at 0, whatever the game before it ended with.
TEST(FullGame, ARunStartedFromTheTitleAfterAGameOverBeginsAtZero)
{
    struct Case {
        int entry;
        const char* name;
    } cases[] = {{0, "START"}, {1, "RESUME"}, {2, "TRIAL"}};
    for (const Case& c : cases) {
        TempDir dir;
        write_scene_fixtures(dir);
        dir.write("config.dat", "0,1,2,2,1");
        GameLog log;
        Mouse mouse;
        SceneFrames frames;
        constexpr int LOST_GAME_SCORE = 4321;
        int score_at_gameover = -1, score_at_second_start = -1, score_at_second_play = -1;
        run_game(dir.path, 20000, [&](int) {
            log.note();
            frames.tick();
            mouse.tick();
            if (skip_to_title(mouse)) return;
            switch (scene_no) {
            case SCENE_TITLE:
                if (!mouse.ready() || frames.count[SCENE_TITLE] < 2) break;
                if (frames.visits[SCENE_TITLE] == 1) mouse.press(TITLE_ENTRY_CENTRE[0].x, TITLE_ENTRY_CENTRE[0].y);
                else mouse.press(TITLE_ENTRY_CENTRE[c.entry].x, TITLE_ENTRY_CENTRE[c.entry].y);
                break;
            case SCENE_PLAY:
                if (frames.visits[SCENE_PLAY] == 1) {
                    score = LOST_GAME_SCORE; // the points of the game about to be lost
                    pump_swing();
                } else {
                    if (score_at_second_play < 0) score_at_second_play = score;
                    hl_set_escape(true);
                }
                break;
            case SCENE_GAME_OVER:
                if (score_at_gameover < 0) score_at_gameover = score;
                if (mouse.ready() && frames.count[SCENE_GAME_OVER] >= 5) mouse.press(GAME_OVER_TITLE.x, GAME_OVER_TITLE.y);
                break;
            case SCENE_SET_STAGE:
                if (frames.visits[SCENE_SET_STAGE] == 2 && score_at_second_start < 0) score_at_second_start = score;
                break;
            }
        });
        EXPECT_EQ(log.scenes, (std::vector<int>{0, 1, 2, 4, 5, 6, 2, 4, 5})) << c.name;
        EXPECT_EQ(score_at_gameover, LOST_GAME_SCORE) << c.name;
        EXPECT_EQ(dir.read("hiscore.dat"), std::to_string(LOST_GAME_SCORE)) << c.name; // the lost game still counts
        EXPECT_EQ(score_at_second_start, 0) << c.name << ": the count-down shows the new run's score";
        EXPECT_EQ(score_at_second_play, 0) << c.name;
    }
}

} // namespace

namespace {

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
        if (scene_no == SCENE_TITLE && mouse.ready() && frames.count[SCENE_TITLE] >= 2) mouse.press(TITLE_ENTRY_CENTRE[1].x, TITLE_ENTRY_CENTRE[1].y); // continue
        if (scene_no == SCENE_PLAY) {
            HandInput hand = autoplay_hand(STYLE_EXPERT); // swings at the boss and dodges its shots
            hl_set_mouse(hand.x, hand.y);
            hl_set_buttons(hand.buttons);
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

namespace {

// save.dat may hold 0 (a warm-up before stage 1) or 99 (an extra stage after which the boss
// comes): continuing plays the shipped map of that stage, and clearing it leads on.
TEST(FullGame, ContinueAtTheWarmUpOrTheExtraStagePlaysItsMapThenGoesOn)
{
    struct Case {
        int saved, next;
    } cases[] = {{0, 1}, {99, STAGE_BOSS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        std::ifstream built(std::string(TEST_BINARY_DIR) + "/" + stage_file(c.saved), std::ios::binary);
        std::string map(std::istreambuf_iterator<char>(built), {});
        ASSERT_FALSE(map.empty()) << "the map is built beside the program";
        parse_stage_map(map.data(), map.size());
        std::vector<Actor> shipped(blocks, blocks + BLOCK_COUNT);

        TempDir dir;
        write_scene_fixtures(dir);
        dir.write(stage_file(c.saved), map);
        dir.write("config.dat", "0,1,2,2,1");
        dir.write("save.dat", std::to_string(c.saved));
        Mouse mouse;
        SceneFrames frames;
        int first_stage = -1, second_stage = -1;
        bool field_as_shipped = false, boss_after = false;
        std::string save_after;
        run_game(dir.path, 3000, [&](int) {
            frames.tick();
            mouse.tick();
            if (skip_to_title(mouse)) return;
            if (scene_no == SCENE_TITLE && mouse.ready() && frames.count[SCENE_TITLE] >= 2) mouse.press(TITLE_ENTRY_CENTRE[1].x, TITLE_ENTRY_CENTRE[1].y); // continue
            if (scene_no != SCENE_PLAY) return;
            if (frames.visits[5] == 1) {
                if (frames.count[SCENE_PLAY] == 1) {
                    first_stage = stage_no;
                    field_as_shipped = std::equal(shipped.begin(), shipped.end(), blocks, [](const Actor& a, const Actor& b) {
                        return std::memcmp(&a, &b, sizeof a) == 0;
                    });
                }
                for (Actor& b : blocks) // the test breaks the wall at once: the stage is cleared
                    if (b.state == ACTOR_ACTIVE && b.kind != BLOCK_KIND_GUARD) b.hp = 0;
                return;
            }
            second_stage = stage_no;
            boss_after = boss_stage;
            save_after = dir.read("save.dat");
            hl_set_escape(true);
        });
        EXPECT_EQ(first_stage, c.saved);
        EXPECT_TRUE(field_as_shipped);
        EXPECT_EQ(second_stage, c.next);
        EXPECT_EQ(boss_after, c.next == STAGE_BOSS);
        EXPECT_EQ(save_after, std::to_string(c.next));
    }
}

} // namespace
