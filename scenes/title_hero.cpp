// title_hero.cpp -- the hero floating on the title with his weapon on a string; the go-to-title scene shares him.
#include "scenes/title_hero.h"

#include "frame/asset_list.h"
#include "frame/colors_fonts.h"
#include "frame/sine_tables.h"
#include "frame/sound_effects.h"
#include "platform/platform.h"
#include "play/player.h"
#include "play/blast.h"

// hp is 1 while the hero is alive. TITLE_move_hero sets it to 0 on release, and the explosion
// fires only while state is still ACTIVE.
Actor title_hero;
Actor title_weapon;
// While true, the weapon is hung on the string each frame. Once false, it moves on its own vx and
// vy.
bool string_attached;
int title_angle;

static int hero_cells[HERO_CELLS];
static int weapon_cells[BALL_CELLS];
static int label_cells[LABELS];
static int snd_title_start;

static const Asset TITLE_HERO_LINES[] = {
    sheet("image/player.bmp"),
    cell_row(hero_cells, 16, 16),
    sheet("image/p_weapon.bmp"),
    cell_row(weapon_cells, 8, 8),
    sheet("image/arrow.bmp"),
    cell_column(label_cells, 64, 16),
    sound("sound/title_start.wav", snd_title_start),
};
static const AssetList TITLE_HERO_ASSETS = asset_list(TITLE_HERO_LINES);

constexpr int HERO_REST_Y = 120 * SUBPIXELS_PER_PIXEL; // subpixels
// A double, so the table products keep their fraction until the cast in hang_weapon.
constexpr double STRING_LEN = 8192;    // 32 px in subpixels

void reset_title_hero_module()
{
    title_hero = title_weapon = Actor{};
    string_attached = false;
    title_angle = 0;
    reset_assets(TITLE_HERO_ASSETS);
}

void TITLE_load_hero()
{
    title_hero = Actor{};
    title_hero.state = ACTOR_ACTIVE;
    title_hero.x = 112 * SUBPIXELS_PER_PIXEL;
    title_hero.y = 360 * SUBPIXELS_PER_PIXEL; // below the screen until placed or sprung up
    title_hero.w = title_hero.h = 16;
    title_hero.hp = 1;
    title_hero.alpha = 255;
    title_hero.key = 1;

    title_weapon = Actor{};
    title_weapon.state = ACTOR_ACTIVE;
    title_weapon.x = 112 * SUBPIXELS_PER_PIXEL;
    // The weapon starts 8 px below the hero, with both below the screen.
    title_weapon.y = 368 * SUBPIXELS_PER_PIXEL;
    title_weapon.w = title_weapon.h = 8;
    title_weapon.alpha = 255;
    title_weapon.key = 1;
    string_attached = true;

    load_assets(TITLE_HERO_ASSETS);
}

static void hang_weapon()
{
    // The weapon sits STRING_LEN from the hero's centre: the sine of the angle across and the
    // cosine down.
    title_weapon.x = title_hero.x + (int)(STRING_LEN * sin_table[title_angle]);
    title_weapon.y = title_hero.y + (int)(STRING_LEN * cos_table[title_angle]);
}

void TITLE_place_hero()
{
    title_hero.x = 112 * SUBPIXELS_PER_PIXEL;
    title_hero.y = HERO_REST_Y;
    title_hero.vx = title_hero.vy = title_hero.ax = title_hero.ay = 0;
    hang_weapon();
}

void TITLE_move_hero(bool release)
{
    title_hero.hp = release ? 0 : 1;
    // Two degrees a frame, so with angles 0..359 a full turn takes 180 frames.
    title_angle = (title_angle + 2) % DEGREES;
    // The old position is saved before the weapon moves, so the release can take this frame's
    // motion as its speed.
    title_weapon.old_x = title_weapon.x;
    title_weapon.old_y = title_weapon.y;
    // Each frame adds 16. The drawn cell is anim / ANIM_PER_CELL, and the modulo wraps back to the
    // first cell after the last.
    title_hero.anim = (title_hero.anim + 16) % (HERO_CELLS * ANIM_PER_CELL);
    title_weapon.anim = (title_weapon.anim + 16) % (BALL_CELLS * ANIM_PER_CELL);

    // the hero's height springs toward its resting height
    spring_step(title_hero.y, title_hero.vy, title_hero.ay, HERO_REST_Y);

    if (string_attached) {
        hang_weapon();
    } else {
        title_weapon.x += title_weapon.vx;
        title_weapon.y += title_weapon.vy;
    }

    // On the release frame the weapon has just been hung on the string, so its speed is the
    // swing's last step and it leaves the way it was swinging. Setting state to FINISHED makes
    // this happen only once.
    if (title_hero.state == ACTOR_ACTIVE && title_hero.hp <= 0) {
        // the weapon flies off along its last motion
        title_weapon.vx = title_weapon.x - title_weapon.old_x;
        title_weapon.vy = title_weapon.y - title_weapon.old_y;
        title_hero.state = ACTOR_FINISHED;
        string_attached = false;
        play_se(snd_title_start);
        create_blast_at(title_hero, 8);
    }
}

void TITLE_draw_hero()
{
    if (string_attached) {
        pf_set_blend(PF_BLEND_NONE, 255);
        // The string runs from hero to weapon in pixels and is drawn before the sprites, so they
        // lie over it.
        pf_draw_line(title_hero.x / SUBPIXELS_PER_PIXEL, title_hero.y / SUBPIXELS_PER_PIXEL,
                     title_weapon.x / SUBPIXELS_PER_PIXEL, title_weapon.y / SUBPIXELS_PER_PIXEL, COLOR_LIGHT, 1);
    }
    if (title_hero.state == ACTOR_ACTIVE) draw_actor(title_hero, hero_cells[title_hero.anim / ANIM_PER_CELL]);
    // The weapon stays ACTIVE after the release and keeps being drawn as it flies off.
    if (title_weapon.state == ACTOR_ACTIVE) draw_actor(title_weapon, weapon_cells[title_weapon.anim / ANIM_PER_CELL]);
}

void TITLE_draw_arrows()
{
    pf_set_blend(PF_BLEND_NONE, 255);
    // The labels follow the hero and the weapon, offset right and up, and are drawn even after the
    // hero is gone.
    pf_draw_image(title_hero.x / SUBPIXELS_PER_PIXEL + 12, title_hero.y / SUBPIXELS_PER_PIXEL - 8, label_cells[0], true);
    pf_draw_image(title_weapon.x / SUBPIXELS_PER_PIXEL + 8, title_weapon.y / SUBPIXELS_PER_PIXEL - 8, label_cells[1], true);
}

void TITLE_release_hero()
{
    release_assets(TITLE_HERO_ASSETS);
}

