// test_replay_watch.cpp -- the watcher runs as many play frames a shown frame as its speed, none while paused but the one stepped, and ends where the run ended.
#include "replay_record.h"
#include "records/replay_watch.h"
#include <gtest/gtest.h>

namespace {

TEST(ReplayWatch, SpeedsPauseAndStepRunTheFramesAskedForToTheRecordedEnd)
{
    GameFolder dir;
    record_stage(dir, 1);
    Replay r = load_replay(dir, REPLAY_LAST_FILE);
    start_headless(dir.path);
    init_system(nullptr);
    WatchState w;
    ASSERT_EQ(watch_start(w, r), "");
    WatchControls none, faster, pause, step;
    faster.faster = true;
    pause.toggle_pause = true;
    step.step = true;
    const struct {
        const WatchControls& asked;
        int frames_run;
    } shown[] = {
        {none, 1}, {faster, 2}, {faster, 4}, {none, 4}, {pause, 0}, {none, 0}, {step, 1},
        {faster, 0}, {step, 1}, {pause, 4}, {faster, 1}, {none, 1},
    };
    uint32_t total = 0;
    for (const auto& s : shown) {
        EXPECT_EQ(watch_shown_frame(w, s.asked), s.frames_run) << "after " << total << " frames";
        total += uint32_t(s.frames_run);
    }
    EXPECT_EQ(w.frame, total);

    // the figures stand in two lines over the top of the field
    pf_present();
    int lines_at_top = 0;
    for (const HlBox& b : hl_text_boxes()) lines_at_top += b.y1 < 30;
    EXPECT_GT(lines_at_top, 0);

    int shown_frames = 0;
    while (!w.ended && shown_frames < 20000) {
        watch_shown_frame(w, faster.faster && w.speed != WATCH_4X ? faster : none);
        shown_frames++;
    }
    EXPECT_EQ(w.frame, r.end.frames);
    EXPECT_TRUE(watch_same_end(w)) << "the last frame drawn is the one the run ended on";
    EXPECT_GT(w.hits, 0);
    EXPECT_EQ(watch_shown_frame(w, step), 0) << "nothing runs past the end";
    shutdown_system();
    hl_reset();
}

} // namespace
