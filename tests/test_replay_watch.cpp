// test_replay_watch.cpp -- the watcher runs as many play frames a shown frame as its speed, none while paused but the one stepped, and ends where the run ended.
#include "replay_record.h"
#include "replay/replay_watch.h"
#include "frame/colors_fonts.h"
#include "frame/startup.h"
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

// The hash the desktop and the page share leaves out the rooms of the face's lettering, whose
// glyphs the page's browser draws its own way, and nothing else: not the small pixel font's capitals,
// not a pixel beside the room.
TEST(ReplayWatch, TheUnletteredHashLeavesOutTheFacesLetteringAndNothingElse)
{
    GameFolder dir;
    start_headless(dir.path);
    init_system(nullptr);
    constexpr int X = 100, Y = 100;
    auto frame = [&](const char* text, int font, int dot_x = -1) {
        pf_clear_draw_screen();
        pf_set_blend(PF_BLEND_NONE, 255);
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
        pf_draw_text(X, Y, text, COLOR_LIGHT, font);
        if (dot_x >= 0) pf_draw_box(dot_x, Y, dot_x + 1, Y + 1, COLOR_LIGHT, true);
        return std::pair{replay_frame_hash(pf_drawn_pixels(), PF_SCREEN_W * PF_SCREEN_H), unlettered_frame_hash()};
    };
    const struct {
        const char* what;
        const char* a;
        const char* b;
        int font;
        int dot_x; // a pixel drawn beside the text in b, or -1
        bool same_unlettered;
    } cases[] = {
        {"other glyphs of the face, as another engine draws them", "VS地球", "地球VS", FONT_12, -1, true},
        {"a bold line of the face", "タルーボ！！", "さすがタルボ", FONT_16_BOLD, -1, true},
        {"the small font's capitals are the game's own", "NORMAL", "TRIAL", FONT_12, -1, false},
        {"a pixel right of the room", "地球", "地球", FONT_12, X + 3 * 12, false},
        {"a pixel inside the room", "地球", "地球", FONT_12, X + 3 * 12 - 1, true},
    };
    for (const auto& c : cases) {
        auto [full_a, plain_a] = frame(c.a, c.font);
        auto [full_b, plain_b] = frame(c.b, c.font, c.dot_x);
        EXPECT_NE(full_a, full_b) << c.what;
        EXPECT_EQ(plain_a == plain_b, c.same_unlettered) << c.what;
    }
    shutdown_system();
    hl_reset();
}

} // namespace
