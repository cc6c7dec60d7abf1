// test_scene_music.cpp -- when the scenes' tunes sound, heard through the mixer frame by frame.
#include "harness/scene_script.h"
#include "frame/layout.h"
#include "music_player/music.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One held square-wave note for ever: any tune of these names sounds as long as it plays.
void write_tunes(const TempDir& dir)
{
    for (const char* name : {"splay", "title", "ending", "stage01", "stage21"})
        dir.write(std::string("music/") + name + ".pttune", "#tempo 120\nA @2 v12 q8 L c1\n");
    dir.write("config.dat", "1,0,2,2,1"); // sound effects off: what the mixer gives is the tune alone
}

// Mixes the audio of one 20 ms frame and tells whether the tune could be heard in it.
bool tune_heard()
{
    static int16_t buf[882 * 2];
    hl_mix_audio(buf, 882);
    int peak = 0;
    for (int16_t s : buf) peak = std::max(peak, std::abs(int(s)));
    return peak > 500;
}

struct MusicRun : ::testing::Test {
    TempDir dir;
    std::vector<bool> heard{false}; // heard[k]: the tune sounded during presented frame k
    void SetUp() override
    {
        write_scene_fixtures(dir);
        write_tunes(dir);
    }
    // run_game with the mixer called at every presented frame
    void run(int frames, std::function<void(int)> script)
    {
        run_game(dir.path, frames, [&](int frame) {
            heard.push_back(tune_heard());
            script(frame);
        });
    }
    int count_heard(int from, int to) const
    {
        int n = 0;
        for (int k = from; k <= to && k < int(heard.size()); k++) n += heard[k];
        return n;
    }
};

TEST_F(MusicRun, OpeningTunePlaysFromFrame158To173)
{
    run(200, [](int) {});
    ASSERT_TRUE(music_available);
    EXPECT_EQ(count_heard(1, 157), 0);
    EXPECT_EQ(count_heard(159, 172), 14);
    EXPECT_EQ(count_heard(175, 199), 0);
}

TEST_F(MusicRun, TitleTuneFromTheGoToTitleSceneUntilAChoice)
{
    Mouse mouse;
    SceneFrames frames;
    int title_from = 0, click = 0;
    run(2000, [&](int frame) {
        frames.tick();
        mouse.tick();
        if (scene_no == SCENE_TITLE && !title_from) title_from = frame;
        if (scene_no == SCENE_TITLE && frames.count[SCENE_TITLE] == 30) {
            mouse.press(TITLE_ENTRY_CENTRE[0].x, TITLE_ENTRY_CENTRE[0].y);
            click = frame + 1;
        }
        if (click && frame == click + 30) hl_set_escape(true);
    });
    ASSERT_TRUE(music_available);
    ASSERT_GT(title_from, 0);
    EXPECT_EQ(count_heard(262, click - 1), click - 262); // from the go-to-title scene's first frame on
    EXPECT_EQ(count_heard(click + 2, click + 30), 0);    // the choice stops it
}

TEST_F(MusicRun, GameOverStartsTheTitleTuneOnlyOnTheWayToTheTitle)
{
    int choice = 0, title_at = 0;
    run(200, [&](int frame) {
        if (frame == 1) {
            scene_no = SCENE_GAME_OVER;
            hl_set_mouse(GAME_OVER_TITLE.x, GAME_OVER_TITLE.y);
        }
        if (frame == 5) hl_set_buttons(1);
        if (frame == 6) {
            choice = frame;
            hl_set_buttons(0);
        }
        if (scene_no == SCENE_TITLE && !title_at) title_at = frame;
        if (title_at && frame == title_at + 10) hl_set_escape(true);
    });
    ASSERT_TRUE(music_available);
    EXPECT_EQ(count_heard(2, choice + 20), 0);
    EXPECT_EQ(title_at, choice + 21);
    EXPECT_EQ(count_heard(title_at, title_at + 10), 11);
}

TEST_F(MusicRun, ConfigIsSilentAndMusicOffKeepsTheTitleSilent)
{
    for (bool music_off : {false, true}) {
        SCOPED_TRACE(music_off);
        heard.assign(1, false);
        Mouse mouse;
        SceneFrames frames;
        int config_from = 0, config_to = 0, back = 0;
        run(3000, [&](int frame) {
            frames.tick();
            mouse.tick();
            if (skip_to_title(mouse)) return;
            if (scene_no == SCENE_TITLE && frames.visits[SCENE_CONFIG] == 0 && mouse.ready()) mouse.press(260, 200);
            if (scene_no == SCENE_CONFIG) {
                if (!config_from) config_from = frame;
                config_to = frame;
                if (music_off && frames.count[SCENE_CONFIG] == 10) mouse.press(104, 48); // BGM stereo -> off
                if (frames.count[SCENE_CONFIG] == 20) mouse.press(104, 112);            // apply
            }
            if (scene_no == SCENE_TITLE && frames.visits[SCENE_CONFIG] == 1) {
                if (!back) back = frame;
                if (frame == back + 10) hl_set_escape(true);
            }
        });
        EXPECT_EQ(count_heard(config_from + 1, config_to), 0);
        EXPECT_EQ(count_heard(back, back + 10), music_off ? 0 : 11);
        EXPECT_EQ(music_available, !music_off);
    }
}

TEST_F(MusicRun, EndingTuneWithTheStaffRollThenFadesOut)
{
    run(2800, [&](int frame) {
        if (frame == 1) scene_no = SCENE_ENDING;
    });
    ASSERT_TRUE(music_available);
    // ending frame k is presented frame k + 1
    EXPECT_EQ(count_heard(2, 964), 0);
    EXPECT_EQ(count_heard(965, 2565), 2565 - 965 + 1);
    EXPECT_EQ(count_heard(2566 + 160, 2799), 0); // silent once the 3000 ms fade has run out
}

} // namespace
