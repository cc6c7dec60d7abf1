// test_gameover.cpp -- the game-over screen: the high score on entry, continue, back to the title, held buttons.
#include "harness/scene_script.h"
#include "frame/layout.h"
#include "scenes/gameover.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

const ScreenPoint CONTINUE = GAME_OVER_CONTINUE;
const ScreenPoint TO_TITLE = GAME_OVER_TITLE;

struct GameOverRun {
    int frames_in_scene = 0;       // presented frames of the (first) visit
    int frames_from_click = 0;     // presented frames from the frame that took the choice on
    int next_scene = -1;
    int game_mode_at_choice = -1;
    unsigned play_skin_pixel = 0, gameover_pixel = 0, hover_outline_pixel = 0;
};

// Enters the game-over scene straight after start-up with the given score; clicks at the given
// point once the scene runs (or never with x < 0). hold_on_entry: the button is down, over
// continue, already when the scene starts, and is let go only at the scene's 10th frame.
GameOverRun run_gameover(const TempDir& dir, int start_score, int x, int y, bool hold_on_entry = false,
                         bool trial = false)
{
    GameOverRun out;
    bool clicked = false;
    int click_frame = 0;
    run_game(dir.path, 400, [&](int frame) {
        if (frame == 1) {
            scene_no = SCENE_GAME_OVER;
            score = start_score;
            trial_mode = trial;
            if (hold_on_entry) {
                hl_set_mouse(CONTINUE.x, CONTINUE.y);
                hl_set_buttons(1);
            }
            return;
        }
        if (scene_no != SCENE_GAME_OVER) {
            if (out.next_scene < 0) out.next_scene = scene_no;
            hl_set_escape(true);
            return;
        }
        out.frames_in_scene++;
        if (click_frame) out.frames_from_click++;
        if (out.frames_in_scene == 60) hl_set_escape(true); // nothing was chosen
        if (frame == 3) {
            out.play_skin_pixel = pixel_at(300, 10);
            out.gameover_pixel = pixel_at(100, 65);
        }
        if (hold_on_entry && out.frames_in_scene == 10) hl_set_buttons(0);
        int clicking_at = hold_on_entry ? 15 : 5;
        if (x >= 0 && !clicked && out.frames_in_scene == clicking_at - 2) hl_set_mouse(x, y); // hover first
        if (x >= 0 && !clicked && out.frames_in_scene == clicking_at - 1) {
            out.hover_outline_pixel = pixel_at(x - 30, y - 7);
            hl_set_buttons(1);
            clicked = true;
        } else if (clicked && !click_frame) {
            click_frame = frame;
            out.frames_from_click = 1;
            out.game_mode_at_choice = game_mode;
            hl_set_buttons(0);
        }
    });
    return out;
}

TEST(GameOver, HighScoreWrittenOnEveryEntry)
{
    struct Case { std::string file; int score; std::string written; int hiscore; };
    for (const Case& c : {Case{"", 120, "120", 120}, Case{"500", 120, "500", 500}, Case{"500", 500, "500", 500},
                          Case{"500", 900, "900", 900}}) {
        SCOPED_TRACE(c.file + " / " + std::to_string(c.score));
        TempDir dir;
        write_scene_fixtures(dir);
        if (!c.file.empty()) dir.write("hiscore.dat", c.file);
        run_gameover(dir, c.score, -1, -1);
        EXPECT_EQ(dir.read("hiscore.dat"), c.written);
        EXPECT_EQ(hiscore, c.hiscore);
        EXPECT_EQ(score, c.score); // staying on the screen keeps the score
    }
}

TEST(GameOver, ContinueInANormalRunAndInATrialRun)
{
    for (bool trial : {false, true}) {
        SCOPED_TRACE(trial);
        TempDir dir;
        write_scene_fixtures(dir);
        GameOverRun r = run_gameover(dir, 300, CONTINUE.x, CONTINUE.y, false, trial);
        EXPECT_EQ(r.next_scene, SCENE_SET_STAGE);
        EXPECT_EQ(r.game_mode_at_choice, trial ? 2 : 1);
        EXPECT_EQ(score, 0);
        EXPECT_EQ(r.frames_from_click, 41);
        EXPECT_EQ(times_played("decide.wav"), 1);
        EXPECT_EQ(dir.read("hiscore.dat"), "300");
    }
}

TEST(GameOver, BackToTheTitleAfterTwentyOneFramesKeepsTheScore)
{
    TempDir dir;
    write_scene_fixtures(dir);
    GameOverRun r = run_gameover(dir, 250, TO_TITLE.x, TO_TITLE.y);
    EXPECT_EQ(r.next_scene, SCENE_TITLE);
    EXPECT_EQ(r.frames_from_click, 21);
    EXPECT_EQ(score, 250);
    EXPECT_EQ(times_played("decide.wav"), 1);
}

TEST(GameOver, ScreenShowsThePlayFrameAndTheHoveredChoice)
{
    TempDir dir;
    write_scene_fixtures(dir);
    GameOverRun r = run_gameover(dir, 0, CONTINUE.x, CONTINUE.y);
    EXPECT_EQ(r.play_skin_pixel, fixture_color(PLAY_SKIN_RGB));
    EXPECT_EQ(r.gameover_pixel, fixture_color(GAMEOVER_SKIN_RGB));
    EXPECT_EQ(r.hover_outline_pixel, COLOR_LIGHT); // the outline's top-left corner (242, 145)
}

TEST(GameOver, ButtonHeldOnEntryDoesNotChoose)
{
    TempDir dir;
    write_scene_fixtures(dir);
    GameOverRun r = run_gameover(dir, 10, CONTINUE.x, CONTINUE.y, true);
    EXPECT_EQ(r.next_scene, SCENE_SET_STAGE);
    EXPECT_EQ(r.frames_in_scene, 14 + 41); // only the fresh press at frame 15 chose
}

TEST(GameOver, PressOutsideBothChoicesDoesNothing)
{
    for (auto [x, y] : {std::pair{243, 152}, std::pair{301, 152}, std::pair{272, 146}, std::pair{270, 174},
                        std::pair{100, 100}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        TempDir dir;
        write_scene_fixtures(dir);
        GameOverRun r = run_gameover(dir, 10, x, y);
        EXPECT_EQ(r.next_scene, -1);
        EXPECT_EQ(times_played("decide.wav"), 0);
    }
}

// Game overs in one session, each left by CONTINUE: the stage lost and whether an aid was on, and
// whether the screen pointed to the aids. It does so from the third loss in a row at one stage;
// otherwise its frames are the ones it always drew.
TEST(GameOver, OffersTheAidsAfterThreeLossesInARowAtOneStage)
{
    struct Loss { int stage; bool aid; bool offered; };
    struct Case { const char* how; std::vector<Loss> losses; };
    const Case cases[] = {
        {"one, two, three, four at one stage", {{7, false, false}, {7, false, false}, {7, false, true}, {7, false, true}}},
        {"a loss at another stage starts again",
         {{7, false, false}, {7, false, false}, {8, false, false}, {7, false, false}, {7, false, false}, {7, false, true}}},
        {"an aid on hides it and clears the count",
         {{7, false, false}, {7, false, false}, {7, false, true}, {7, true, false}, {7, false, false}, {7, false, false},
          {7, false, true}}},
        {"the boss counts as a stage", {{STAGE_BOSS, false, false}, {STAGE_BOSS, false, false}, {STAGE_BOSS, false, true}}},
    };
    constexpr int LOOK_AT = 4;              // frame of a visit the screen is looked at, the pointer away from the choices
    constexpr int OFFER_TOP = 136, OFFER_BOTTOM = 156;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TempDir dir;
        write_scene_fixtures(dir);
        size_t visit = 0;
        int in_scene = 0;
        std::vector<int> lit(c.losses.size(), -1);
        std::vector<std::vector<uint16_t>> frames(c.losses.size());
        run_game(dir.path, 100 * int(c.losses.size()), [&](int) {
            if (scene_no != SCENE_GAME_OVER) {
                if (in_scene > 0) visit++, in_scene = 0;
                if (visit == c.losses.size()) {
                    hl_set_escape(true);
                    return;
                }
                scene_no = SCENE_GAME_OVER; // lost again at once
                stage_no = c.losses[visit].stage;
                assist_spare = c.losses[visit].aid ? 1 : 0;
                score = 0;
                hl_set_mouse(100, 100);
                hl_set_buttons(0);
                return;
            }
            in_scene++;
            if (in_scene == LOOK_AT) {
                lit[visit] = 0;
                for (int y = OFFER_TOP; y < OFFER_BOTTOM; y++)
                    for (int x = FIELD_HOLE.x; x < FIELD_HOLE.x + FIELD_HOLE.w; x++) lit[visit] += pixel_at(x, y) == COLOR_LIGHT;
                frames[visit].assign(hl_frame_buffer(), hl_frame_buffer() + PF_SCREEN_W * PF_SCREEN_H);
            }
            if (in_scene == LOOK_AT + 1) hl_set_mouse(CONTINUE.x, CONTINUE.y);
            if (in_scene == LOOK_AT + 2) hl_set_buttons(1);
            if (in_scene == LOOK_AT + 3) hl_set_buttons(0);
        });
        ASSERT_EQ(visit, c.losses.size());
        for (size_t i = 0; i < c.losses.size(); i++) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(lit[i] > 100, c.losses[i].offered) << lit[i] << " lit pixels under the banner";
            if (!c.losses[i].offered && !c.losses[i].aid && c.losses[i].stage == c.losses[0].stage) {
                EXPECT_TRUE(frames[i] == frames[0]) << "the screen as it always was";
            }
        }
        EXPECT_EQ(GMOVR_offers_assist(), c.losses.back().offered);
    }
}

} // namespace
