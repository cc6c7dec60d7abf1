// replay.h -- a stage's run as a small file: how the stage started, then the pointer and buttons of every play frame.
#pragma once
#include <cstdint>
#include "frame/play_input.h"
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

// Start flags.
enum { REPLAY_TRIAL = 1, REPLAY_FOCUS_LOSS_ANSWERED = 2, REPLAY_START_FLAGS = 3 };
// The assist's aids besides the speed that a run was played with: the hit points' step in the low
// two bits (0..2 for 1..3 times, 3 for hits that cost nothing), then a bit each.
enum {
    REPLAY_AID_HP_STEP = 3, REPLAY_AID_SPARE = 4, REPLAY_AID_SOFT_MOON = 8, REPLAY_AID_GENTLE_DAMP = 16,
    REPLAY_AID_STRONG_BALL = 32, REPLAY_AIDS = 63
};

// Everything that decides a stage from the end of its count-down on, besides the input.
struct ReplayStart {
    uint8_t version[3] = {0, 0, 0}; // the game's version, major, minor, patch
    uint8_t stage = 0;              // 0..21, or 99
    uint8_t flags = 0;              // REPLAY_TRIAL, REPLAY_FOCUS_LOSS_ANSWERED
    uint8_t screen_mode = 0;        // 0..3: a magnified window multiplies the pointer in play
    uint8_t speed_percent = 100;    // the game's pace (a slower assist pace changes no frame's logic)
    uint8_t aids = 0;               // REPLAY_AID_HP_STEP, REPLAY_AID_SPARE, ... REPLAY_AID_STRONG_BALL
    uint32_t random_state = 1;      // the game's random generator, never 0
    uint32_t map_check = 0;         // CRC-32 of the stage's blocks as loaded
    int32_t score = 0, hiscore = 0;
    int16_t hit_points = 0, max_hit_points = 0;
    uint8_t stock = 0;              // spare balls, the one in play not counted
    uint8_t hp_blink = 0;           // the gauge's blink phase 0..7
    uint8_t guard_left = 0, guard_right = 0; // the re-click guards of the two buttons, 0..4
    uint16_t combo = 0;
    uint8_t combo_timer = 0;
    uint16_t hero_anim = 0, ball_anim = 0; // animation phases, carried from stage to stage in a TRIAL run
    bool operator==(const ReplayStart&) const = default;
};

struct ReplayEnd {
    uint8_t outcome = REPLAY_UNFINISHED;
    uint32_t frames = 0;            // play frames recorded, 1..REPLAY_MAX_FRAMES
    uint32_t last_frame_hash = 0;   // FNV-1a of the last frame drawn, 0 when not known
};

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
