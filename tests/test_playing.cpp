// test_playing.cpp -- the play scene through the real loop: its steps, events, pause, exits and screen.
#include "harness/playscene_fixture.h"
#include "shots.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/hud.h"
#include "play/player.h"
#include "play/blast.h"
#include "scenes/setstage.h"
#include "tune/tune.h"
#include "music_player/music.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using namespace play_fixture;

struct PlayScene : ::testing::Test {
    TempDir dir;
    SceneProbe probe;
    void SetUp() override { write_play_fixtures(dir); }

    // Everything the intro and the stage loaded is gone again once the scene is left.
    void expect_all_released()
    {
        EXPECT_EQ(probe.images_left, probe.images_at_intro);
        EXPECT_EQ(probe.sounds_left, probe.sounds_at_intro);
    }
};

struct EndingCase {
    const char* name;
    int stage;           // played after a continue from save.dat
    int end_step;        // the play step that runs the ending event
    int event_frames;
    int next_scene;
    std::function<void()> poke; // makes the stage end once the shutter is open and at rest
};

TEST_F(PlayScene, EachEndingRunsItsEventForItsTimeAndLeavesToItsScene)
{
    const EndingCase cases[] = {
        {"hero lost", 3, PLAY_STEP_PLAYER_LOST, 107, SCENE_GAME_OVER, [] { player.hp = 0; }},
        {"last ball lost", 3, PLAY_STEP_WEAPON_EXPIRED, 212, SCENE_GAME_OVER, [] { p_weapon.hp = 1; throw_ball_away(); }},
        {"wall cleared", 5, PLAY_STEP_BLOCK_CLEAR, 224, SCENE_SET_STAGE, [] {}},
        {"wall cleared as the hero falls", 6, PLAY_STEP_BLOCK_CLEAR, 224, SCENE_SET_STAGE, [] { hit_block(blocks[0]); player.hp = 0; }},
        {"boss destroyed", 21, PLAY_STEP_BOSS_CLEAR, 746, SCENE_ENDING, [] { boss.hp = 0; }},
    };
    make_clear_stage(dir, 5);
    dir.write("stage/No06.csv", "0,255,4\n"); // one block of one hit, one guard block
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneProbe p;
        probe = p;
        dir.write("save.dat", std::to_string(c.stage));
        probe.before_play = [&](int call, int) {
            if (call == 40) c.poke();
        };
        run_from_intro(dir, probe, MODE_CONTINUE);
        EXPECT_EQ(probe.step_calls[c.end_step], c.event_frames);
        EXPECT_EQ(probe.left_to, c.next_scene);
        EXPECT_EQ(st_prog_num, PLAY_STEP_START);
        expect_all_released();
        EXPECT_EQ(probe.step_calls.size(), 3u); // begin, play, the one ending
    }
}

TEST_F(PlayScene, LostBallWithStockLeftShowsTheRestAndPlayGoesOn)
{
    std::string shown_text;
    int shown_stock = -1, step3_calls = 0;
    probe.stop_after_play = false;
    probe.max_frames = 400;
    probe.before_play = [&](int call, int step) {
        if (call == 10) throw_ball_away();
        if (step == PLAY_STEP_WEAPON_LOST && ++step3_calls == 120) {
            shown_text = stock_text;
            shown_stock = stock_box.state;
        }
        if (step == PLAY_STEP_WEAPON_LOST && step3_calls == 50) hl_set_buttons(2); // ignored during the event
        if (step == PLAY_STEP_WEAPON_LOST && step3_calls == 51) hl_set_buttons(0);
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(probe.step_calls[PLAY_STEP_WEAPON_LOST], 1 + 105 + 79);
    EXPECT_EQ(shown_stock, 3);
    EXPECT_EQ(shown_text, "残りピルカ 1個"); // 2 left, the ball in play not counted
    EXPECT_EQ(p_weapon.hp, 2);
    EXPECT_EQ(tether_state, TETHER_ATTACHED);
    EXPECT_EQ(st_prog_num, PLAY_STEP_FIELD);
    EXPECT_EQ(pause_sign.state, ACTOR_FINISHED); // the press made during the event did not pause later
    EXPECT_EQ(stock_box.state, ACTOR_FREE);
}

TEST_F(PlayScene, BallLostDuringTheWallClearCostsNothing)
{
    dir.write("stage/No01.csv", "0,255,4\n"); // one block of one hit, one guard block
    int step5_calls = 0;
    probe.before_play = [&](int call, int step) {
        if (call == 40) hit_block(blocks[0]);
        if (step == PLAY_STEP_BLOCK_CLEAR && ++step5_calls == 20) throw_ball_away();
        if (step == PLAY_STEP_BLOCK_CLEAR && step5_calls == 60) {
            EXPECT_EQ(tether_state, TETHER_BROKEN);
            keep_shot("block_clear_praise");
        }
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(probe.step_calls[PLAY_STEP_BLOCK_CLEAR], 224);
    EXPECT_EQ(p_weapon.hp, 3);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(probe.left_to, SCENE_SET_STAGE);
}

TEST_F(PlayScene, RightButtonPausesAndResumes)
{
    probe.stop_after_play = false;
    probe.max_frames = 250;
    FieldSnapshot paused_at{}, paused_later{};
    bool cursor_paused = false, cursor_resumed = true;
    int mouse_x = -1, mouse_y = -1, hero_x = -2, hero_y = -2;
    int32_t shutter_before_resume = 0, shutter_after_resume = 0;
    probe.before_play = [&](int call, int) {
        switch (call) {
        case 8:
            create_blast_at(player, 1);
            combo = 3;
            combo_timer = 30;
            hl_set_buttons(2);
            break;
        case 9:
            hl_set_buttons(0);
            paused_at = snap_field();
            hl_set_mouse(30, 150); // the hero does not follow while paused
            break;
        case 30:
            paused_later = snap_field();
            cursor_paused = hl_cursor_shown();
            keep_shot("pause");
            hl_set_buttons(2);
            shutter_before_resume = shutter.y;
            break;
        case 31:
            hl_set_buttons(0);
            cursor_resumed = hl_cursor_shown();
            pf_mouse_pos(&mouse_x, &mouse_y);
            hero_x = player.x / SUBPIXELS_PER_PIXEL;
            hero_y = player.y / SUBPIXELS_PER_PIXEL;
            shutter_after_resume = shutter.y;
            scene_no = SCENE_QUIT;
            break;
        }
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(paused_at, paused_later);
    EXPECT_EQ(pause_sign.state, ACTOR_FINISHED);
    EXPECT_TRUE(cursor_paused);
    EXPECT_FALSE(cursor_resumed);
    EXPECT_EQ(mouse_x, hero_x); // config.dat chose the unmagnified window
    EXPECT_EQ(mouse_y, hero_y);
    EXPECT_EQ(shutter_after_resume, shutter_before_resume - 8 * SUBPIXELS_PER_PIXEL); // the resuming frame runs
    EXPECT_EQ(times_played("pause.wav"), 2);
}

TEST_F(PlayScene, PauseSignLiesOverTheShutterAndUnderTheSkin)
{
    probe.stop_after_play = false;
    probe.max_frames = 250;
    unsigned first_shutter = 0, first_count = 0, sign = 0, skin = 0, panel = 0;
    probe.before_play = [&](int call, int) {
        if (call == 2) {
            first_shutter = shown_pixel(60, 60);
            first_count = shown_pixel(112, 120);
        }
        if (call == 6) hl_set_buttons(2);
        if (call == 7) hl_set_buttons(0);
        if (call == 8) {
            sign = shown_pixel(100, 110);
            skin = shown_pixel(85, 107);
            panel = shown_pixel(241, 10);
            scene_no = SCENE_QUIT;
        }
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(first_shutter, fix565(FIX_SHUTTER)); // the first frame is drawn closed
    EXPECT_EQ(first_count, fix565(fix_count_cell(10)));
    EXPECT_EQ(sign, fix565(FIX_PAUSE));
    EXPECT_EQ(skin, fix565(FIX_SKIN));
    EXPECT_EQ(panel, fix565(FIX_SKIN));
}

TEST_F(PlayScene, ShutterOpensInThirtyFramesAndTheCountCellLeavesOnTheFourth)
{
    probe.stop_after_play = false;
    probe.max_frames = 250;
    std::map<int, Actor> shutter_at, count_at; // by step-1 frame, after it ran
    probe.before_play = [&](int call, int) {
        shutter_at[call - 2] = shutter;
        count_at[call - 2] = count_sprite;
        if (call == 40) scene_no = SCENE_QUIT;
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(shutter_at[29].y, -232 * SUBPIXELS_PER_PIXEL);
    EXPECT_EQ(shutter_at[30].y, -PF_SCREEN_H * SUBPIXELS_PER_PIXEL);
    EXPECT_EQ(shutter_at[30].vy, -2048);
    EXPECT_EQ(shutter_at[31].vy, 0);
    EXPECT_EQ(count_at[3].anim, 0);
    EXPECT_EQ(count_at[4].anim, 1);
    EXPECT_EQ(count_at[4].vy, -1536);
}

TEST_F(PlayScene, ClearedStageLeadsToTheNextIntroAndSavesIt)
{
    make_clear_stage(dir, 1);
    probe.stop_after_play = false;
    probe.before_intro = [&](int call) {
        if (probe.intro_entries == 2 && call == 5) scene_no = SCENE_QUIT;
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(probe.intro_entries, 2);
    EXPECT_EQ(stage_no, 2);
    EXPECT_EQ(dir.read("save.dat"), "2");
    expect_all_released();
}

TEST_F(PlayScene, BossStageFlashesBeforeTheEnding)
{
    dir.write("save.dat", "21");
    std::map<int, unsigned> field_at; // step-6 frame -> a field pixel
    int step6 = 0;
    probe.before_play = [&](int call, int step) {
        if (call == 10) boss.hp = 0;
        if (step != PLAY_STEP_BOSS_CLEAR) return;
        step6++;
        if (step6 == 1 + 321 + 1 + 21 + 5) keep_shot("boss_flash");
        field_at[step6 - 1] = shown_pixel(120, 120);
    };
    run_from_intro(dir, probe, MODE_CONTINUE);
    EXPECT_EQ(probe.left_to, SCENE_ENDING);
    // the cross covers the field in the lightest shade, then darkens to the darkest
    EXPECT_EQ(field_at[1 + 321 + 1 + 21], COLOR_LIGHT);
    EXPECT_EQ(field_at[1 + 321 + 1 + 21 + 161 + 10], COLOR_LIGHT);
    EXPECT_EQ(field_at[745], COLOR_BG);
    expect_all_released();
}

// How many shown pixels within the actor's picture box have the colour; the pictures may overlap.
unsigned pixels_around(const Actor& a, unsigned colour)
{
    unsigned n = 0;
    for (int y = a.y / SUBPIXELS_PER_PIXEL - a.h / 2; y < a.y / SUBPIXELS_PER_PIXEL + a.h / 2; y++)
        for (int x = a.x / SUBPIXELS_PER_PIXEL - a.w / 2; x < a.x / SUBPIXELS_PER_PIXEL + a.w / 2; x++)
            n += x >= 0 && x < PF_SCREEN_W && y >= 0 && y < PF_SCREEN_H && shown_pixel(x, y) == colour;
    return n;
}

// A frame of play shows each block's tile for its kind and hit points left, the hero and his
// ball where they stand, and the play skin over the field.
TEST_F(PlayScene, APlayFrameShowsTheWallTheHeroAndTheBall)
{
    probe.stop_after_play = false;
    probe.max_frames = 250;
    std::vector<std::pair<unsigned, unsigned>> block_pixels; // (shown, expected) at each block's centre
    unsigned hero = 0, ball = 0, skin = 0;
    probe.before_play = [&](int call, int) {
        if (call != 60) return; // the shutter is open; what is shown is the frame just drawn
        keep_shot("play");
        for (const Actor& b : blocks) {
            if (b.state != ACTOR_ACTIVE) continue;
            int tile_col = b.hp, tile_row = b.kind; // as the fixture sheet colours tile (column, row)
            uint32_t rgb = 0x303030 * uint32_t(1 + tile_row) + 0x000010 * uint32_t(tile_col);
            block_pixels.push_back({shown_pixel(b.x / SUBPIXELS_PER_PIXEL, b.y / SUBPIXELS_PER_PIXEL), fix565(rgb)});
        }
        hero = pixels_around(player, fix565(0xe0a070));
        ball = pixels_around(p_weapon, fix565(0x70a0e0));
        skin = shown_pixel(1, 1);
        scene_no = SCENE_QUIT;
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    ASSERT_EQ(block_pixels.size(), 11u); // the fixture wall: six soft blocks and five guards
    for (auto [shown, expected] : block_pixels) EXPECT_EQ(shown, expected);
    EXPECT_GE(hero, 20u) << "the hero's disc, most of it in sight";
    EXPECT_GE(ball, 6u) << "the ball's disc, most of it in sight";
    EXPECT_EQ(skin, fix565(0x406040));
}

} // namespace

namespace {

TEST(PlaySceneFiles, MissingPicturesAndSoundsDoNotStopAStage)
{
    TempDir dir;
    dir.write("config.dat", "0,1,0,2,1");
    dir.write("stage/No01.csv", "1,1,4\n");
    SceneProbe probe;
    probe.before_play = [](int call, int) {
        if (call == 40) player.hp = 0;
    };
    run_from_intro(dir, probe, MODE_NEW_GAME);
    EXPECT_EQ(probe.intro_calls, 190);
    EXPECT_EQ(probe.step_calls[PLAY_STEP_PLAYER_LOST], 107);
    EXPECT_EQ(probe.left_to, SCENE_GAME_OVER);
    EXPECT_EQ(probe.images_left, 0);
    EXPECT_EQ(probe.sounds_left, 0);
}

} // namespace

namespace {

using namespace play_fixture;

// What the audio device would take in one frame of 20 ms.
void mix_one_frame()
{
    std::vector<int16_t> stereo(size_t(pf_audio_rate() / 50) * 2);
    hl_mix_audio(stereo.data(), pf_audio_rate() / 50);
}

// With music on: each stage starts its own tune, a loss stops it, the boss's fall changes it.
TEST(PlaySceneMusic, StageTuneStartsStopsAndGivesWayToTheBossClearTune)
{
    TempDir dir;
    write_play_fixtures(dir, "0,1,2,2,1");
    dir.write("music/stage01.pttune", "A v15 L o4 a1\n");
    dir.write("music/boss_clear.pttune", "A v15 L o4 c1\n");
    const struct { const char* name; int mode; const char* save; bool stage_tune; } cases[] = {
        {"stage 1 has a tune", MODE_NEW_GAME, nullptr, true},
        {"stage 2 has none", MODE_CONTINUE, "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.save) dir.write("save.dat", c.save);
        SceneProbe probe;
        bool at_play = false, before_landing = false, after_landing = true;
        int step2 = 0;
        probe.before_play = [&](int call, int step) {
            mix_one_frame();
            if (call == 2) at_play = tune_library_playing();
            if (call == 40) player.hp = 0;
            if (step == PLAY_STEP_PLAYER_LOST && ++step2 == 80) before_landing = tune_library_playing();
            if (step == PLAY_STEP_PLAYER_LOST && step2 == 100) after_landing = tune_library_playing();
        };
        run_from_intro(dir, probe, c.mode);
        EXPECT_TRUE(music_available);
        EXPECT_EQ(at_play, c.stage_tune);
        EXPECT_EQ(before_landing, c.stage_tune);
        EXPECT_FALSE(after_landing);
    }

    dir.write("save.dat", "21");
    SceneProbe probe;
    bool before = true, after = false;
    probe.before_play = [&](int call, int step) {
        mix_one_frame();
        if (call == 40) boss.hp = 0;
        if (step == PLAY_STEP_BOSS_CLEAR && !before) after = after || tune_library_playing();
        if (call == 41) before = tune_library_playing();
    };
    run_from_intro(dir, probe, MODE_CONTINUE);
    EXPECT_FALSE(before); // no tune for stage 21 in this folder
    EXPECT_TRUE(after);
    EXPECT_EQ(probe.left_to, SCENE_ENDING);
}

} // namespace
