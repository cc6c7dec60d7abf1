// boss.cpp -- the boss of the last stage: its four weapons, their flight and hits on the hero, its shake and fall.
#include "play/boss.h"
#include "frame/colors_fonts.h"
#include "frame/sine_tables.h"
#include "frame/sound_effects.h"
#include "frame/layout.h"
#include "platform/platform.h"
#include "play/blast.h"

Actor boss;
Actor weapon_a[SHOT_SLOTS];
Actor weapon_b[SHOT_SLOTS];
Actor weapon_c[SHOT_SLOTS];
Actor weapon_d;

int boss_shake_x, boss_shake_y;
// Not reset by init_boss: a later fight in the same run starts where the last one left off
// (reset_boss_module gives their starting values).
int timer_a, timer_b, timer_c;
int boss_blast_count;
int weapon_d_angle;

int se_enemy_wa, se_enemy_wb, se_enemy_wc, se_enemy_wd;
int se_m_hit, se_e_damage, se_boss_b_dead, se_weapon_c_hit;

static int img_boss, img_weapon_d, img_weapon_a, img_weapon_c;
static int img_weapon_b[2];

enum { BOSS_X = BOSS_HOME.x * SUBPIXELS_PER_PIXEL, BOSS_Y = BOSS_HOME.y * SUBPIXELS_PER_PIXEL };
enum { BOSS_WOBBLE = 4 }; // px either way the falling boss jumps about his place
enum { SHOTS_GONE_Y = 256 * SUBPIXELS_PER_PIXEL }; // a shot below this has left the field

static const Asset BOSS_LINES[] = {
    sheet("image/boss.bmp"),
    cell_at(img_boss, 32, 0, 64, 80),
    cell_at(img_weapon_d, 0, 0, 32, 32),
    sheet("image/boss_weapon.bmp"),
    cell_at(img_weapon_a, 0, 0, 6, 6),
    cell_at(img_weapon_b[0], 16, 0, 8, 16),
    cell_at(img_weapon_b[1], 24, 0, 8, 16),
    cell_at(img_weapon_c, 32, 0, 16, 16),
    sound("sound/enemy_wa.wav", se_enemy_wa),
    sound("sound/enemy_wb.wav", se_enemy_wb),
    sound("sound/enemy_wc.wav", se_enemy_wc),
    sound("sound/enemy_wd.wav", se_enemy_wd),
    sound("sound/m_hit.wav", se_m_hit),
    sound("sound/e_damage.wav", se_e_damage),
    sound("sound/b_dead.wav", se_boss_b_dead),
    sound("sound/b_damage.wav", se_weapon_c_hit),
};
const AssetList BOSS_ASSETS = asset_list(BOSS_LINES);

void init_boss()
{
    boss = Actor{};
    boss.state = ACTOR_ACTIVE;
    boss.x = boss.old_x = BOSS_X;
    boss.y = boss.old_y = BOSS_Y;
    boss.hit_w = boss.hit_h = 54;
    boss.w = boss.h = 64;
    boss.max_hp = boss.hp = boss.old_hp = BOSS_FULL_HP;
    boss.alpha = 255;
    boss.key = 1;

    for (int i = 0; i < SHOT_SLOTS; i++)
        weapon_a[i] = weapon_b[i] = weapon_c[i] = Actor{};

    weapon_d = Actor{};
    weapon_d.state = ACTOR_ACTIVE;
    weapon_d.x = BOSS_X;
    weapon_d.y = BOSS_Y;
    weapon_d.hit_w = weapon_d.hit_h = 28;
    weapon_d.w = weapon_d.h = 32;
    weapon_d.max_hp = weapon_d.hp = 9999;
    weapon_d.alpha = 255;
    weapon_d.key = 1;

    boss_shake_x = boss_shake_y = 0;
    weapon_d_angle = 90;
}

bool update_boss()
{
    boss.old_x = boss.x;
    boss.old_y = boss.y;
    boss.old_hp = boss.hp;
    if (boss.hp <= 0) {
        boss.state = ACTOR_FINISHED;
        explode_boss();
        return true;
    }
    create_weapon_a();
    if (boss.hp < WEAPON_B_BELOW_HP)
        create_weapon_b();
    if (boss.hp < WEAPON_C_BELOW_HP)
        create_weapon_c();
    if (boss.hp < WEAPON_D_BELOW_HP)
        orbit_weapon_d();
    move_weapon_a();
    move_weapon_b();
    move_weapon_c();
    if (boss.shake > 0) {
        boss.shake--;
        boss_shake_x = (pf_rand(2) - 1) * SUBPIXELS_PER_PIXEL;
        boss_shake_y = (pf_rand(2) - 1) * SUBPIXELS_PER_PIXEL;
    }
    return false;
}

// The first slot not in flight, or nullptr when all 64 are in use.
static Actor* free_shot(Actor* shots)
{
    for (int i = 0; i < SHOT_SLOTS; i++)
        if (shots[i].state != ACTOR_ACTIVE)
            return &shots[i];
    return nullptr;
}

static void set_up_shot(Actor& shot, int32_t x, int32_t y, int box_w, int box_h, int w, int h)
{
    shot = Actor{};
    shot.state = ACTOR_ACTIVE;
    shot.x = x;
    shot.y = y;
    shot.hit_w = box_w;
    shot.hit_h = box_h;
    shot.w = w;
    shot.h = h;
    shot.alpha = 255;
    shot.key = 1;
}

// Weapon a leaves from one of five muzzles on the boss's body (offsets from its centre).
enum { MUZZLES = 5 };
static const int32_t MUZZLE[MUZZLES][2] = {{-512, 768}, {-5120, -3584}, {-6656, 4096}, {2048, -1536}, {4864, 6912}};

// The boss's three kinds of shot; only these set them apart. Weapon a leaves from a muzzle,
// b and c appear at a random point near the boss.
struct ShotKind {
    int* timer;
    Actor* shots;
    bool from_muzzle;         // else within NEAR_BOSS of the boss's centre
    int hit_w, hit_h, w, h;
    int vx_spread;            // speed across: pf_rand(vx_spread) - vx_spread / 2
    int vy, vy_spread;        // speed down: vy, plus pf_rand(vy_spread) when that is not 0
    int ay;
    int anim_turn;            // added to anim every frame, modulo 128 (weapon b's two pictures)
    const int* sound;
    int blast_size;
    int reload, reload_hp;    // the timer restarts at reload, times boss.hp / reload_hp + 1 when reload_hp is not 0
};
enum { NEAR_BOSS = 11776 };   // side of the square near the boss, subpixels

static const ShotKind WEAPON_A = {&timer_a, weapon_a, true, 2, 2, 6, 6, 160, 80, 80, 0, 0, &se_enemy_wa, 1, 40, 15};
static const ShotKind WEAPON_B = {&timer_b, weapon_b, false, 6, 12, 8, 16, 128, -128, 0, 16, 8, &se_enemy_wb, 2, 50, 30};
static const ShotKind WEAPON_C = {&timer_c, weapon_c, false, 12, 12, 16, 16, 128, 64, 64, 0, 0, &se_enemy_wc, 4, 70, 0};

// A timer that is still below 0 when every slot is in use tries again next frame.
static void create_shot(const ShotKind& k)
{
    if (--*k.timer >= 0)
        return;
    Actor* shot = free_shot(k.shots);
    if (!shot)
        return;
    int32_t x, y;
    if (k.from_muzzle) {
        const int32_t* m = MUZZLE[pf_rand(MUZZLES - 1)];
        x = boss.x + m[0];
        y = boss.y + m[1];
    } else {
        x = boss.x + pf_rand(NEAR_BOSS) - NEAR_BOSS / 2;
        y = boss.y + pf_rand(NEAR_BOSS) - NEAR_BOSS / 2;
    }
    set_up_shot(*shot, x, y, k.hit_w, k.hit_h, k.w, k.h);
    shot->vx = pf_rand(k.vx_spread) - k.vx_spread / 2;
    shot->vy = k.vy_spread ? pf_rand(k.vy_spread) + k.vy : k.vy;
    shot->ay = k.ay;
    play_se(*k.sound);
    create_blast_at(*shot, k.blast_size);
    *k.timer = k.reload_hp ? (boss.hp / k.reload_hp + 1) * k.reload : k.reload;
}

void create_weapon_a() { create_shot(WEAPON_A); }
void create_weapon_b() { create_shot(WEAPON_B); }
void create_weapon_c() { create_shot(WEAPON_C); }

// Angle 0 is straight below the boss, 90 to its right; one degree a frame.
void orbit_weapon_d()
{
    weapon_d.old_x = weapon_d.x;
    weapon_d.old_y = weapon_d.y;
    weapon_d.old_hp = weapon_d.hp;
    weapon_d_angle = (weapon_d_angle + 1) % DEGREES;
    weapon_d.x = (int32_t)(boss.x + ORBIT_RADIUS * sin_table[weapon_d_angle]);
    weapon_d.y = (int32_t)(boss.y + ORBIT_RADIUS * cos_table[weapon_d_angle]);
    if (weapon_d_angle == 240)
        play_se(se_enemy_wd);
}

// A shot leaves only past the bottom edge; one drifting off a side keeps its slot. Only weapon b
// falls (ay) and turns (anim_turn); a and c keep the speed they were given.
static void move_shots(const ShotKind& k)
{
    for (int i = 0; i < SHOT_SLOTS; i++) {
        Actor& s = k.shots[i];
        if (s.state == ACTOR_FREE)
            continue;
        s.old_x = s.x;
        s.old_y = s.y;
        s.old_hp = s.hp;
        s.x += s.vx;
        if (k.ay)
            s.vy += s.ay;
        s.y += s.vy;
        if (k.anim_turn)
            s.anim = (s.anim + k.anim_turn) % 128;
        if (s.y > SHOTS_GONE_Y)
            s = Actor{};
    }
}

void move_weapon_a() { move_shots(WEAPON_A); }
void move_weapon_b() { move_shots(WEAPON_B); }
void move_weapon_c() { move_shots(WEAPON_C); }

// The burst of 32 comes only at the first destruction of a run: the counter starts at 21.
void explode_boss()
{
    if (boss_blast_count == 21)
        create_blast_in_box(boss, 32);
    boss_blast_count--;
    boss.x = BOSS_X + (pf_rand(2 * BOSS_WOBBLE) - BOSS_WOBBLE) * SUBPIXELS_PER_PIXEL;
    boss.y = BOSS_Y + (pf_rand(2 * BOSS_WOBBLE) - BOSS_WOBBLE) * SUBPIXELS_PER_PIXEL;
    if (boss_blast_count < 0) {
        create_blast_in_box(boss, pf_rand(4) + 8);
        boss_blast_count = pf_rand(10) + 10;
    }
}

static void shots_hit_player(Actor* shots, Actor& p, int damage)
{
    for (int i = 0; i < SHOT_SLOTS; i++) {
        if (p.state == ACTOR_ACTIVE && shots[i].state == ACTOR_ACTIVE && actors_overlap(p, shots[i])) {
            shots[i] = Actor{};
            p.hp -= damage;
        }
    }
}

void weapon_a_hit_player(Actor& player) { shots_hit_player(weapon_a, player, WEAPON_A_DAMAGE); }
void weapon_b_hit_player(Actor& player) { shots_hit_player(weapon_b, player, WEAPON_B_DAMAGE); }
void weapon_c_hit_player(Actor& player) { shots_hit_player(weapon_c, player, WEAPON_C_DAMAGE); }

void draw_boss()
{
    draw_actor(weapon_d, img_weapon_d);
    Actor shaken = boss;
    shaken.x -= boss_shake_x;
    shaken.y -= boss_shake_y;
    draw_actor(shaken, img_boss);
    for (int i = 0; i < SHOT_SLOTS; i++) {
        if (weapon_a[i].state == ACTOR_ACTIVE)
            draw_actor(weapon_a[i], img_weapon_a);
        if (weapon_b[i].state == ACTOR_ACTIVE)
            draw_actor(weapon_b[i], img_weapon_b[weapon_b[i].anim / 64 % 2]);
        if (weapon_c[i].state == ACTOR_ACTIVE)
            draw_actor(weapon_c[i], img_weapon_c);
    }
}

void draw_boss_hp()
{
    pf_set_blend(PF_BLEND_NONE, 255);
    if (boss.hp > 0)
        pf_draw_box(BOSS_GAUGE.x, BOSS_GAUGE.y, BOSS_GAUGE.x + 1 + boss.hp * (BOSS_GAUGE.w - 1) / BOSS_FULL_HP,
                    BOSS_GAUGE.y + BOSS_GAUGE.h, COLOR_BG, true);
}

void reset_boss_module()
{
    boss = weapon_d = Actor{};
    for (int i = 0; i < SHOT_SLOTS; i++)
        weapon_a[i] = weapon_b[i] = weapon_c[i] = Actor{};
    boss_shake_x = boss_shake_y = 0;
    timer_a = 40;
    timer_b = 60;
    timer_c = 200;
    boss_blast_count = 21;
    weapon_d_angle = 0;
    reset_assets(BOSS_ASSETS);
}

