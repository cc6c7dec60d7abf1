// replay_run.h -- every stage played is recorded; the last run and each stage's best clear are kept beside the records.
#pragma once
#include "replay/replay.h"
#include <string>

// The files, beside config.dat: one last run, one best clear a stage, one run cut by a fault.
extern const char* const REPLAY_LAST_FILE;  // "last.replay"
extern const char* const REPLAY_FAULT_FILE; // "fault.replay"
std::string replay_best_file(int stage);    // "best-07.replay"
// The game's demo of a stage, among its assets (a clear a person could follow): "demo/stage07.replay".
std::string replay_demo_file(int stage);

// At the end of the count-down: recording starts, unless the records folder cannot be written.
void replay_stage_starts();
// The play scene's progress routine as the scene table runs it: each frame's input goes into the
// stage's replay, with how the frame left the stage.
int replay_play_progress();
// After each play frame: notes the input play read; when the frame ended the stage (result as
// PLYNG_progress gives it), the run is written as the last one and, a clear with fewer frames
// than the kept one, as the stage's best.
void replay_play_frame(int result);
// At the end of the program: a stage left by quitting or closing the window is kept as the last
// run, cut short.
void replay_keep_unfinished();
// The run in progress written as the fault's replay: its path, "" when none was written.
std::string replay_write_fault();

// The watcher: puts the game where the replay's stage started, the play scene next. "" when it
// could, else what stands in the way (a changed stage map).
std::string replay_prepare_stage(const Replay& replay);

// One frame of a watched replay, drawn but not presented: play runs on the input of frame i.
// False when play left the stage in that frame (nothing was drawn then).
bool replay_watch_frame(const Replay& replay, uint32_t i);

uint32_t stage_map_check(); // CRC-32 of the blocks as they stand
