// player.cpp -- the hero and his ball on its elastic tether: placing them, one frame of theirs, their hits and losses, drawing them.
#include "play/player.h"
#include "frame/buttons.h"
#include "frame/colors_fonts.h"
#include "frame/settings.h"
#include "frame/sound_effects.h"
#include "frame/layout.h"
#include "frame/play_input.h"
#include "platform/platform.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/p_weapon.h"
#include "play/blast.h"

Actor player;
Actor p_weapon;
int tether_state;
int tether_length;
int tether_blink;

int player_images[HERO_CELLS];
int p_weapon_images[BALL_CELLS];
int arrow_images[LABELS];
static int se_p_dead, se_s_dead, se_p_damage;
static bool touching_moon; // the boss's circling body overlapped the hero in the frame before
enum { SOFT_MOON_DAMAGE = 8 }; // with the aid, what a touch of the circling body costs, once a touch

static const Asset PLAYER_LINES[] = {
    sheet("image/player.bmp"),
    cell_row(player_images, 16, 16),
    sheet("image/p_weapon.bmp"),
    cell_row(p_weapon_images, 8, 8),
    sheet("image/arrow.bmp"),
    cell_column(arrow_images, 64, 16),
    sound("sound/p_dead.wav", se_p_dead),
    sound("sound/s_dead.wav", se_s_dead),
    sound("sound/p_damage.wav", se_p_damage),
};
const AssetList PLAYER_ASSETS = asset_list(PLAYER_LINES);

int hero_full_hp() { return PLAYER_FULL_HP * (assist_more_hp > 0 && assist_more_hp < ASSIST_HP_UNHURT ? 1 + assist_more_hp : 1); }
int ball_full_stock() { return assist_spare ? WEAPON_FULL_STOCK + 1 : WEAPON_FULL_STOCK; }

// A new run restores hit points and stock; otherwise they carry over (at least 1 each).
void place_player(bool new_run)
{
    if (new_run) {
        player = Actor{};
        player.hp = hero_full_hp();
        p_weapon = Actor{};
        p_weapon.hp = ball_full_stock();
    }
    player.state = ACTOR_ACTIVE;
    player.x = PLAYER_START_X;
    player.y = PLAYER_START_Y;
    player.hit_w = 12;
    player.hit_h = 12;
    player.w = 16;
    player.h = 16;
    player.max_hp = hero_full_hp();
    player.alpha = 255;
    player.key = 1;
    if (player.hp <= 0)
        player.hp = 1;

    play_set_pointer(HERO_START.x, HERO_START.y);

    p_weapon.x = player.x;
    p_weapon.y = player.y - 4096;
    p_weapon.state = ACTOR_ACTIVE;
    p_weapon.hit_w = 6;
    p_weapon.hit_h = 6;
    p_weapon.w = 8;
    p_weapon.h = 8;
    p_weapon.vx = p_weapon.vy = p_weapon.ax = p_weapon.ay = 0;
    p_weapon.max_hp = ball_full_stock();
    p_weapon.alpha = 255;
    p_weapon.key = 1;
    if (p_weapon.hp <= 0)
        p_weapon.hp = 1;

    tether_state = TETHER_ATTACHED;
    tether_length = 0;
    tether_blink = 0;
    touching_moon = false;
}

// The target is the pointer in window pixels (a magnified window multiplies it), kept
// in the pointer box; the pointer itself is moved back whenever a bound is applied.
static void read_target(int32_t* tx, int32_t* ty)
{
    int mx, my;
    play_pointer(&mx, &my);
    mx *= window_factor();
    my *= window_factor();
    *tx = mx * SUBPIXELS_PER_PIXEL;
    *ty = my * SUBPIXELS_PER_PIXEL;
    if (*tx < BOX_LEFT_SUB) {
        *tx = BOX_LEFT_SUB;
        play_set_pointer(POINTER_BOX_LEFT, *ty / SUBPIXELS_PER_PIXEL);
    }
    if (*tx > BOX_RIGHT_SUB) {
        *tx = BOX_RIGHT_SUB;
        play_set_pointer(POINTER_BOX_RIGHT, *ty / SUBPIXELS_PER_PIXEL);
    }
    if (*ty < BOX_TOP_SUB) {
        *ty = BOX_TOP_SUB;
        play_set_pointer(*tx / SUBPIXELS_PER_PIXEL, POINTER_BOX_TOP);
    }
    if (*ty > BOX_BOTTOM_SUB) {
        *ty = BOX_BOTTOM_SUB;
        play_set_pointer(*tx / SUBPIXELS_PER_PIXEL, POINTER_BOX_BOTTOM);
    }
}

// Where the hero and his ball stood and how much they had, as the frame begins.
static void remember_frame_start()
{
    player.old_x = player.x;
    player.old_y = player.y;
    p_weapon.old_x = p_weapon.x;
    p_weapon.old_y = p_weapon.y;
    player.old_hp = player.hp;
    p_weapon.old_hp = p_weapon.hp;
}

// The attached tether pulls, blinks past the warning length and breaks past the breaking one; a broken
// tether costs a ball unless the stock flag keeps it.
static int pull_on_tether(bool held, bool stock_flag)
{
    if (tether_state != TETHER_ATTACHED)
        return FIELD_GOES_ON;
    tether_length = tether_pull(player, p_weapon, held);
    tether_blink = tether_length > TETHER_WARNING ? (tether_blink + 1) % 8 : 0;
    if (tether_length <= TETHER_BREAKING)
        return FIELD_GOES_ON;
    tether_state = TETHER_BROKEN;
    tether_length = 0;
    tether_blink = 0;
    p_weapon.ax = p_weapon.ay = 0;
    if (!stock_flag)
        p_weapon.hp--;
    play_se(se_s_dead);
    return p_weapon.hp <= 0 ? FIELD_WEAPON_EXPIRED : FIELD_WEAPON_LOST;
}

static void animate_hero_and_ball()
{
    player.anim = (player.anim + 16) % (HERO_CELLS * ANIM_PER_CELL);
    p_weapon.anim = (p_weapon.anim + 16) % (BALL_CELLS * ANIM_PER_CELL);
}

// The ball strikes the blocks or the boss; the falling pieces, the boss's shots and his orbiting
// weapon strike the hero.
static void exchange_hits(bool fighting_boss)
{
    if (fighting_boss) {
        p_weapon_hit_boss_stage(p_weapon);
        weapon_a_hit_player(player);
        weapon_b_hit_player(player);
        weapon_c_hit_player(player);
        // the circling body ends the game at a touch; with either aid a touch costs hit points, once
        bool touching = player.state == ACTOR_ACTIVE && weapon_d.state == ACTOR_ACTIVE && actors_overlap(weapon_d, player);
        if (touching && !assist_soft_moon && assist_more_hp != ASSIST_HP_UNHURT)
            player.hp -= 9999;
        else if (touching && !touching_moon)
            player.hp -= SOFT_MOON_DAMAGE;
        touching_moon = touching;
    } else {
        p_weapon_hit_blocks(p_weapon);
        blocks_hit_player(player);
    }
}

// The hero out of hit points is lost in a big blast; a hurt one flashes a small one. With the aid
// of hits that cost nothing he still flashes, and keeps his hit points.
static int hero_damage()
{
    if (assist_more_hp == ASSIST_HP_UNHURT && player.hp < player.old_hp) {
        player.hp = player.old_hp;
        create_blast_at(player, 4);
        play_se(se_p_damage);
        return FIELD_GOES_ON;
    }
    if (player.hp <= 0) {
        player.state = ACTOR_FINISHED;
        player.hp = 0;
        play_se(se_p_dead);
        create_blast_at(player, 8);
        tether_state = TETHER_LOST;
        return FIELD_PLAYER_LOST;
    }
    if (player.hp != player.old_hp) {
        create_blast_at(player, 4);
        play_se(se_p_damage);
    }
    return FIELD_GOES_ON;
}

int update_player(bool fighting_boss, bool stock_flag)
{
    bool held = (play_buttons() & buttons[BUTTON_LEFT].mask) != 0;
    remember_frame_start();
    int32_t tx, ty;
    read_target(&tx, &ty);
    hero_follow(player, tx, ty);
    int tether = pull_on_tether(held, stock_flag);
    if (tether != FIELD_GOES_ON)
        return tether;
    ball_swing(p_weapon);
    animate_hero_and_ball();
    if (player.state != ACTOR_ACTIVE)
        return FIELD_GOES_ON;
    exchange_hits(fighting_boss);
    return hero_damage();
}

void draw_player()
{
    if (tether_state == TETHER_ATTACHED) {
        pf_set_blend(PF_BLEND_NONE, 255);
        unsigned color = tether_blink / 4 == 1 ? pf_color(255, 0, 0) : COLOR_LIGHT;
        pf_draw_line(player.x / SUBPIXELS_PER_PIXEL, player.y / SUBPIXELS_PER_PIXEL,
                     p_weapon.x / SUBPIXELS_PER_PIXEL, p_weapon.y / SUBPIXELS_PER_PIXEL, color, 1);
    }
    if (player.state != ACTOR_FINISHED)
        draw_actor(player, player_images[player.anim / ANIM_PER_CELL % HERO_CELLS]);
    if (p_weapon.state != ACTOR_FINISHED)
        draw_actor(p_weapon, p_weapon_images[p_weapon.anim / ANIM_PER_CELL % BALL_CELLS]);
}

void reset_player_module()
{
    player = Actor{};
    p_weapon = Actor{};
    tether_state = tether_length = tether_blink = 0;
    touching_moon = false;
    reset_assets(PLAYER_ASSETS);
}

