// test_music_setup.cpp -- init_music and reset_music: channel checks, the silent set-up, failures, music_available.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "music_player/music.h"
#include "music_player/music_window.h"
#include "tune/pxtone.h"
#include "tune/tune.h"
#include "scenes/game_table.h"
#include "frame/startup.h"

namespace {

// Each test starts a headless game in its own temp folder holding a one-note tune, and TearDown
// resets every module, so no music set-up carries over between tests.
struct MusicSetup : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        // Googletest's threadsafe style runs each death test in a freshly started process of this
        // binary; FatalSetUpFailures relies on it through EXPECT_EXIT.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        start_headless(dir.path);
        dir.write("music/title.pttune", "A v15 L o4 a1\n");
    }
    void TearDown() override { reset_all_modules(); }

    static bool heard()
    {
        // Mixes 4410 frames into a buffer of two samples per frame; a single non-zero sample
        // counts as sound.
        std::vector<int16_t> out(2 * 4410);
        hl_mix_audio(out.data(), 4410);
        for (int16_t s : out)
            if (s != 0) return true;
        return false;
    }
};

TEST_F(MusicSetup, ChannelCountDecidesWhetherMusicIsAvailable)
{
    struct Case { int channels, sps, bps; bool available; };
    // Only the channel count decides: 0 channels leaves music off even with a valid format, while
    // 1 or 2 channels turn it on even when the other two codes are 0.
    const Case cases[] = {{0, 2, 1, false}, {1, 0, 0, true}, {1, 1, 1, true}, {2, 2, 1, true}, {2, 0, 0, true}};
    for (const Case& c : cases) {
        // Reset before every case, since a second init_music without a reset is fatal (the "second
        // init" case below).
        reset_all_modules();
        init_music(nullptr, c.channels, c.sps, c.bps);
        EXPECT_EQ(music_available, c.available) << c.channels;
        EXPECT_NE(music_window_handle(), nullptr);
        load_tune("music/title.pttune");
        start_tune();
        EXPECT_EQ(heard(), c.available) << c.channels;
    }
}

TEST_F(MusicSetup, SilentSetUpStillReadiesTheLibrary)
{
    init_music(nullptr, 0, 2, 1);
    EXPECT_FALSE(music_available);
    // the library is up (in its smallest format), so a later re-set-up can switch music on
    reset_music(2, 2, 1);
    EXPECT_TRUE(music_available);
    EXPECT_TRUE(hl_messages().empty());
    start_tune();   // nothing was loaded while music was off
    EXPECT_FALSE(heard());
    load_tune("music/title.pttune");
    start_tune();
    EXPECT_TRUE(heard());
}

TEST_F(MusicSetup, ResetKeepsTheTuneAndCanSwitchMusicOff)
{
    init_music(nullptr, 2, 2, 1);
    load_tune("music/title.pttune");
    reset_music(1, 0, 0);
    EXPECT_TRUE(music_available);
    start_tune();
    EXPECT_TRUE(heard());
    reset_music(0, 2, 1);
    EXPECT_FALSE(music_available);
    EXPECT_FALSE(heard());
    start_tune();   // skipped while music is off
    EXPECT_FALSE(heard());
}

TEST_F(MusicSetup, FailedResetWarnsAndGoesOnWithoutMusic)
{
    init_music(nullptr, 2, 2, 1);
    ASSERT_TRUE(music_available);
    // Both channel counts must fail the same way: a warning with the library's message and
    // caption, and music off, but no exit.
    for (int channels : {1, 2}) {
        reset_music(channels, 7, 1);   // 88200 Hz: the library refuses it
        EXPECT_FALSE(music_available);
        ASSERT_FALSE(hl_messages().empty());
        EXPECT_EQ(hl_messages().back().text, "pxtone setup error BGMは再生されません");
        EXPECT_EQ(hl_messages().back().caption, "ERROR");
    }
    // A good format after a failed reset brings music back, so the failure left the library
    // usable.
    reset_music(2, 2, 1);
    EXPECT_TRUE(music_available);
}

TEST_F(MusicSetup, FatalSetUpFailures)
{
    struct Case { const char* name; std::function<void()> run; const char* message; };
    const Case cases[] = {
        {"channels 3", [] { init_music(nullptr, 3, 2, 1); }, "ERROR: channel_num error"},
        {"channels -1", [] { init_music(nullptr, -1, 2, 1); }, "ERROR: channel_num error"},
        {"reset channels 3", [] { init_music(nullptr, 2, 2, 1); reset_music(3, 2, 1); }, "ERROR: channel_num error"},
        {"class", [] { music_window_fail_next(1); init_music(nullptr, 2, 2, 1); }, "ERROR: ウィンドウクラスの登録に失敗"},
        {"second init", [] { init_music(nullptr, 2, 2, 1); init_music(nullptr, 2, 2, 1); }, "ERROR: ウィンドウクラスの登録に失敗"},
        {"window", [] { music_window_fail_next(2); init_music(nullptr, 2, 2, 1); }, "ERROR: ウィンドウ生成に失敗"},
        {"library", [] { init_music(nullptr, 2, 5, 1); }, "ERROR: pxtone setup error\n"},
        {"silent reset", [] { reset_music(0, 2, 1); }, "ERROR: pxtone setup error\n"},   // never set up
    };
    // Each case runs in a child process that must exit with code 1 and print a message matching
    // the expected text; the child restarts headless itself before running the case.
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                start_headless(dir.path);
                c.run();
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), c.message)
            << c.name;
    }
}

TEST_F(MusicSetup, TuneCallsAreSkippedWhileMusicIsOff)
{
    int window;
    init_music(nullptr, 0, 2, 1);
    ASSERT_EQ(pxtone_Reset(&window, 2, 44100, 16, 0.1f, 1, 0), 1);   // library on, music_available still false
    load_tune("music/title.pttune");
    // The library is on, yet starting it plays nothing, because load_tune skipped loading while
    // music_available was false.
    pxtone_Tune_Start(0, 0);
    EXPECT_FALSE(heard());
    music_available = true;
    start_tune();
    EXPECT_FALSE(heard());   // load_tune did not load
}

TEST_F(MusicSetup, ShutdownStopsAndReleasesTheLibrary)
{
    init_music(nullptr, 2, 2, 1);
    load_tune("music/title.pttune");
    start_tune();
    ASSERT_TRUE(tune_library_playing());
    // After shutdown the library no longer plays, and a direct start reports 0 instead of starting
    // a tune.
    shutdown_system();
    EXPECT_FALSE(tune_library_playing());
    EXPECT_EQ(pxtone_Tune_Start(0, 0), 0);
}

} // namespace
