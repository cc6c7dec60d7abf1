// autoplayer.cpp -- the autoplayer's hand: picks a block (or the boss), swings the ball up to it, dodges what falls.
#include "tools/bots/autoplayer.h"
#include "frame/module_resets.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/sine_tables.h"
#include "frame/layout.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int SWING_PERIOD_SCALE = 32; // the tether's pull gives the swing 1/32 radian a frame
constexpr int HERO_BOX = 12;
constexpr int TETHER_SAFE = 150;     // px of tether beyond which the button is held to calm the swing
constexpr int TETHER_MAX_DROP = 160; // px the hero may run below the ball while it falls
constexpr int LOOK_AHEAD = 45;       // frames of hazards foreseen
constexpr int DODGE_MARGIN = 3;      // px kept between the hero's box and a hazard's, with a steady hand
constexpr int ROW_COST = 10;         // px of walking worth one row less to swing
constexpr int SIDESTEP = 26;         // px the newcomer steps away from a falling piece
constexpr int ORBIT_DAMAGE = 100;    // the orbiting weapon ends the hero: weigh it above every shot
constexpr int ORBIT_SAFE_Y = 212;    // px: a hero this far down is below the orbiting weapon's reach
constexpr int DODGE_ROW_MID = 176;   // px: a height between the top of the box and the orbit's reach
constexpr int HAZARD_WEIGHT = 1000;  // harm foreseen outweighs any walk
constexpr int STRETCH_WEIGHT = 400;  // a px of tether beyond the safe length weighs like a hit point of harm
constexpr int STRETCH_AHEAD = 8;     // frames of the ball's flight looked ahead for the tether's stretch
// the expert's swing control
constexpr double COLUMN_PULL = 0.5;  // extra pull of the ball toward the target column
constexpr double SIDE_CALM = 40;     // frames of the ball's sideways speed the hero leans against
constexpr int REACH_SPARE = 4;       // px the swing should reach beyond the block's centre
constexpr int PUMP_EXTRA = 4;        // px run down beyond what the swing lacks
constexpr int CALM_FALLING = 30;     // px of surplus reach at which the falling ball is damped
constexpr int CALM_RISING = 45;      // px of surplus reach at which even the rising ball is damped
constexpr int BOSS_REACH = 6;        // px the swing should reach into the boss's box
constexpr int SLOT_REACH = 8;        // px the swing should reach beyond a slot's centre
constexpr double RATTLE_CALM_SHARE = 2; // the sideways swing is calmed this many times less under a slot
constexpr int SLOT_PATIENCE = 500;   // frames spent on a slot before it is given up

struct Hazard {
    int32_t x, y, vx, vy, ay;  // subpixels
    int half_w, half_h;        // px, hazard box plus the hero's plus the margin, halved
    int damage;
    bool orbit;                // the boss's orbiting weapon: its place comes from the angle
};

// the boss: what a player who knows it does. Its rising shells (b) land only close under it and its
// circling body never reaches the top of the box near the middle, so he stands at the top, to one
// side, and swings the ball up a slant into the boss's lower corner.
constexpr int BOSS_STAND_OFF = 58;   // px from the boss's column: the shells of b land within 48-53
constexpr int BOSS_AIM_IN = 14;      // px inside the boss's box, on the hero's side, the ball is aimed at
constexpr int BOSS_LEAN = 40;        // px at most he leans across the slant: further would take him under the boss
constexpr int SHELL_STRIP = 50;      // px either side of the boss's column where the shells of b come down
constexpr int SHELL_ZONE_WEIGHT = 60; // a px into that strip weighs like 60 px of walking

int boss_side = 0;     // -1 the hero stands left of the boss, +1 right; 0 not chosen yet
int target_cell = -1; // sticky choice of block
bool rattle = false;   // the target is a slot between blocks: the ball's sideways swing is kept
bool slot_given_up[BLOCK_COUNT];
int slot_frames;       // frames spent on the slot of the latest choice
int slot_chosen = -1;
int extra_margin = 0;  // px more kept from hazards by a hand that wanders
bool seeks_slots = true; // sends the ball into slots between blocks for a series of hits

int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

bool breakable(const Actor& b) { return b.state == ACTOR_ACTIVE && b.kind != BLOCK_KIND_GUARD && b.hp > 0; }

// The lowest standing block of a column, or -1.
int lowest_in_column(int c)
{
    for (int r = BLOCK_ROWS - 1; r >= 0; r--)
        if (blocks[c * BLOCK_ROWS + r].state == ACTOR_ACTIVE) return c * BLOCK_ROWS + r;
    return -1;
}

// A block the ball can reach straight from below; nearest first for a newcomer, lowest first otherwise.
int choose_block(AutoplayStyle style, int hero_x)
{
    int best = -1, best_cost = 1 << 30;
    for (int pass = 0; pass < 2 && best < 0; pass++) {
        for (int c = 0; c < BLOCK_COLS; c++) {
            for (int r = BLOCK_ROWS - 1; r >= 0; r--) {
                int cell = c * BLOCK_ROWS + r;
                // first pass: only the bottom block of each column; second: any breakable block
                if (pass == 0 && cell != lowest_in_column(c)) continue;
                if (!breakable(blocks[cell])) continue;
                if (cell == target_cell) return cell;
                int dx = std::abs(blocks[cell].x / SUBPIXELS_PER_PIXEL - hero_x);
                int cost = style == STYLE_NEWCOMER ? dx * 4 + (BLOCK_ROWS - 1 - r) : dx + (BLOCK_ROWS - 1 - r) * ROW_COST;
                if (cost < best_cost) {
                    best_cost = cost;
                    best = cell;
                }
            }
        }
    }
    return best;
}

// Everything that can hurt the hero, as it is now.
int gather_hazards(Hazard* out, int cap)
{
    int n = 0;
    auto add = [&](const Actor& a, int32_t ay, int damage, bool orbit) {
        if (n >= cap) return;
        out[n++] = Hazard{a.x, a.y, a.vx, a.vy, ay, (a.hit_w + HERO_BOX) / 2 + DODGE_MARGIN + extra_margin,
                          (a.hit_h + HERO_BOX) / 2 + DODGE_MARGIN + extra_margin, damage, orbit};
    };
    if (!boss_stage) {
        for (const Actor& b : blocks)
            if (b.state == ACTOR_FINISHED) add(b, GRAVITY, FALLING_BLOCK_DAMAGE, false);
        return n;
    }
    if (boss.state != ACTOR_ACTIVE) return n;
    for (int i = 0; i < SHOT_SLOTS; i++) {
        if (weapon_a[i].state == ACTOR_ACTIVE) add(weapon_a[i], 0, WEAPON_A_DAMAGE, false);
        if (weapon_b[i].state == ACTOR_ACTIVE) add(weapon_b[i], weapon_b[i].ay, WEAPON_B_DAMAGE, false);
        if (weapon_c[i].state == ACTOR_ACTIVE) add(weapon_c[i], 0, WEAPON_C_DAMAGE, false);
    }
    if (boss.hp < WEAPON_D_BELOW_HP) add(weapon_d, 0, ORBIT_DAMAGE, true);
    return n;
}

// How much harm walking toward (tx, ty) px would meet; earlier harm weighs more.
int danger_of(const Hazard* hz, int n, int tx, int ty)
{
    int total = 0;
    for (int i = 0; i < n; i++) {
        const Hazard& h = hz[i];
        int32_t px = player.x, py = player.y;
        int32_t sx = h.x, sy = h.y, svx = h.vx, svy = h.vy;
        for (int k = 1; k <= LOOK_AHEAD; k++) {
            px += (tx * SUBPIXELS_PER_PIXEL - px) / HERO_FOLLOW;
            py += (ty * SUBPIXELS_PER_PIXEL - py) / HERO_FOLLOW;
            if (h.orbit) {
                int angle = (weapon_d_angle + k) % 360;
                sx = int32_t(boss.x + ORBIT_RADIUS * sin_table[angle]);
                sy = int32_t(boss.y + ORBIT_RADIUS * cos_table[angle]);
            } else if (k > 1) {
                svy += h.ay;
                sx += svx;
                sy += svy;
            }
            if (std::abs(px - sx) < h.half_w * SUBPIXELS_PER_PIXEL && std::abs(py - sy) < h.half_h * SUBPIXELS_PER_PIXEL) {
                total += h.damage * (2 * LOOK_AHEAD - k);
                break;
            }
        }
    }
    return total;
}

// Px by which the tether would pass its safe length if the hero stood at (x, y) where the ball is heading.
int overstretch(int x, int y)
{
    if (tether_state != TETHER_ATTACHED) return 0;
    int bx = (p_weapon.x + p_weapon.vx * STRETCH_AHEAD) / SUBPIXELS_PER_PIXEL;
    int by = (p_weapon.y + p_weapon.vy * STRETCH_AHEAD) / SUBPIXELS_PER_PIXEL;
    return std::max(0, std::abs(bx - x) + std::abs(by - y) - TETHER_SAFE);
}

// Px by which a place lies inside the strip under the boss where its rising shells land, once it
// fires them: a player who knows it does not step in there to get out of another shot's way.
int shell_zone(int x)
{
    if (!boss_stage || boss.state != ACTOR_ACTIVE || boss.hp >= WEAPON_B_BELOW_HP) return 0;
    return std::max(0, SHELL_STRIP - std::abs(x - boss.x / SUBPIXELS_PER_PIXEL));
}

// The place nearest (want_x, want_y) that the hazards foreseen do not reach.
void dodge(int* want_x, int* want_y)
{
    static Hazard hz[4 * SHOT_SLOTS + BLOCK_COUNT];
    int n = gather_hazards(hz, int(sizeof hz / sizeof hz[0]));
    if (n == 0 || danger_of(hz, n, *want_x, *want_y) == 0) return;
    static const int steps[] = {0, -14, 14, -28, 28, -44, 44, -64, 64, -90, 90, -130, 130, -176, 176};
    const int rows[] = {*want_y, POINTER_BOX_TOP, DODGE_ROW_MID, ORBIT_SAFE_Y, POINTER_BOX_BOTTOM};
    int best_x = *want_x, best_y = *want_y, best_cost = 1 << 30;
    for (int dy : rows) {
        for (int dx : steps) {
            int x = clampi(*want_x + dx, POINTER_BOX_LEFT, POINTER_BOX_RIGHT), y = dy;
            int cost = danger_of(hz, n, x, y) * HAZARD_WEIGHT + std::abs(x - *want_x) + std::abs(y - *want_y) / 2 +
                       overstretch(x, y) * STRETCH_WEIGHT + shell_zone(x) * SHELL_ZONE_WEIGHT;
            if (cost < best_cost) {
                best_cost = cost;
                best_x = x;
                best_y = y;
            }
        }
    }
    *want_x = best_x;
    *want_y = best_y;
}

bool stands(int c, int r) { return blocks[c * BLOCK_ROWS + r].state == ACTOR_ACTIVE; }

// An empty cell open below with a block that takes another hit or more on either side: a ball sent
// up into it rattles from one side to the other, a quick series of hits. The lowest, then the nearest.
int choose_slot(int hero_x)
{
    int best = -1, best_cost = 1 << 30;
    for (int c = 1; c + 1 < BLOCK_COLS; c++) {
        for (int r = BLOCK_ROWS - 1; r >= 0; r--) {
            if (stands(c, r)) break; // the column is closed from here up
            if (slot_given_up[c * BLOCK_ROWS + r]) continue;
            const Actor &left = blocks[(c - 1) * BLOCK_ROWS + r], &right = blocks[(c + 1) * BLOCK_ROWS + r];
            if (!breakable(left) || !breakable(right) || left.hp < 2 || right.hp < 2) continue;
            int cost = std::abs((BLOCK_LEFT_X + c * BLOCK_STEP_X) / SUBPIXELS_PER_PIXEL - hero_x) + (BLOCK_ROWS - 1 - r) * ROW_COST;
            if (cost < best_cost) {
                best_cost = cost;
                best = c * BLOCK_ROWS + r;
            }
        }
    }
    return best;
}

// The ball's target (px) and the height its swing must reach.
bool choose_target(AutoplayStyle style, int* tx, int* apex)
{
    if (boss_stage) {
        if (boss.state != ACTOR_ACTIVE) return false;
        *tx = boss.x / SUBPIXELS_PER_PIXEL;
        *apex = boss.y / SUBPIXELS_PER_PIXEL + boss.hit_h / 2 - BOSS_REACH;
        return true;
    }
    rattle = false;
    if (style == STYLE_EXPERT && seeks_slots) {
        int slot = choose_slot(player.x / SUBPIXELS_PER_PIXEL);
        slot_frames = slot == slot_chosen ? slot_frames + 1 : 0;
        slot_chosen = slot;
        if (slot >= 0 && slot_frames > SLOT_PATIENCE) slot_given_up[slot] = true;
        else if (slot >= 0) {
            rattle = true;
            *tx = (BLOCK_LEFT_X + slot / BLOCK_ROWS * BLOCK_STEP_X) / SUBPIXELS_PER_PIXEL;
            *apex = (BLOCK_TOP_Y + slot % BLOCK_ROWS * BLOCK_STEP_Y) / SUBPIXELS_PER_PIXEL - SLOT_REACH;
            return true;
        }
    }
    target_cell = choose_block(style, player.x / SUBPIXELS_PER_PIXEL);
    if (target_cell < 0) return false;
    *tx = blocks[target_cell].x / SUBPIXELS_PER_PIXEL;
    *apex = blocks[target_cell].y / SUBPIXELS_PER_PIXEL;
    return true;
}

// Where the hero should go, in field pixels, and the button.
HandInput to_pointer(int x, int y, bool held)
{
    HandInput h;
    h.x = x;
    h.y = y;
    h.buttons = held ? 1 : 0;
    return h;
}

HandInput expert_hand(int tx, int apex)
{
    double bx = p_weapon.x / double(SUBPIXELS_PER_PIXEL), by = p_weapon.y / double(SUBPIXELS_PER_PIXEL);
    double vx = p_weapon.vx / double(SUBPIXELS_PER_PIXEL), vy = p_weapon.vy / double(SUBPIXELS_PER_PIXEL);
    double hx = player.x / double(SUBPIXELS_PER_PIXEL), hy = player.y / double(SUBPIXELS_PER_PIXEL);
    // horizontal: steer the ball's own swing onto the target column and calm it there
    double side_calm = rattle ? SIDE_CALM / RATTLE_CALM_SHARE : SIDE_CALM;
    int ux = clampi(int(std::lround(tx + COLUMN_PULL * (tx - bx) - side_calm * vx)), POINTER_BOX_LEFT, POINTER_BOX_RIGHT);
    // vertical: the swing's reach if the hero stood at the top of his box
    double reach = std::hypot(by - POINTER_BOX_TOP, vy * SWING_PERIOD_SCALE);
    double need = POINTER_BOX_TOP - apex + REACH_SPARE;
    int uy = POINTER_BOX_TOP;
    bool held = false;
    if (vy > 0) {
        double deficit = need - reach;
        if (deficit > 0) uy = POINTER_BOX_TOP + int(std::min(double(POINTER_BOX_BOTTOM - POINTER_BOX_TOP), deficit + PUMP_EXTRA));
        else if (-deficit > CALM_FALLING) held = true;
    } else if (reach > need + CALM_RISING) {
        held = true;
    }
    double tether = std::abs(bx - hx) + std::abs(by - hy);
    double away = (bx - hx) * vx + (by - hy) * vy;
    if (tether > TETHER_SAFE && away > 0) held = true;
    uy = std::min(uy, int(by) + TETHER_MAX_DROP - int(std::abs(bx - hx)));
    uy = clampi(uy, POINTER_BOX_TOP, POINTER_BOX_BOTTOM);
    dodge(&ux, &uy);
    return to_pointer(ux, uy, held);
}

// The swing along a slant: from the hero's stand at the top of his box, one side of the boss, up to
// a point in the boss's lower corner. The pump and the calm work along the slant as the expert's
// work up and down; across it the hero leans against the ball's motion.
HandInput boss_hand()
{
    double hx = player.x / double(SUBPIXELS_PER_PIXEL), hy = player.y / double(SUBPIXELS_PER_PIXEL);
    if (boss_side == 0) boss_side = hx < boss.x / SUBPIXELS_PER_PIXEL ? -1 : 1;
    double sx = boss.x / SUBPIXELS_PER_PIXEL + boss_side * BOSS_STAND_OFF, sy = POINTER_BOX_TOP;
    double tx = boss.x / SUBPIXELS_PER_PIXEL - boss_side * (BOSS_AIM_IN - boss.hit_w / 2);
    double ty = boss.y / SUBPIXELS_PER_PIXEL + boss.hit_h / 2 - BOSS_REACH;
    double dx = tx - sx, dy = ty - sy, span = std::hypot(dx, dy);
    double ux = dx / span, uy = dy / span; // along the slant, toward the boss
    double nx = -uy, ny = ux;              // across it
    double bx = p_weapon.x / double(SUBPIXELS_PER_PIXEL) - sx, by = p_weapon.y / double(SUBPIXELS_PER_PIXEL) - sy;
    double vx = p_weapon.vx / double(SUBPIXELS_PER_PIXEL), vy = p_weapon.vy / double(SUBPIXELS_PER_PIXEL);
    double along = bx * ux + by * uy, v_along = vx * ux + vy * uy;
    double across = bx * nx + by * ny, v_across = vx * nx + vy * ny;
    double reach = std::hypot(along, v_along * SWING_PERIOD_SCALE);
    double need = span + REACH_SPARE;
    double back = 0; // px the hero runs back down the slant
    bool held = false;
    if (v_along < 0) {
        double deficit = need - reach;
        if (deficit > 0) back = std::min(double(POINTER_BOX_BOTTOM - POINTER_BOX_TOP), deficit + PUMP_EXTRA);
        else if (-deficit > CALM_FALLING) held = true;
    } else if (reach > need + CALM_RISING) {
        held = true;
    }
    double lean = std::clamp(-COLUMN_PULL * across - SIDE_CALM * v_across, -double(BOSS_LEAN), double(BOSS_LEAN));
    double px = sx - back * ux + lean * nx, py = sy - back * uy + lean * ny;
    double tether = std::abs(p_weapon.x / double(SUBPIXELS_PER_PIXEL) - hx) + std::abs(p_weapon.y / double(SUBPIXELS_PER_PIXEL) - hy);
    double away = (p_weapon.x / double(SUBPIXELS_PER_PIXEL) - hx) * vx + (p_weapon.y / double(SUBPIXELS_PER_PIXEL) - hy) * vy;
    if (tether > TETHER_SAFE && away > 0) held = true;
    int ux_px = clampi(int(std::lround(px)), POINTER_BOX_LEFT, POINTER_BOX_RIGHT);
    int uy_px = clampi(int(std::lround(py)), POINTER_BOX_TOP, POINTER_BOX_BOTTOM);
    dodge(&ux_px, &uy_px);
    return to_pointer(ux_px, uy_px, held);
}

HandInput newcomer_hand(int tx)
{
    int hx = player.x / SUBPIXELS_PER_PIXEL, hy = player.y / SUBPIXELS_PER_PIXEL;
    int ux = tx;
    for (const Actor& b : blocks) {
        if (b.state != ACTOR_FINISHED || b.y / SUBPIXELS_PER_PIXEL > hy) continue;
        int bx = b.x / SUBPIXELS_PER_PIXEL;
        if (std::abs(bx - ux) < SIDESTEP) ux = bx + (hx >= bx ? SIDESTEP : -SIDESTEP);
    }
    // run down while the ball falls, but not so far that the tether goes red; hold the button
    // while it falls and whenever the tether warns
    int bx = p_weapon.x / SUBPIXELS_PER_PIXEL, by = p_weapon.y / SUBPIXELS_PER_PIXEL;
    bool falling = p_weapon.vy > 0;
    int uy = falling ? std::min(POINTER_BOX_BOTTOM, by + TETHER_WARNING_PX - std::abs(bx - hx)) : POINTER_BOX_TOP;
    bool held = falling || tether_length > TETHER_WARNING;
    return to_pointer(clampi(ux, POINTER_BOX_LEFT, POINTER_BOX_RIGHT), clampi(uy, POINTER_BOX_TOP, POINTER_BOX_BOTTOM), held);
}

} // namespace

HandInput pointer_for_target(HandInput aim)
{
    int scale = window_factor();
    aim.x = (aim.x + scale - 1) / scale;
    aim.y = (aim.y + scale - 1) / scale;
    return aim;
}

HandInput autoplay_hand(AutoplayStyle style) { return pointer_for_target(autoplay_aim(style)); }

HandInput autoplay_aim(AutoplayStyle style)
{
    int hx = player.x / SUBPIXELS_PER_PIXEL, hy = player.y / SUBPIXELS_PER_PIXEL;
    int tx, apex;
    if (player.state != ACTOR_ACTIVE || tether_state != TETHER_ATTACHED || !choose_target(style, &tx, &apex)) {
        int ux = hx, uy = hy;
        if (player.state == ACTOR_ACTIVE) dodge(&ux, &uy);
        return to_pointer(ux, uy, false);
    }
    if (style == STYLE_NEWCOMER) return newcomer_hand(tx);
    return boss_stage ? boss_hand() : expert_hand(tx, apex);
}

void autoplay_keep_away(int px) { extra_margin = px; }
void autoplay_seek_slots(bool on) { seeks_slots = on; }

static void reset_autoplayer()
{
    target_cell = -1;
    boss_side = 0;
    rattle = false;
    extra_margin = 0;
    seeks_slots = true;
    slot_frames = 0;
    slot_chosen = -1;
    for (bool& b : slot_given_up) b = false;
}
static const int registered = register_module_reset(reset_autoplayer);
