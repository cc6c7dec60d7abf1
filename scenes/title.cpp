// title.cpp -- the title menu: the hero swings his weapon; a choice blows him up and drops the shutter.
#include "scenes/title.h"

#include "frame/game.h"
#include "play/actor.h"
#include "platform/platform.h"
#include "play/hud.h"
#include "scenes/blast.h"
#include "tune/pxtone.h"

Actor title_entries[TITLE_ENTRIES];

static Actor shutter, main_skin, title_skin, play_skin, cursor_point;
static int img_shutter = -1, img_main_skin = -1, img_title_skin = -1, img_play_skin = -1;
static int snd_shutter = -1;
static int st_event_state;
static int chosen_entry;

static const int ENTRY_CENTRE[TITLE_ENTRIES][2] = {
    {268, 152}, {266, 168}, {264, 184}, {260, 200}, {255, 216}};

static void reset_title_module()
{
    for (Actor& e : title_entries) e = Actor{};
    shutter = main_skin = title_skin = play_skin = cursor_point = Actor{};
    img_shutter = img_main_skin = img_title_skin = img_play_skin = -1;
    snd_shutter = -1;
    st_event_state = 0;
    chosen_entry = 0;
}
static const int registered = register_module_reset(reset_title_module);
static const int steps_listed = register_step_variable("TITLE_progress", &st_event_state, steps_up_to(6), 2);

static void TITLE_load()
{
    shutter = scene_object(1, 0, -240, 0, 0, 0);
    main_skin = scene_object(0, 0, 0, 0, 0, 1);
    title_skin = scene_object(1, 0, 0, 0, 0, 1);
    play_skin = scene_object(1, 160, 0, 0, 0, 1);
    cursor_point = Actor{};
    for (int i = 0; i < TITLE_ENTRIES; i++) {
        Actor& e = title_entries[i];
        e = scene_object(6, ENTRY_CENTRE[i][0], ENTRY_CENTRE[i][1], 50, 14, 1);
        e.hit_w = 48;
        e.hit_h = 12;
    }
    img_shutter = pf_load_image("image/shutter.bmp");
    img_main_skin = pf_load_image("image/skin_main.bmp");
    img_title_skin = pf_load_image("image/skin_title.bmp");
    img_play_skin = pf_load_image("image/skin_play.bmp");
    snd_shutter = load_field_sound("sound/shutter.wav");
    reset_cry_text();
    load_blast();
    clear_blasts();
    pf_show_cursor(true);
}

static void TITLE_release()
{
    release_field_image(img_shutter);
    release_field_image(img_main_skin);
    release_field_image(img_title_skin);
    release_field_image(img_play_skin);
    release_field_sound(snd_shutter);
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
