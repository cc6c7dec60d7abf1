// replay.h -- a stage's run as a small file: how the stage started, then the pointer and buttons of every play frame.
#pragma once
#include <cstdint>
#include "frame/play_input.h"
#include "replay/run_state.h"
#include <string>
#include <vector>

enum {
    REPLAY_FORMAT = 1,                    // the layout below; another number is not read
    REPLAY_HEADER_BYTES = 64,             // the coded input starts here
    REPLAY_CHECK_BYTES = 4,               // the CRC-32 of everything before it, at the very end
    REPLAY_MAX_FRAMES = 50 * 60 * 60,     // an hour of play; a longer run is not kept
    REPLAY_MAX_BYTES = 256 * 1024,        // no replay file is larger
    REPLAY_MAX_INPUT_BYTES = REPLAY_MAX_BYTES - REPLAY_HEADER_BYTES - REPLAY_CHECK_BYTES,
};

// How the run ended.
enum ReplayOutcome {
    REPLAY_UNFINISHED = 0, // cut short: the window closed, the player quit, the game stopped on a fault
    REPLAY_CLEARED = 1,
    REPLAY_LOST = 2,
    REPLAY_OUTCOMES = 3
};

struct ReplayEnd {
    uint8_t outcome = REPLAY_UNFINISHED;
    uint32_t frames = 0;            // play frames recorded, 1..REPLAY_MAX_FRAMES
    uint32_t last_frame_hash = 0;   // FNV-1a of the last frame drawn, 0 when not known
};

// The file's own fields in the header, around the run's state (RUN_STATE places the rest); a byte
// that no field holds is reserved, and 0.
struct ReplayFileField {
    const char* name; // as docs/replay-format.md names it
    int at, bytes;
};
enum { REPLAY_FILE_FIELDS = 7 };
extern const ReplayFileField REPLAY_FILE_FIELD[REPLAY_FILE_FIELDS];

struct Replay {
    ReplayStart start;
    ReplayEnd end;
    std::vector<ReplayInput> frames;
};

// ---- recording, into a fixed buffer: nothing is allocated until the file is made ----
void replay_record_start(const ReplayStart& start);
void replay_record_frame(const ReplayInput& input); // does nothing unless recording
bool replay_recording();                            // started and not yet too long
uint32_t replay_recorded_frames();
const ReplayStart& replay_recorded_start();
// The file's bytes of the run recorded so far (which goes on being recorded); "" when nothing is.
std::string replay_record_bytes(uint8_t outcome, uint32_t last_frame_hash);
void replay_record_stop();
void reset_replay_module(); // no recording (tests)

// ---- files ----
std::string replay_bytes(const Replay& replay); // "" when it holds no frame or too many
// "" when bytes hold a sound replay, put into out; else what is wrong with them, in words.
std::string replay_parse(const std::string& bytes, Replay* out);
// Reads the replay file at path. False with a message that names the file and what is wrong.
bool replay_load(const std::string& path, Replay* out, std::string* message);

uint32_t replay_crc32(const uint8_t* bytes, size_t n, uint32_t crc = 0);
uint32_t replay_frame_hash(const uint16_t* pixels, size_t n); // FNV-1a of a frame's pixels
