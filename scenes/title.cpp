// title.cpp -- the title menu: the hero swings his weapon; a choice blows him up and drops the shutter.
#include "scenes/title.h"

#include <cmath>

#include "frame/game.h"
#include "platform/platform.h"
#include "play/hud.h"
#include "scenes/blast.h"
#include "tune/pxtone.h"

Actor title_hero;
Actor title_weapon;
bool string_attached;
int title_angle;
Actor title_entries[TITLE_ENTRIES];

static double sine_table[360];
static double cosine_table[360];
static int hero_cells[8];
static int weapon_cells[4];
static int label_cells[2];
static int snd_title_start = -1;

static Actor shutter, main_skin, title_skin, play_skin, cursor_point;
static int img_shutter = -1, img_main_skin = -1, img_title_skin = -1, img_play_skin = -1;
static int snd_shutter = -1;
static int st_event_state;
static int chosen_entry;

static const int ENTRY_CENTRE[TITLE_ENTRIES][2] = {
    {268, 152}, {266, 168}, {264, 184}, {260, 200}, {255, 216}};

constexpr int HERO_REST_Y = 120 * 256; // subpixels
constexpr double STRING_LEN = 8192;    // 32 px in subpixels

static void clear_handles(int* h, int n)
{
    for (int i = 0; i < n; i++) h[i] = -1;
}

static void delete_images(int* h, int n)
{
    for (int i = 0; i < n; i++) pf_delete_image(h[i]);
    clear_handles(h, n);
}

static void reset_title_module()
{
    title_hero = title_weapon = Actor{};
    string_attached = false;
    title_angle = 0;
    for (Actor& e : title_entries) e = Actor{};
    clear_handles(hero_cells, 8);
    clear_handles(weapon_cells, 4);
    clear_handles(label_cells, 2);
    snd_title_start = -1;
    shutter = main_skin = title_skin = play_skin = cursor_point = Actor{};
    img_shutter = img_main_skin = img_title_skin = img_play_skin = -1;
    snd_shutter = -1;
    st_event_state = 0;
    chosen_entry = 0;
}
static const int registered = register_module_reset(reset_title_module);

// ---- the hero, shared with the go-to-title scene ----

void TITLE_load_hero()
{
    title_hero = Actor{};
    title_hero.state = 1;
    title_hero.x = 112 * 256;
    title_hero.y = 360 * 256; // below the screen until placed or sprung up
    title_hero.w = title_hero.h = 16;
    title_hero.hp = 1;
    title_hero.alpha = 255;
    title_hero.key = 1;

    title_weapon = Actor{};
    title_weapon.state = 1;
    title_weapon.x = 112 * 256;
    title_weapon.y = 368 * 256;
    title_weapon.w = title_weapon.h = 8;
    title_weapon.alpha = 255;
    title_weapon.key = 1;
    string_attached = true;

    for (int i = 0; i < 360; i++) {
        sine_table[i] = std::sin(i * 3.141592 / 180);
        cosine_table[i] = std::cos(i * 3.141592 / 180);
    }

    int sheet = pf_load_image("image/player.bmp");
    for (int i = 0; i < 8; i++) hero_cells[i] = pf_cut_image(16 * i, 0, 16, 16, sheet);
    pf_delete_image(sheet);
    sheet = pf_load_image("image/p_weapon.bmp");
    for (int i = 0; i < 4; i++) weapon_cells[i] = pf_cut_image(8 * i, 0, 8, 8, sheet);
    pf_delete_image(sheet);
    sheet = pf_load_image("image/arrow.bmp");
    label_cells[0] = pf_cut_image(0, 0, 64, 16, sheet);
    label_cells[1] = pf_cut_image(0, 16, 64, 16, sheet);
    pf_delete_image(sheet);

    snd_title_start = se_flag == 1 ? pf_load_sound("sound/title_start.wav") : -1;
}

static void hang_weapon()
{
    title_weapon.x = title_hero.x + (int)(STRING_LEN * sine_table[title_angle]);
    title_weapon.y = title_hero.y + (int)(STRING_LEN * cosine_table[title_angle]);
}

void TITLE_place_hero()
{
    title_hero.x = 112 * 256;
    title_hero.y = HERO_REST_Y;
    title_hero.vx = title_hero.vy = title_hero.ax = title_hero.ay = 0;
    hang_weapon();
}

void TITLE_move_hero(bool release)
{
    title_hero.hp = release ? 0 : 1;
    title_angle = (title_angle + 2) % 360;
    title_weapon.old_x = title_weapon.x;
    title_weapon.old_y = title_weapon.y;
    title_hero.anim = (title_hero.anim + 16) % 512;
    title_weapon.anim = (title_weapon.anim + 16) % 256;

    // the hero's height springs toward its resting height
    int a = (HERO_REST_Y - title_hero.y) / 256 - title_hero.vy / 8;
    title_hero.vy += a;
    title_hero.y += title_hero.vy;
    title_hero.ay = a;

    if (string_attached) {
        hang_weapon();
    } else {
        title_weapon.x += title_weapon.vx;
        title_weapon.y += title_weapon.vy;
    }

    if (title_hero.state == 1 && title_hero.hp <= 0) {
        // the weapon flies off along its last motion
        title_weapon.vx = title_weapon.x - title_weapon.old_x;
        title_weapon.vy = title_weapon.y - title_weapon.old_y;
        title_hero.state = 6;
        string_attached = false;
        play_se(snd_title_start);
        create_blast_at(title_hero, 8);
    }
}

void TITLE_draw_hero()
{
    if (string_attached) {
        pf_set_blend(PF_BLEND_NONE, 255);
        pf_draw_line(title_hero.x / 256, title_hero.y / 256, title_weapon.x / 256, title_weapon.y / 256,
                     COLOR_LIGHT, 1);
    }
    if (title_hero.state == 1) draw_actor(title_hero, hero_cells[title_hero.anim / 64]);
    if (title_weapon.state == 1) draw_actor(title_weapon, weapon_cells[title_weapon.anim / 64]);
}

void TITLE_draw_arrows()
{
    pf_set_blend(PF_BLEND_NONE, 255);
    pf_draw_image(title_hero.x / 256 + 12, title_hero.y / 256 - 8, label_cells[0], true);
    pf_draw_image(title_weapon.x / 256 + 8, title_weapon.y / 256 - 8, label_cells[1], true);
}

void TITLE_release_hero()
{
    delete_images(hero_cells, 8);
    delete_images(weapon_cells, 4);
    delete_images(label_cells, 2);
    pf_delete_sound(snd_title_start);
    snd_title_start = -1;
}

// ---- the title scene ----

static Actor skin_at(int state, int x, int y, uint8_t key)
{
    Actor a{};
    a.state = state;
    a.x = x * 256;
    a.y = y * 256;
    a.alpha = 255;
    a.key = key;
    return a;
}

static void TITLE_load()
{
    shutter = skin_at(1, 0, -240, 0);
    main_skin = skin_at(0, 0, 0, 1);
    title_skin = skin_at(1, 0, 0, 1);
    play_skin = skin_at(1, 160, 0, 1);
    cursor_point = Actor{};
    for (int i = 0; i < TITLE_ENTRIES; i++) {
        Actor& e = title_entries[i];
        e = Actor{};
        e.state = 6;
        e.x = ENTRY_CENTRE[i][0] * 256;
        e.y = ENTRY_CENTRE[i][1] * 256;
        e.hit_w = 48;
        e.hit_h = 12;
        e.w = 50;
        e.h = 14;
        e.alpha = 255;
        e.key = 1;
    }
    img_shutter = pf_load_image("image/shutter.bmp");
    img_main_skin = pf_load_image("image/skin_main.bmp");
    img_title_skin = pf_load_image("image/skin_title.bmp");
    img_play_skin = pf_load_image("image/skin_play.bmp");
    snd_shutter = se_flag == 1 ? pf_load_sound("sound/shutter.wav") : -1;
    reset_cry_text();
    load_blast();
    clear_blasts();
    pf_show_cursor(true);
}

static void TITLE_release()
{
    pf_delete_image(img_shutter);
    pf_delete_image(img_main_skin);
    pf_delete_image(img_title_skin);
    pf_delete_image(img_play_skin);
    img_shutter = img_main_skin = img_title_skin = img_play_skin = -1;
    pf_delete_sound(snd_shutter);
    snd_shutter = -1;
    release_blast();
}

// Highlights the entry under the pointer; a press on it chooses it.
static int TITLE_menu_select(bool pressed)
{
    int mx, my;
    pf_mouse_pos(&mx, &my);
    cursor_point.x = mx * 256;
    cursor_point.y = my * 256;
    for (int i = 0; i < TITLE_ENTRIES; i++) {
        title_entries[i].state = 6;
        if (actors_overlap(title_entries[i], cursor_point)) {
            title_entries[i].state = 1;
            if (pressed) {
                title_entries[i].state = 6;
                return i;
            }
        }
    }
    return -1;
}

static bool TITLE_drop_shutter()
{
    shutter.vy += 64;
    shutter.ay = 64;
    shutter.y += shutter.vy;
    if (shutter.y > 0) {
        shutter.y = 0;
        play_se(snd_shutter);
        return true;
    }
    return false;
}

// The title picture leaves to the right while the play frame springs into place.
static bool TITLE_slide_skins()
{
    title_skin.x += 1024;
    title_skin.vx = 1024;
    int a = -(play_skin.vx / 8) - play_skin.x / 256;
    play_skin.vx += a;
    play_skin.x += play_skin.vx;
    play_skin.ax = a;
    if (play_skin.x < 0) {
        play_skin.x = 0;
        return true;
    }
    return false;
}

int TITLE_progress()
{
    bool pressed = button_pressed(BUTTON_LEFT);
    switch (st_event_state) {
    case 0:
        TITLE_load();
        TITLE_load_hero();
        TITLE_place_hero();
        st_event_state = 1;
        return -1;
    case 1: {
        TITLE_move_hero(false);
        int r = TITLE_menu_select(pressed);
        if (r != -1) {
            chosen_entry = r;
            if (music_available) pxtone_Tune_Stop();
            st_event_state = r < 3 ? 2 : 6;
        }
        return -1;
    }
    case 2:
        TITLE_move_hero(true);
        wait_frames(0);
        st_event_state = 3;
        return -1;
    case 3:
        TITLE_move_hero(false);
        move_blasts();
        shake_cry_text();
        if (wait_frames(40)) st_event_state = 4;
        return -1;
    case 4:
        TITLE_move_hero(false);
        move_blasts();
        shake_cry_text();
        TITLE_slide_skins();
        if (TITLE_drop_shutter()) st_event_state = 5;
        return -1;
    case 5:
        if (TITLE_slide_skins()) st_event_state = 6;
        return -1;
    case 6:
        TITLE_release();
        TITLE_release_hero();
        st_event_state = 0;
        return chosen_entry;
    default:
        fatal_error("st_event_state error", "ERROR TITLE_progress()");
    }
}

void TITLE_draw()
{
    TITLE_draw_hero();
    TITLE_draw_arrows();
    draw_blasts();
    draw_cry_text();
    draw_actor_nearest(shutter, img_shutter);
    draw_actor_nearest(main_skin, img_main_skin);
    draw_actor_nearest(title_skin, img_title_skin);
    draw_actor_nearest(play_skin, img_play_skin);
    for (const Actor& e : title_entries)
        if (e.state == 1) draw_actor_rect(e, COLOR_LIGHT);
}

bool TITLE_frame()
{
    int r = TITLE_progress();
    switch (r) {
    case 0:
    case 1:
    case 2:
        game_mode = r;
        scene_no = 4;
        return false;
    case 3:
        scene_no = 3;
        return false;
    case 4:
        scene_no = 8;
        return false;
    default:
        TITLE_draw();
        return true;
    }
}
