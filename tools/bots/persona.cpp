// persona.cpp -- the autoplayer with a person's limits: late sight carried forward, a wandering hand, a top speed.
#include "tools/bots/persona.h"
#include "frame/settings.h"
#include "frame/sine_tables.h"
#include "frame/layout.h"
#include "platform/platform.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "platform/in_pad.h"
#include <algorithm>
#include <cmath>
#include <cstring>

// The panel. Reactions and hand errors follow what is measured of people (docs/stages.md names the
// sources); the newcomer's were then set so that it does on the first stages what a new user did.
const Persona PANEL[] = {
    // name       reaction spread look  anticipation hand drift speed policy      damps slots
    {"newcomer", {24, 4, 10, SEE_AS_SEEN, 12, 40, 10, STYLE_NEWCOMER, true, false}},
    {"casual", {12, 2, 5, SEE_MOTION, 3, 50, 14, STYLE_EXPERT, true, false}},
    {"skilled", {9, 1, 2, SEE_SWING, 2, 60, 24, STYLE_EXPERT, true, true}},
};
const int PANEL_SIZE = int(sizeof PANEL / sizeof PANEL[0]);

namespace {

constexpr int HISTORY = 64;          // frames of sight kept; a reaction never reaches further back
constexpr int KEEP_AWAY_SPREADS = 2; // a player keeps this many spreads of his hand's wandering from harm

// What the screen shows of the field in one frame.
struct Sight {
    Actor player, p_weapon, boss, weapon_d;
    Actor blocks[BLOCK_COUNT];
    Actor weapon_a[SHOT_SLOTS], weapon_b[SHOT_SLOTS], weapon_c[SHOT_SLOTS];
    int weapon_d_angle, tether_state, tether_length;
};

// What the hand did in one frame: the hero's target in subpixels and the button.
struct Deed {
    int32_t tx, ty;
    bool held;
};

HumanLimits limits;
uint64_t chance;                     // the player's own random source
Sight history[HISTORY];
Deed deeds[HISTORY];
Sight seen, saved;
int frame_no, seen_frame, next_glance, aim_x, aim_y;
double wander_x, wander_y;

uint64_t next_chance()
{
    chance += 0x9E3779B97F4A7C15ull; // splitmix64
    uint64_t z = chance;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
double uniform() { return double(next_chance() >> 11) / double(1ull << 53); }
double normal() { return std::sqrt(-2.0 * std::log(1.0 - uniform())) * std::cos(6.283185307179586 * uniform()); }

void look(Sight& s)
{
    s.player = player;
    s.p_weapon = p_weapon;
    s.boss = boss;
    s.weapon_d = weapon_d;
    std::memcpy(s.blocks, blocks, sizeof blocks);
    std::memcpy(s.weapon_a, weapon_a, sizeof weapon_a);
    std::memcpy(s.weapon_b, weapon_b, sizeof weapon_b);
    std::memcpy(s.weapon_c, weapon_c, sizeof weapon_c);
    s.weapon_d_angle = weapon_d_angle;
    s.tether_state = tether_state;
    s.tether_length = tether_length;
}

void show(const Sight& s)
{
    player = s.player;
    p_weapon = s.p_weapon;
    boss = s.boss;
    weapon_d = s.weapon_d;
    std::memcpy(blocks, s.blocks, sizeof blocks);
    std::memcpy(weapon_a, s.weapon_a, sizeof weapon_a);
    std::memcpy(weapon_b, s.weapon_b, sizeof weapon_b);
    std::memcpy(weapon_c, s.weapon_c, sizeof weapon_c);
    weapon_d_angle = s.weapon_d_angle;
    tether_state = s.tether_state;
    tether_length = s.tether_length;
}

void drift(Actor& a, int frames, bool with_pull)
{
    for (int k = 0; k < frames; k++) {
        if (with_pull) a.vy += a.ay;
        a.x += a.vx;
        a.y += a.vy;
    }
}

// Everything carried on at the speed it was seen moving.
void carry_motion(Sight& s, int frames)
{
    drift(s.player, frames, false);
    drift(s.p_weapon, frames, false);
    for (Actor& b : s.blocks)
        if (b.state == ACTOR_FINISHED) drift(b, frames, false);
    for (int i = 0; i < SHOT_SLOTS; i++) {
        drift(s.weapon_a[i], frames, false);
        drift(s.weapon_b[i], frames, false);
        drift(s.weapon_c[i], frames, false);
    }
}

// The field played forward with what the hand did since: the swing on its tether, the pieces
// falling, the shots flying and the orbit turning; only the bounces are not foreseen.
void carry_swing(Sight& s, int from, int frames)
{
    for (int k = 0; k < frames; k++) {
        const Deed& d = deeds[(from + k) % HISTORY];
        hero_follow(s.player, d.tx, d.ty);
        if (s.tether_state == TETHER_ATTACHED) s.tether_length = tether_pull(s.player, s.p_weapon, d.held);
        ball_swing(s.p_weapon);
        for (Actor& b : s.blocks)
            if (b.state == ACTOR_FINISHED) {
                b.vy += GRAVITY;
                b.y += b.vy;
            }
        for (int i = 0; i < SHOT_SLOTS; i++) {
            drift(s.weapon_a[i], 1, false);
            drift(s.weapon_b[i], 1, true);
            drift(s.weapon_c[i], 1, false);
        }
        if (s.boss.state == ACTOR_ACTIVE && s.boss.hp < WEAPON_D_BELOW_HP) {
            s.weapon_d_angle = (s.weapon_d_angle + 1) % 360;
            s.weapon_d.x = int32_t(s.boss.x + ORBIT_RADIUS * sin_table[s.weapon_d_angle]);
            s.weapon_d.y = int32_t(s.boss.y + ORBIT_RADIUS * cos_table[s.weapon_d_angle]);
        }
    }
}

int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A thumb on the stick tilts it just as far as would bring the hero to where the player means him to
// be in this frame, at most all the way; what that tilt does is the pad's own mapping.
void stick_move(double* gx, double* gy)
{
    double dist = std::hypot(*gx, *gy);
    if (dist < 0.5) {
        *gx = *gy = 0;
        return;
    }
    double want = std::min(1.0, std::sqrt(dist * int(PAD_SUBPIXELS) / int(PAD_TOP_SPEED)));
    double tilt = PAD_DEAD_ZONE + 1 + want * (PAD_AXIS_MAX - PAD_DEAD_ZONE - 1);
    int vx, vy;
    in_pad_velocity(int(std::lround(*gx / dist * tilt)), int(std::lround(*gy / dist * tilt)), 0, &vx, &vy);
    *gx = double(vx) / int(PAD_SUBPIXELS);
    *gy = double(vy) / int(PAD_SUBPIXELS);
}

} // namespace

HumanLimits at_frame_ms(const HumanLimits& l, int frame_ms)
{
    constexpr int NORMAL_FRAME_MS = 20;
    auto fewer = [frame_ms](int frames, int least) {
        return std::max(least, (frames * NORMAL_FRAME_MS + frame_ms / 2) / frame_ms);
    };
    HumanLimits s = l;
    s.reaction = fewer(l.reaction, 0);
    s.reaction_spread = fewer(l.reaction_spread, 0);
    s.look_every = fewer(l.look_every, 1);
    s.hand_drift = fewer(l.hand_drift, 1);
    s.hand_speed = (l.hand_speed * frame_ms + NORMAL_FRAME_MS / 2) / NORMAL_FRAME_MS;
    return s;
}

void human_start(const HumanLimits& l, uint32_t seed)
{
    limits = l;
    chance = uint64_t(seed) * 0x2545F4914F6CDD1Dull + 1;
    frame_no = 0;
    seen_frame = 0;
    next_glance = 0;
    aim_x = aim_y = -1;
    double spread = limits.hand_spread;
    wander_x = spread * normal();
    wander_y = spread * normal();
}

HandInput human_hand()
{
    int f = frame_no++;
    look(history[f % HISTORY]);
    if (aim_x < 0) {
        aim_x = player.x / SUBPIXELS_PER_PIXEL;
        aim_y = player.y / SUBPIXELS_PER_PIXEL;
    }
    // a glance takes in the field as it was a reaction ago; between glances the player goes on
    // from the last one
    if (f >= next_glance) {
        int spread = limits.reaction_spread;
        int reaction = limits.reaction + (spread ? int(next_chance() % uint64_t(2 * spread + 1)) - spread : 0);
        seen_frame = std::max(seen_frame, f - std::max(0, reaction));
        next_glance = f + std::max(1, limits.look_every);
    }
    seen_frame = std::clamp(seen_frame, std::max(0, f - (HISTORY - 1)), f);
    int ahead = f - seen_frame;
    seen = history[seen_frame % HISTORY];
    if (limits.anticipation == SEE_MOTION) carry_motion(seen, ahead);
    if (limits.anticipation == SEE_SWING) carry_swing(seen, seen_frame, ahead);

    look(saved);
    show(seen);
    HandInput want = autoplay_aim(limits.policy);
    show(saved);

    // the hand wanders slowly around where it means to be, and moves no faster than it can
    double drift_frames = std::max(1, limits.hand_drift);
    double kick = limits.hand_spread * std::sqrt(2.0 / drift_frames);
    wander_x += -wander_x / drift_frames + kick * normal();
    wander_y += -wander_y / drift_frames + kick * normal();
    double gx = want.x + wander_x - aim_x, gy = want.y + wander_y - aim_y;
    double dist = std::hypot(gx, gy);
    if (limits.hand == HAND_STICK) {
        stick_move(&gx, &gy);
    } else if (limits.hand_speed > 0 && dist > limits.hand_speed) {
        gx *= limits.hand_speed / dist;
        gy *= limits.hand_speed / dist;
    }
    aim_x = clampi(aim_x + int(std::lround(gx)), POINTER_BOX_LEFT, POINTER_BOX_RIGHT);
    aim_y = clampi(aim_y + int(std::lround(gy)), POINTER_BOX_TOP, POINTER_BOX_BOTTOM);

    HandInput aim;
    aim.x = aim_x;
    aim.y = aim_y;
    aim.buttons = limits.damps ? want.buttons : 0;
    HandInput out = pointer_for_target(aim);
    int scale = window_factor();
    deeds[f % HISTORY] = Deed{clampi(out.x * scale, POINTER_BOX_LEFT, POINTER_BOX_RIGHT) * SUBPIXELS_PER_PIXEL,
                              clampi(out.y * scale, POINTER_BOX_TOP, POINTER_BOX_BOTTOM) * SUBPIXELS_PER_PIXEL, out.buttons != 0};
    return out;
}

StageRun persona_run(const std::string& game_dir, int stage, const HumanLimits& l, uint32_t seed, int max_frames)
{
    human_start(l, seed);
    return autoplay_run_with(game_dir, stage, max_frames, human_hand, [&l, seed] {
        pf_seed(seed * 2654435761u + 7);
        autoplay_keep_away(KEEP_AWAY_SPREADS * l.hand_spread);
        autoplay_seek_slots(l.seeks_slots);
    });
}
