// test_replay_play.cpp -- a stage played through the harness is kept as a replay that draws the same frames when watched; so is one cut by a fault.
#include "record_files.h"
#include "replay_record.h"
#include "records/assist.h"
#include "frame/startup.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {

// Watches the replay headless: the hash of every frame it presents.
std::vector<uint32_t> watch(const TempDir& dir, const Replay& r, uint32_t* frames_run)
{
    start_headless(dir.path);
    init_system(nullptr);
    std::vector<uint32_t> hashes;
    EXPECT_EQ(replay_prepare_stage(r), "");
    uint32_t i = 0;
    for (; i < r.frames.size(); i++) {
        if (!replay_watch_frame(r, i)) break;
        pf_present();
        hashes.push_back(shown_hash());
        pf_clear_draw_screen();
    }
    *frames_run = i;
    shutdown_system();
    hl_reset();
    return hashes;
}

TEST(ReplayPlay, AStagePlayedIsKeptAndWatchedDrawsEveryFrameAlike)
{
    GameFolder dir;
    Recorded rec = record_stage(dir, 1);
    ASSERT_TRUE(rec.left_play);
    Replay r = load_replay(dir, REPLAY_LAST_FILE);
    EXPECT_EQ(r.end.outcome, REPLAY_CLEARED);
    EXPECT_EQ(r.start.stage, 1);
    EXPECT_EQ(r.start.hit_points, 20);
    EXPECT_EQ(r.start.stock, 3);
    // the frame that leaves the stage draws nothing
    EXPECT_EQ(r.end.frames, rec.hashes.size() + 1);
    EXPECT_EQ(r.end.last_frame_hash, rec.hashes.back());
    EXPECT_EQ(dir.read(replay_best_file(1)), dir.read(REPLAY_LAST_FILE));

    uint32_t run = 0;
    std::vector<uint32_t> watched = watch(dir, r, &run);
    EXPECT_EQ(run, r.end.frames - 1) << "play leaves the stage in the replay's last frame";
    ASSERT_EQ(watched.size(), rec.hashes.size());
    for (size_t i = 0; i < watched.size(); i++)
        ASSERT_EQ(watched[i], rec.hashes[i]) << "play frame " << i + 1 << " of " << watched.size();
}

TEST(ReplayPlay, AStageLeftByClosingTheWindowIsKeptAsTheLastRunCutShort)
{
    GameFolder dir;
    Recorded rec = record_stage(dir, 1, 0, ENTRY_CONTINUE, 1, 500);
    Replay r = load_replay(dir, REPLAY_LAST_FILE);
    EXPECT_EQ(r.end.outcome, REPLAY_UNFINISHED);
    EXPECT_EQ(r.end.frames, 500u);
    EXPECT_EQ(r.end.last_frame_hash, rec.hashes.back());
    EXPECT_FALSE(dir.exists(replay_best_file(1)));
    uint32_t run = 0;
    EXPECT_EQ(watch(dir, r, &run), rec.hashes);
}

// A run with every aid replays exactly where no aid is chosen:
// the replay brings its aids, as it brings the speed.
TEST(ReplayPlay, AnAssistedRunIsWatchedAlikeWithoutTheAidsChosen)
{
    struct Case { const char* assist; int aids, hit_points, stock; } cases[] = {
        {"0,0,2,1,1", 2 | REPLAY_AID_SPARE | REPLAY_AID_SOFT_MOON, 60, 4}, // hit points times 3
        {"0,0,3,0,0,1,1", 3 | REPLAY_AID_GENTLE_DAMP | REPLAY_AID_STRONG_BALL, 20, 3}, // hits that cost nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assist);
        GameFolder dir;
        dir.write("assist.dat", c.assist);
        Recorded rec = record_stage(dir, 1);
        ASSERT_TRUE(rec.left_play);
        Replay r = load_replay(dir, REPLAY_LAST_FILE);
        EXPECT_EQ(r.start.aids, c.aids);
        EXPECT_EQ(r.start.speed_percent, 100);
        EXPECT_EQ(r.start.hit_points, c.hit_points);
        EXPECT_EQ(r.start.max_hit_points, c.hit_points);
        EXPECT_EQ(r.start.stock, c.stock);
        std::filesystem::remove(dir.file("assist.dat")); // the one who watches has chosen no aid
        uint32_t run = 0;
        std::vector<uint32_t> watched = watch(dir, r, &run);
        ASSERT_EQ(watched.size(), rec.hashes.size());
        for (size_t i = 0; i < watched.size(); i++)
            ASSERT_EQ(watched[i], rec.hashes[i]) << "play frame " << i + 1 << " of " << watched.size();
        reset_assist_module();
    }
}

// In TRIAL the hero takes his hit points, balls and the phase of his animation from stage to stage.
TEST(ReplayPlay, TheSecondStageOfATrialRunIsWatchedAlike)
{
    GameFolder dir;
    Recorded rec = record_stage(dir, 1, 0, ENTRY_TRIAL, 2);
    ASSERT_TRUE(rec.left_play);
    Replay r = load_replay(dir, REPLAY_LAST_FILE);
    EXPECT_EQ(r.start.stage, 2);
    EXPECT_TRUE(r.start.flags & REPLAY_TRIAL);
    uint32_t run = 0;
    EXPECT_EQ(watch(dir, r, &run), rec.hashes);
}

// A kept best of more frames is beaten; one of fewer frames stands, unless it is of another map or
// of another version of the game, where it may not replay.
TEST(ReplayPlay, ABetterClearReplacesTheBestAndAWorseOneOfThisGameDoesNot)
{
    enum { VERSION_MINOR = 1 << 8, VERSION_PATCH = 1 << 16 };
    GameFolder dir;
    record_stage(dir, 1);
    Replay first = load_replay(dir, replay_best_file(1));
    Replay slower = first;
    slower.frames.insert(slower.frames.end(), 5000, slower.frames.back());
    Replay faster = first;
    faster.frames.resize(100);
    Replay faster_elsewhere[3] = {faster, faster, faster};
    faster_elsewhere[0].start.map_check ^= 1;
    faster_elsewhere[1].start.version += VERSION_MINOR;
    faster_elsewhere[2].start.version += VERSION_PATCH;
    const struct {
        const char* kept;
        const Replay& best;
        uint32_t frames_after; // of the best kept after the stage is cleared again
    } cases[] = {
        {"a slower clear", slower, first.end.frames},
        {"a faster clear", faster, 100},
        {"a faster clear of another map", faster_elsewhere[0], first.end.frames},
        {"a faster clear of another minor version", faster_elsewhere[1], first.end.frames},
        {"a faster clear of another patch", faster_elsewhere[2], first.end.frames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        dir.write(replay_best_file(1), replay_bytes(c.best));
        record_stage(dir, 1);
        EXPECT_EQ(load_replay(dir, replay_best_file(1)).end.frames, c.frames_after);
    }
}

TEST(ReplayPlay, AFaultMidStageLeavesAReplayOfTheFramesBeforeIt)
{
    const int FAULT_AT = 400;
    GameFolder whole_dir, fault_dir;
    Recorded whole = record_stage(whole_dir, 1);
    ASSERT_GT(whole.hashes.size(), size_t(FAULT_AT));

    GTEST_FLAG_SET(death_test_style, "fast"); // the child writes into the folder the parent reads
    EXPECT_EXIT(
        {
            record_stage(fault_dir, 1, FAULT_AT);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "st_prog_num error.*1\\.0\\.0.*" + fault_dir.file(REPLAY_FAULT_FILE));
    Replay r = load_replay(fault_dir, REPLAY_FAULT_FILE);
    EXPECT_EQ(r.end.outcome, REPLAY_UNFINISHED);
    ASSERT_EQ(r.end.frames, uint32_t(FAULT_AT));
    uint32_t run = 0;
    std::vector<uint32_t> watched = watch(fault_dir, r, &run);
    EXPECT_EQ(run, uint32_t(FAULT_AT));
    whole.hashes.resize(FAULT_AT);
    EXPECT_EQ(watched, whole.hashes);
}

TEST(ReplayPlay, NothingIsKeptWhenTheRecordsFolderCannotBeWrittenAndPlayGoesOn)
{
    GameFolder dir;
    dir.write("save.dat", "1");
    chmod(dir.path.c_str(), 0555);
    std::string report = run_in_child([&] {
        if (!become_unprivileged()) return std::string("cannot drop privileges\n");
        Recorded rec = record_stage(dir, 1);
        return std::string(rec.left_play ? "played to the end\n" : "stopped\n") + messages_shown();
    });
    chmod(dir.path.c_str(), 0700);
    // the stage intro's own record of progress tells the player it cannot be written; no replay does
    EXPECT_EQ(report, "played to the end\n" + message_line("ERROR", "save.dat が開けません"));
    EXPECT_FALSE(dir.exists(REPLAY_LAST_FILE));
    EXPECT_FALSE(dir.exists(replay_best_file(1)));
}

TEST(ReplayPlay, AReplayOfAChangedMapIsRefused)
{
    GameFolder dir;
    record_stage(dir, 1);
    Replay r = load_replay(dir, REPLAY_LAST_FILE);
    r.start.map_check ^= 1;
    start_headless(dir.path);
    init_system(nullptr);
    EXPECT_EQ(replay_prepare_stage(r), "ステージ 1 の地図が、記録した時のものと違います");
    shutdown_system();
    hl_reset();
}

} // namespace
