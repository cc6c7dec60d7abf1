// replay_watch.h -- watching a replay: the stage runs again on the recorded input, paused, stepped or sped up, with its figures shown.
#pragma once
#include "replay/replay.h"
#include <string>

enum WatchSpeed { WATCH_1X = 1, WATCH_2X = 2, WATCH_4X = 4 };

// What the one who watches asked for in one shown frame.
struct WatchControls {
    bool toggle_pause = false; // right click
    bool step = false;         // left click while paused: one frame on
    bool faster = false;       // left click while running: 1x, 2x, 4x, then 1x again
};

struct WatchState {
    const Replay* replay = nullptr;
    uint32_t frame = 0;        // play frames run so far
    int speed = WATCH_1X;
    bool paused = false;
    bool ended = false;        // play left the stage
    int hits = 0, best_combo = 0, last_combo = 0;
    uint32_t last_hash = 0;    // of the last frame play drew, before the figures are drawn over it
    uint32_t last_unlettered_hash = 0; // the same with the rooms of the face's lettering left out
};

// Sets the game up where the replay's stage started; "" or what stands in the way.
std::string watch_start(WatchState& w, const Replay& replay);
// Runs the frames one shown frame takes (none while paused, speed of them while running) and
// draws the figures over the last; returns the number of play frames run.
int watch_shown_frame(WatchState& w, const WatchControls& c);
void watch_draw_figures(const WatchState& w);
bool watch_same_end(const WatchState& w); // the last frame is the one recorded (or none was recorded)
// FNV-1a of the frame being drawn with every pixel in a room of the face's lettering hashed as 0:
// what the desktop and the page draw alike (their lettering is drawn by different font engines).
uint32_t unlettered_frame_hash();

// Watches the replay with the mouse until the one who watches leaves: the right button pauses and
// resumes, the left steps a frame while paused and otherwise goes 1x, 2x, 4x. next_shown_frame
// presents the picture and waits for the next, false when they leave (Escape, the window closed).
// When the stage ends, a line on standard output gives its play frames, the last frame's hash beside
// the recorded one, and its hash without lettering. "" when it could be watched, else what stood in the way.
std::string watch_replay(const Replay& replay, bool (*next_shown_frame)());
