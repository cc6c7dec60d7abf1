// boss.h -- the boss of the last stage, its four weapons, their sounds and pictures, its destruction and gauge.
#pragma once
#include "frame/asset_list.h"
#include "frame/actor.h"

enum { SHOT_SLOTS = 64 };
// Hit points a shot of weapon a, b or c takes from the hero.
enum { WEAPON_A_DAMAGE = 1, WEAPON_B_DAMAGE = 2, WEAPON_C_DAMAGE = 4 };
// The boss's hit points at the start of a fight. Weapon a fires all along; below these marks he adds
// weapon b (from 44 down), then c (from 29 down), then sends weapon d round him (from 14 down).
enum { BOSS_FULL_HP = 60, WEAPON_B_BELOW_HP = 45, WEAPON_C_BELOW_HP = 30, WEAPON_D_BELOW_HP = 15 };
constexpr double ORBIT_RADIUS = 36864; // weapon d's distance from the boss's centre: 144 px

extern Actor boss;
extern Actor weapon_a[SHOT_SLOTS];
extern Actor weapon_b[SHOT_SLOTS];
extern Actor weapon_c[SHOT_SLOTS];
extern Actor weapon_d;

extern int boss_shake_x, boss_shake_y;            // a pixel either way, or 0 (subpixels)
extern int timer_a, timer_b, timer_c;             // carried over from fight to fight
extern int boss_blast_count;
extern int weapon_d_angle;                        // degrees 0..359

// sound handles of the boss stage (-1 while not loaded)
extern int se_enemy_wa, se_enemy_wb, se_enemy_wc, se_enemy_wd;
extern int se_m_hit, se_e_damage, se_boss_b_dead, se_weapon_c_hit;

extern const AssetList BOSS_ASSETS;               // the boss's and his weapons' pictures and sounds
void init_boss();
bool update_boss();                               // true once the boss is destroyed
void draw_boss();
void draw_boss_hp();

void weapon_a_hit_player(Actor& player);
void weapon_b_hit_player(Actor& player);
void weapon_c_hit_player(Actor& player);

void create_weapon_a();
void create_weapon_b();
void create_weapon_c();
void orbit_weapon_d();
void move_weapon_a();
void move_weapon_b();
void move_weapon_c();
void explode_boss();

void reset_boss_module();  // records zeroed, timers as at program start, no images or sounds (tests)
