// replay_watch.cpp -- runs a replay's stage frame by frame at the chosen speed and draws the run's figures over the field's top.
#include "replay/replay_watch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/layout.h"
#include "frame/press_edge.h"
#include "platform/platform.h"
#include "play/player.h"
#include "replay/replay_run.h"

// The band over the top of the field, above the highest row of blocks: two lines of figures.
constexpr ScreenBox FIGURES_BAND = {FIELD_HOLE.x, FIELD_HOLE.y, FIELD_HOLE.w, 26};
constexpr ScreenBox HELP_BAND = {FIELD_HOLE.x, FIELD_HOLE.y + FIELD_HOLE.h - 14, FIELD_HOLE.w, 14};
// LINE_STEP puts the second line of figures 12 pixels under the first, inside the 26-pixel
// FIGURES_BAND. FRAMES_PER_SECOND turns play frames into the clock that is shown: frame 3075 gives
// 6150 hundredths, shown as 1:01.50.
constexpr int LINE_STEP = 12, TEXT_INSET = 3, FRAMES_PER_SECOND = 50;

// Every figure is reset first. last_combo is seeded with the recorded combo, so a combo carried
// into the stage is not counted as hits in the first frame. The result is replay_prepare_stage's:
// "" on success, otherwise what stood in the way.
std::string watch_start(WatchState& w, const Replay& replay)
{
    w = WatchState{};
    w.replay = &replay;
    w.last_combo = int(replay.start.combo);
    return replay_prepare_stage(replay);
}

// For example, a last combo of 3 and a combo of 5 adds 2 hits. A last combo of 7 and a combo of 2
// means a new combo has started, so it adds 2. A drop to 0 adds nothing. best_combo keeps the
// highest combo seen.
static void count_hits(WatchState& w)
{
    // each hit adds one to the combo; a combo that ends and starts anew in one frame counts its new hits
    if (combo > w.last_combo) w.hits += combo - w.last_combo;
    else if (combo < w.last_combo && combo > 0) w.hits += combo;
    if (combo > w.best_combo) w.best_combo = combo;
    w.last_combo = combo;
}

// Runs one play frame and returns false when none was drawn. The frame count still goes up on the
// frame that left the stage, so w.frame counts every recorded frame used. The hashes stay those of
// the last frame that was drawn.
static bool run_one(WatchState& w)
{
    if (w.ended) return false;
    if (!replay_watch_frame(*w.replay, w.frame)) {
        w.ended = true;
        w.frame++;
        return false;
    }
    w.frame++;
    // Taken before watch_draw_figures covers the top band. watch_same_end compares this hash with
    // the recorded end hash.
    w.last_hash = replay_frame_hash(pf_drawn_pixels(), PF_SCREEN_W * PF_SCREEN_H);
    w.last_unlettered_hash = unlettered_frame_hash();
    count_hits(w);
    if (w.frame >= w.replay->frames.size()) w.ended = true; // a run cut short ends here
    return true;
}

int watch_shown_frame(WatchState& w, const WatchControls& c)
{
    // Pausing is ignored once the stage has ended, because an ended watch runs no frames anyway.
    if (c.toggle_pause && !w.ended) w.paused = !w.paused;
    // A left click while paused means a single step (see watch_replay), so the speed only cycles
    // 1x, 2x, 4x, 1x while running.
    if (c.faster && !w.paused) w.speed = w.speed == WATCH_1X ? WATCH_2X : w.speed == WATCH_2X ? WATCH_4X : WATCH_1X;
    // For example, at 4x each shown frame runs four play frames. While paused, a frame runs only
    // when a step was asked for.
    int steps = w.ended ? 0 : w.paused ? (c.step ? 1 : 0) : w.speed;
    int run = 0;
    // The loop stops at the first frame that left the stage. At 4x, if play ends on the second
    // frame, this returns 1 while w.frame has advanced by 2.
    for (int i = 0; i < steps && run_one(w); i++) run++;
    watch_draw_figures(w);
    return run;
}

uint32_t unlettered_frame_hash()
{
    // Sized as one screen of 16-bit pixels. Working on a copy leaves the drawn frame itself
    // untouched.
    static uint16_t plain[PF_SCREEN_W * PF_SCREEN_H]; // (only while watching: no allocation a frame)
    std::memcpy(plain, pf_drawn_pixels(), sizeof plain);
    // Each lettering room is clamped to the screen, with x1 and y1 included and x2 and y2 left
    // out. A room wholly off screen zeroes nothing.
    for (const PfBox& b : pf_lettering_rooms())
        for (int y = std::max(b.y1, 0); y < std::min(b.y2, int(PF_SCREEN_H)); y++)
            for (int x = std::max(b.x1, 0); x < std::min(b.x2, int(PF_SCREEN_W)); x++) plain[y * PF_SCREEN_W + x] = 0;
    return replay_frame_hash(plain, PF_SCREEN_W * PF_SCREEN_H);
}

bool watch_same_end(const WatchState& w)
{
    // A recorded hash of 0 counts as a match. replay_write_fault writes its run with 0, so a
    // fault's replay never shows a mismatch.
    return w.replay->end.last_frame_hash == 0 || w.replay->end.last_frame_hash == w.last_hash;
}

static void band(const ScreenBox& b)
{
    pf_set_blend(PF_BLEND_NONE, 255);
    pf_draw_box(b.x, b.y, b.x + b.w, b.y + b.h, COLOR_BG, true);
}

void watch_draw_figures(const WatchState& w)
{
    const Replay& r = *w.replay;
    // The frame figure never goes past the recorded count, even when w.frame has stepped past it.
    uint32_t shown = w.frame < r.end.frames ? w.frame : r.end.frames;
    int centis = int(shown * 100 / FRAMES_PER_SECOND);
    char state[64], line1[128], line2[128];
    if (w.ended)
        std::snprintf(state, sizeof state, "%s%s", r.end.outcome == REPLAY_CLEARED ? "クリア" : r.end.outcome == REPLAY_LOST ? "ミス" : "中断",
                      watch_same_end(w) ? "" : " (最後の絵が記録と違う)");
    else if (w.paused)
        std::snprintf(state, sizeof state, "一時停止");
    else
        std::snprintf(state, sizeof state, "再生 x%d", w.speed);
    // The time is shown as minutes, seconds and hundredths, taken from centis.
    std::snprintf(line1, sizeof line1, "%s  %u/%u  %d:%02d.%02d", state, unsigned(shown), unsigned(r.end.frames),
                  centis / 6000, centis / 100 % 60, centis % 100);
    // The combo and the hero's hit points are read from the live game, not from the replay.
    std::snprintf(line2, sizeof line2, "STAGE %d  HIT %d  COMBO %d  HP %d", int(r.start.stage), w.hits, combo, player.hp);
    band(FIGURES_BAND);
    pf_draw_text(FIGURES_BAND.x + TEXT_INSET, FIGURES_BAND.y + 1, line1, COLOR_LIGHT, FONT_12);
    pf_draw_text(FIGURES_BAND.x + TEXT_INSET, FIGURES_BAND.y + 1 + LINE_STEP, line2, COLOR_TEXT, FONT_12);
    // The help band covers the bottom of the field only when paused or ended, so it never hides
    // play in motion.
    if (w.paused || w.ended) {
        band(HELP_BAND);
        pf_draw_text(HELP_BAND.x + TEXT_INSET, HELP_BAND.y + 1,
                     w.ended ? "Esc: 終わる" : "右: 再開  左: 1コマ  Esc: 終わる", COLOR_TEXT, FONT_12);
    }
}

std::string watch_replay(const Replay& replay, bool (*next_shown_frame)())
{
    enum { LEFT = 1, RIGHT = 2 };
    WatchState w;
    std::string why = watch_start(w, replay);
    if (!why.empty()) return why;
    // Seeded with the buttons already held, so a button still down when watching starts is not
    // taken as a press.
    int before = pf_mouse_buttons();
    bool told = false;
    do {
        int pressed = buttons_gone_down(pf_mouse_buttons(), before); // since the last shown frame
        WatchControls c;
        // The left button does one of two things, depending on whether the watch is paused: it
        // steps, or it changes speed.
        c.toggle_pause = pressed & RIGHT;
        c.step = (pressed & LEFT) && w.paused;
        c.faster = (pressed & LEFT) && !w.paused;
        watch_shown_frame(w, c);
        // told makes the line print once, even though the loop keeps showing the ended stage until
        // the watcher leaves.
        if (w.ended && !told) {
            std::printf("replay watched: stage %d, %u play frames, last frame %08x, recorded %08x, without lettering %08x\n",
                        int(replay.start.stage), unsigned(w.frame), unsigned(w.last_hash), unsigned(replay.end.last_frame_hash),
                        unsigned(w.last_unlettered_hash));
            std::fflush(stdout);
            told = true;
        }
    } while (next_shown_frame());
    // Returns "" even when the watcher left before the stage ended.
    return "";
}
