// run_state.h -- the state a stage's run starts from and carries, listed once: where the game keeps each value, its place in a replay's header, its range.
#pragma once
#include <cstdint>

// Start flags.
enum { REPLAY_TRIAL = 1, REPLAY_FOCUS_LOSS_ANSWERED = 2, REPLAY_START_FLAGS = 3 };
// The assist's aids besides the speed that a run was played with: the hit points' step in the low
// two bits (0..2 for 1..3 times, 3 for hits that cost nothing), then a bit each.
enum {
    REPLAY_AID_HP_STEP = 3, REPLAY_AID_SPARE = 4, REPLAY_AID_SOFT_MOON = 8, REPLAY_AID_GENTLE_DAMP = 16,
    REPLAY_AID_STRONG_BALL = 32, REPLAY_AIDS = 63
};

// Everything that decides a stage from the end of its count-down on, besides the input: a value
// for each row of RUN_STATE, as the header's bytes hold it.
struct ReplayStart {
    int64_t version = 0;         // the game's version: major, minor << 8, patch << 16
    int64_t stage = 0;           // 0..21, or 99
    int64_t flags = 0;           // REPLAY_TRIAL, REPLAY_FOCUS_LOSS_ANSWERED
    int64_t aids = 0;            // REPLAY_AID_HP_STEP, REPLAY_AID_SPARE, ... REPLAY_AID_STRONG_BALL
    int64_t random_state = 1;    // the game's random generator, never 0
    int64_t map_check = 0;       // CRC-32 of the stage's blocks as loaded
    int64_t screen_mode = 0;     // 0..3: a magnified window multiplies the pointer in play
    int64_t speed_percent = 100; // the game's pace (a slower assist pace changes no frame's logic)
    int64_t score = 0, hiscore = 0;
    int64_t hit_points = 0, max_hit_points = 0;
    int64_t stock = 0;           // spare balls, the one in play not counted
    int64_t hp_blink = 0;        // the gauge's blink phase 0..7
    int64_t guard_left = 0, guard_right = 0; // the re-click guards of the two buttons, 0..4
    int64_t combo = 0, combo_timer = 0;
    int64_t hero_anim = 0, ball_anim = 0; // animation phases, carried from stage to stage in a TRIAL run
    bool operator==(const ReplayStart&) const = default;
};

// How a field's value is checked when a replay is read.
enum RunCheck {
    RUN_CHECK_NONE,     // any value will do
    RUN_CHECK_STAGE,    // a stage the game has (checked by the reader itself)
    RUN_CHECK_BITS,     // no bit set but those in hi
    RUN_CHECK_NOT_ZERO,
    RUN_CHECK_RANGE,    // lo..hi, or lo..the value of hi_field
};
// When a watched run puts a field in place (replay_prepare_stage): with the run and its settings
// before the stage's map is loaded, on the hero once he is placed, or last of all (the random
// generator, once nothing else draws on it). The game's version and the map's check are not put.
enum RunPut { RUN_NOT_PUT, RUN_PUT_WITH_THE_RUN, RUN_PUT_ON_THE_HERO, RUN_PUT_LAST };

// A row of the table; what a row leaves out is 0 or none.
struct RunField {
    const char* name = nullptr;              // in messages and in docs/replay-format.md
    int64_t ReplayStart::*value = nullptr;   // where a replay's start holds it
    int at = 0, bytes = 0;                   // its place and width in the header, little-endian
    bool is_signed = false;                  // read back as a signed number of its width
    int check = RUN_CHECK_NONE;              // RunCheck
    int64_t lo = 0, hi = 0;                  // see RunCheck
    int64_t ReplayStart::*hi_field = nullptr; // RUN_CHECK_RANGE: the field whose value is the highest
    const char* refused[2] = {};             // RUN_CHECK_BITS, RUN_CHECK_NOT_ZERO: the message's words around the value
    int put = RUN_NOT_PUT;                   // RunPut
    // Where the game keeps it: a variable of its own, or else a pair of procedures (no write for
    // what is not put).
    int* lives = nullptr;
    int64_t (*read)() = nullptr;
    void (*write)(int64_t value) = nullptr;
};

// The rows stand in the order they are checked and put in place: what the game cannot start from
// at all (an unknown stage, unknown bits, a random state of 0) before the numbers' ranges, and the
// aids before the high score, whose home they decide.
enum { RUN_FIELDS = 20 };
extern const RunField RUN_STATE[RUN_FIELDS];

int64_t run_field_fit(const RunField& f, int64_t value); // as the field's bytes in the header hold it
ReplayStart run_state_now();                      // every field as the game holds it now
void run_state_put(const ReplayStart& s, int put); // the fields put at that moment (RunPut)
void run_state_put_all(const ReplayStart& s);     // every field the game keeps, in their order
