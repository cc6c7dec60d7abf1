// test_demos.cpp -- the game's demo of every stage fits the stage's map as built and plays to its clear.
#include "replay_record.h"
#include "music_player/music.h"
#include "play/blocks.h"
#include "frame/run_vars.h"
#include "frame/startup.h"
#include <cstdio>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

namespace {

constexpr int STAGES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 99};

Replay demo(int stage)
{
    Replay r;
    std::string said;
    EXPECT_TRUE(replay_load(std::string(TEST_BINARY_DIR) + "/" + replay_demo_file(stage), &r, &said)) << said;
    return r;
}

TEST(Demos, EveryStageHasADemoOfAClearOfItsMapAsBuilt)
{
    GameFolder dir;
    start_headless(dir.path);
    for (int stage : STAGES) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Replay r = demo(stage);
        EXPECT_EQ(r.end.outcome, REPLAY_CLEARED);
        EXPECT_EQ(r.start.stage, stage);
        stage_no = stage;
        load_stage_map();
        EXPECT_EQ(r.start.map_check, stage_map_check()) << "the map changed: cmake --build build --target demos";
    }
    hl_reset();
}

// The layout of a replay file stays as it was when the demos were made: each one read and written
// again gives back its very bytes.
TEST(Demos, EachIsWrittenBackByteForByte)
{
    for (int stage : STAGES) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        std::ifstream in(std::string(TEST_BINARY_DIR) + "/" + replay_demo_file(stage), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Replay r;
        ASSERT_EQ(replay_parse(bytes, &r), "");
        EXPECT_TRUE(replay_bytes(r) == bytes);
    }
}

// Watching all of them takes longer than the suite may (the boss stage alone some 14000 frames):
// the two shortest here, every one with build/tools/make_demos --check build/demo.
TEST(Demos, TheShortestDemosPlayToTheirClear)
{
    for (int stage : {0, 1}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        Replay r = demo(stage);
        GameFolder dir;
        start_headless(dir.path);
        init_system(nullptr);
        ASSERT_EQ(replay_prepare_stage(r), "");
        char tune[32];
        std::snprintf(tune, sizeof tune, "music/stage%02d.pttune", stage);
        EXPECT_STREQ(loaded_tune(), tune) << "the stage's tune, as its intro would have loaded it";
        uint32_t i = 0;
        uint32_t last_hash = 0;
        while (i < r.frames.size() && replay_watch_frame(r, i)) {
            last_hash = replay_frame_hash(pf_drawn_pixels(), PF_SCREEN_W * PF_SCREEN_H);
            i++;
        }
        EXPECT_EQ(i + 1, r.end.frames) << "play leaves the stage in the demo's last frame";
        EXPECT_EQ(scene_no, SCENE_SET_STAGE) << "cleared";
        EXPECT_EQ(last_hash, r.end.last_frame_hash);
        shutdown_system();
        hl_reset();
    }
}

} // namespace
