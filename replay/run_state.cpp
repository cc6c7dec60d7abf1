// run_state.cpp -- the table of the run's state (declared in replay/run_state.h), and the run's state taken from the game and put back into it.
#include "replay/run_state.h"

#include "frame/buttons.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/version.h"
#include "platform/platform.h"
#include "play/player.h"
#include "play/playing.h"
#include "replay/replay_run.h"

namespace {

// The bounds of the values a replay may start from.
enum {
    // These bounds feed the lo and hi of the RUN_CHECK_RANGE rows in RUN_STATE.
    SLOWEST_SPEED_PERCENT = 10, FULL_SPEED_PERCENT = 100, SCORE_MOST = 999999, MAX_HIT_POINTS_MOST = 999, STOCK_MOST = 9,
    HP_BLINK_MOST = 7, COMBO_MOST = 9999, COMBO_TIMER_MOST = 40, ANIM_MOST = 4095
};
// For example, version 1.2.3 packs to 1 | 2 << 8 | 3 << 16, which is 0x030201.
enum { VERSION_PART_BITS = 8 }; // major, minor and patch a byte each

// The assist's game speeds as a share of the full pace; a slower pace changes no frame's logic,
// but an assisted run is marked on the panel and shows its own high score.
const int SPEED_PERCENT[ASSIST_SPEEDS] = {FULL_SPEED_PERCENT, 80, 60};

// The aids that are a bit each, and where the game keeps them; the hit points' step takes the low two bits.
const struct {
    // bit is the aid's bit in a replay's aids. chosen points at the game's setting, where nonzero
    // means the aid is on.
    int bit;
    int* chosen;
} ONE_BIT_AIDS[] = {
    {REPLAY_AID_SPARE, &assist_spare},
    {REPLAY_AID_SOFT_MOON, &assist_soft_moon},
    {REPLAY_AID_GENTLE_DAMP, &assist_gentle_damp},
    {REPLAY_AID_STRONG_BALL, &assist_strong_ball},
};

int64_t read_version()
{
    int64_t v = 0;
    for (int i = 0; i < 3; i++) v |= int64_t(GAME_VERSION[i]) << (VERSION_PART_BITS * i);
    return v;
}

int64_t read_flags()
{
    // Only the two bits inside REPLAY_START_FLAGS are ever produced.
    return (trial_mode ? REPLAY_TRIAL : 0) | (PLYNG_focus_loss_answered() ? REPLAY_FOCUS_LOSS_ANSWERED : 0);
}
void write_flags(int64_t flags)
{
    trial_mode = (flags & REPLAY_TRIAL) != 0;
    PLYNG_set_focus_loss_answered((flags & REPLAY_FOCUS_LOSS_ANSWERED) != 0);
}

int64_t read_aids()
{
    // The mask keeps an assist_more_hp above 3 from spilling into REPLAY_AID_SPARE's bit.
    int64_t aids = assist_more_hp & REPLAY_AID_HP_STEP;
    for (const auto& aid : ONE_BIT_AIDS)
        if (*aid.chosen) aids |= aid.bit;
    return aids;
}
void write_aids(int64_t aids)
{
    assist_more_hp = int(aids & REPLAY_AID_HP_STEP);
    // Every one-bit aid is written, so an aid the replay lacks is switched off rather than left as
    // it was.
    for (const auto& aid : ONE_BIT_AIDS) *aid.chosen = (aids & aid.bit) != 0;
}

int64_t read_random() { return pf_random_state(); }
// Only the low 32 bits seed the generator, which matches the row's 4-byte width.
void write_random(int64_t state) { pf_seed(uint32_t(state)); }

int64_t read_map_check() { return stage_map_check(); }

// An assist_speed outside the table is read as full speed.
int64_t read_speed() { return SPEED_PERCENT[assist_speed >= 0 && assist_speed < ASSIST_SPEEDS ? assist_speed : 0]; }
// A percent missing from SPEED_PERCENT falls back to full speed. For example, 60 selects index 2
// and 70 selects ASSIST_FULL_SPEED.
void write_speed(int64_t percent)
{
    assist_speed = ASSIST_FULL_SPEED;
    for (int i = 0; i < ASSIST_SPEEDS; i++)
        if (SPEED_PERCENT[i] == percent) assist_speed = i;
}

// the panel shows the best of runs played alike
int64_t read_hiscore() { return assist_on() ? assist_hiscore : hiscore; }
// The value goes to whichever high score the aids select, so the aids row must be put before this
// one. Both rows are RUN_PUT_WITH_THE_RUN, and the aids row stands earlier in RUN_STATE.
void write_hiscore(int64_t value) { (assist_on() ? assist_hiscore : hiscore) = int(value); }

} // namespace

// .at is the byte offset in the header. The rows follow the order of checking and putting, not
// header order: aids, at 60, stands fourth. Inside one RunPut group, the fields are put in table
// order. Every row has either lives or read, so run_state_now can always take a value.
constexpr RunField RUN_STATE[RUN_FIELDS] = {
    {.name = "version", .value = &ReplayStart::version, .at = 8, .bytes = 3, .check = RUN_CHECK_NONE,
     .put = RUN_NOT_PUT, .read = read_version},
    {.name = "stage", .value = &ReplayStart::stage, .at = 12, .bytes = 1, .check = RUN_CHECK_STAGE,
     .put = RUN_PUT_WITH_THE_RUN, .lives = &stage_no},
    {.name = "flags", .value = &ReplayStart::flags, .at = 13, .bytes = 1, .check = RUN_CHECK_BITS,
     .hi = REPLAY_START_FLAGS, .refused = {"知らない印 ", " が立っています"}, .put = RUN_PUT_WITH_THE_RUN,
     .read = read_flags, .write = write_flags},
    {.name = "aids", .value = &ReplayStart::aids, .at = 60, .bytes = 1, .check = RUN_CHECK_BITS, .hi = REPLAY_AIDS,
     .refused = {"知らないアシスト ", " が選ばれています"}, .put = RUN_PUT_WITH_THE_RUN, .read = read_aids,
     .write = write_aids},
    {.name = "random_state", .value = &ReplayStart::random_state, .at = 16, .bytes = 4, .check = RUN_CHECK_NOT_ZERO,
     .refused = {"乱数の状態が ", " です"}, .put = RUN_PUT_LAST, .read = read_random, .write = write_random},
    {.name = "map_check", .value = &ReplayStart::map_check, .at = 20, .bytes = 4, .check = RUN_CHECK_NONE,
     .put = RUN_NOT_PUT, .read = read_map_check},
    {.name = "screen_mode", .value = &ReplayStart::screen_mode, .at = 14, .bytes = 1, .check = RUN_CHECK_RANGE,
     .lo = 0, .hi = SCREEN_MODE_FULL, .put = RUN_PUT_WITH_THE_RUN, .lives = &screen_mode},
    {.name = "speed", .value = &ReplayStart::speed_percent, .at = 15, .bytes = 1, .check = RUN_CHECK_RANGE,
     .lo = SLOWEST_SPEED_PERCENT, .hi = FULL_SPEED_PERCENT, .put = RUN_PUT_WITH_THE_RUN, .read = read_speed,
     .write = write_speed},
    {.name = "score", .value = &ReplayStart::score, .at = 24, .bytes = 4, .is_signed = true, .check = RUN_CHECK_RANGE,
     .lo = 0, .hi = SCORE_MOST, .put = RUN_PUT_WITH_THE_RUN, .lives = &score},
    {.name = "hiscore", .value = &ReplayStart::hiscore, .at = 28, .bytes = 4, .is_signed = true,
     .check = RUN_CHECK_RANGE, .lo = 0, .hi = SCORE_MOST, .put = RUN_PUT_WITH_THE_RUN, .read = read_hiscore,
     .write = write_hiscore},
    {.name = "hit_points", .value = &ReplayStart::hit_points, .at = 32, .bytes = 2, .is_signed = true,
     .check = RUN_CHECK_RANGE, .lo = 1, .hi_field = &ReplayStart::max_hit_points, .put = RUN_PUT_ON_THE_HERO,
     .lives = &player.hp},
    {.name = "max_hit_points", .value = &ReplayStart::max_hit_points, .at = 34, .bytes = 2, .is_signed = true,
     .check = RUN_CHECK_RANGE, .lo = 1, .hi = MAX_HIT_POINTS_MOST, .put = RUN_PUT_ON_THE_HERO, .lives = &player.max_hp},
    {.name = "stock", .value = &ReplayStart::stock, .at = 36, .bytes = 1, .check = RUN_CHECK_RANGE, .lo = 1,
     .hi = STOCK_MOST, .put = RUN_PUT_ON_THE_HERO, .lives = &p_weapon.hp},
    {.name = "hp_blink", .value = &ReplayStart::hp_blink, .at = 37, .bytes = 1, .check = RUN_CHECK_RANGE, .lo = 0,
     .hi = HP_BLINK_MOST, .put = RUN_PUT_ON_THE_HERO, .lives = &hp_blink},
    {.name = "guard_left", .value = &ReplayStart::guard_left, .at = 38, .bytes = 1, .check = RUN_CHECK_RANGE, .lo = 0,
     .hi = BUTTON_PRESS_GUARD, .put = RUN_PUT_ON_THE_HERO, .lives = &buttons[BUTTON_LEFT].guard},
    {.name = "guard_right", .value = &ReplayStart::guard_right, .at = 39, .bytes = 1, .check = RUN_CHECK_RANGE,
     .lo = 0, .hi = BUTTON_PRESS_GUARD, .put = RUN_PUT_ON_THE_HERO, .lives = &buttons[BUTTON_RIGHT].guard},
    {.name = "combo", .value = &ReplayStart::combo, .at = 40, .bytes = 2, .check = RUN_CHECK_RANGE, .lo = 0,
     .hi = COMBO_MOST, .put = RUN_PUT_WITH_THE_RUN, .lives = &combo},
    {.name = "combo_timer", .value = &ReplayStart::combo_timer, .at = 42, .bytes = 1, .check = RUN_CHECK_RANGE,
     .lo = 0, .hi = COMBO_TIMER_MOST, .put = RUN_PUT_WITH_THE_RUN, .lives = &combo_timer},
    {.name = "hero_anim", .value = &ReplayStart::hero_anim, .at = 56, .bytes = 2, .check = RUN_CHECK_RANGE, .lo = 0,
     .hi = ANIM_MOST, .put = RUN_PUT_ON_THE_HERO, .lives = &player.anim},
    {.name = "ball_anim", .value = &ReplayStart::ball_anim, .at = 58, .bytes = 2, .check = RUN_CHECK_RANGE, .lo = 0,
     .hi = ANIM_MOST, .put = RUN_PUT_ON_THE_HERO, .lives = &p_weapon.anim},
};

// Every row filled in, each with a place of its own in a start. (Whether each is kept somewhere the
// game can read and write it is a test's: a hardened build's addresses are no compile-time constants.)
static constexpr bool rows_whole()
{
    // Evaluated by the compiler through the static_assert below.
    for (int i = 0; i < RUN_FIELDS; i++) {
        const RunField& f = RUN_STATE[i];
        if (!f.name || !f.value || f.bytes < 1) return false;
        // A second row pointing at the same member would leave another member without a row.
        for (int j = 0; j < i; j++)
            if (RUN_STATE[j].value == f.value) return false;
    }
    return true;
}
static_assert(rows_whole(), "a row of the run's state is missing or holds another's place");
// Every member is an int64_t. With distinct members and exactly RUN_FIELDS rows, this proves every
// member of ReplayStart has a row.
static_assert(sizeof(ReplayStart) == RUN_FIELDS * sizeof(int64_t), "a replay's start holds a value for each row, no more");

enum { BITS_PER_BYTE = 8 };

int64_t run_field_fit(const RunField& f, int64_t value)
{
    // Keeps the low 8 × bytes bits and, for a signed field, sign-extends them. For example, a
    // 2-byte signed -1 gives 0xFFFF, then 65535 - 65536 = -1. An unsigned 1-byte 300 gives 44.
    int bits = BITS_PER_BYTE * f.bytes;
    uint64_t low = uint64_t(value) & ((uint64_t(1) << bits) - 1);
    bool negative = f.is_signed && (low >> (bits - 1)) != 0;
    return negative ? int64_t(low) - (int64_t(1) << bits) : int64_t(low);
}

ReplayStart run_state_now()
{
    ReplayStart s;
    // Each value is fitted to its width, so a start taken now equals what its header bytes read
    // back.
    for (const RunField& f : RUN_STATE) s.*f.value = run_field_fit(f, f.lives ? *f.lives : f.read());
    return s;
}

void run_state_put(const ReplayStart& s, int put)
{
    for (const RunField& f : RUN_STATE) {
        // Rows marked RUN_NOT_PUT (version, map_check) have no write and are never put, even when
        // RUN_NOT_PUT itself is asked for.
        if (f.put != put || put == RUN_NOT_PUT) continue;
        // Narrowed to int, which is how each lives variable is declared.
        if (f.lives) *f.lives = int(s.*f.value);
        else f.write(s.*f.value);
    }
}

void run_state_put_all(const ReplayStart& s)
{
    // Puts the three moments in the same order replay_prepare_stage uses, with the random state
    // last.
    for (int put : {RUN_PUT_WITH_THE_RUN, RUN_PUT_ON_THE_HERO, RUN_PUT_LAST}) run_state_put(s, put);
}
