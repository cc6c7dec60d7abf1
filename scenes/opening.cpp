// opening.cpp -- the first scene: op_bier lands, poses and wobbles, the logo plays its tune, he jumps off.
#include "scenes/opening.h"

#include "frame/asset_list.h"
#include "frame/game.h"
#include "play/actor.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "records/hiscore.h"
#include "tune/pxtone.h"

enum { LOGO_CELLS = 12, BIER_CELLS = 10 };

Actor op_bier;
static Actor logo, pxtone_logo, main_skin;
static int img_main_skin, img_pxtone;
static int logo_cells[LOGO_CELLS];
static int bier_cells[BIER_CELLS];
static int snd_foot, snd_splay, snd_jump;

// Each sheet is deleted as soon as its cells are cut: the cells are pictures of their own,
// and nothing later would delete the sheet.
static const Asset OPENING_LINES[] = {
    picture("image/skin_main.bmp", img_main_skin),
    picture("image/pxtone.bmp", img_pxtone),
    sheet("image/logo.bmp"),
    cell_row(logo_cells, 64, 48),
    sheet("image/op_bier.bmp"),
    cells(bier_cells, BIER_CELLS, 16, 16, 4),
    sound("sound/foot.wav", snd_foot),
    sound("sound/splay.wav", snd_splay),
    sound("sound/jump.wav", snd_jump),
};
static const AssetList OPENING_ASSETS = asset_list(OPENING_LINES);
static int st_event_state;
static int opening_1_step; // 0 fall, 1..6 poses, 7..13 wobble, 14 pause
static int opening_2_step; // 0 crouch, 1 jump

static void reset_opening_module()
{
    op_bier = logo = pxtone_logo = main_skin = Actor{};
    reset_assets(OPENING_ASSETS);
    st_event_state = 0;
    opening_1_step = 0;
    opening_2_step = 0;
}
static const int registered = register_module_reset(reset_opening_module);
static const int steps_listed[] = {
    register_step_variable("OPING_event", &st_event_state, steps_up_to(4), 0),
    register_step_variable("move_event_opening_1", &opening_1_step, steps_up_to(14)),
    register_step_variable("move_event_opening_2", &opening_2_step, steps_up_to(1)),
};

static void OPING_reset()
{
    logo = scene_object(ACTOR_ACTIVE, 112, 120, 64, 32, 1);
    pxtone_logo = scene_object(ACTOR_ACTIVE, 112, 140, 20, 10, 0);
    main_skin = scene_object(ACTOR_FREE, 0, 0, 0, 0, 1);
}

static void reset_op_bier() { op_bier = scene_object(ACTOR_ACTIVE, 64, -32, 16, 16, 1); }

// The pose and wobble waits, by sub-step.
static int pose_wait(int s) { return s <= 2 ? 20 : s <= 5 ? 3 : 15; }

bool move_event_opening_1(bool restart)
{
    if (restart) opening_1_step = 0;
    int& s = opening_1_step;
    switch (s) {
    case 0: // falling
        op_bier.vy += 32;
        op_bier.y += op_bier.vy;
        if (op_bier.y > 120 * 256) {
            op_bier.anim++;
            op_bier.y = 120 * 256;
            play_se(snd_foot);
            wait_frames(0);
            s = 1;
        }
        return false;
    case 1: case 2: case 3: case 4: case 5: case 6: // poses
        if (wait_frames(pose_wait(s))) {
            op_bier.anim++;
            wait_frames(0);
            s++;
        }
        return false;
    case 7: case 8: case 9: case 10: case 11: case 12: case 13: // wobble
        if (wait_frames(3)) {
            if (s % 2 == 1) {
                op_bier.anim++;
            } else {
                op_bier.anim--;
                play_se(snd_splay);
            }
            wait_frames(0);
            s++;
        }
        return false;
    case 14:
        if (wait_frames(10)) {
            s = 0;
            return true;
        }
        return false;
    default:
        fatal_error("st_event_state error", "ERROR (MSCTE)move_event_opening_1()");
    }
}

bool move_event_opening_2(bool restart)
{
    if (restart) opening_2_step = 0;
    switch (opening_2_step) {
    case 0:
        if (wait_frames(20)) {
            op_bier.anim++;
            op_bier.vy = -512;
            play_se(snd_jump);
            opening_2_step = 1;
        }
        return false;
    case 1:
        op_bier.vy += 32;
        op_bier.y += op_bier.vy;
        if (op_bier.y > 260 * 256) {
            opening_2_step = 0;
            return true;
        }
        return false;
    default:
        fatal_error("st_event_state error", "ERROR (MSCTE)move_event_opening_2()");
    }
}

static void stop_tune()
{
    if (music_available) pxtone_Tune_Stop();
}

bool OPING_event()
{
    bool pressed = button_pressed(BUTTON_LEFT);
    if (pressed && st_event_state > 0)
        st_event_state = 4; // skip to the end
    else if (st_event_state < 0 || st_event_state > 4)
        fatal_error("st_event_state error", "ERROR OPING_event()");

    switch (st_event_state) {
    case 0:
        OPING_reset();
        reset_op_bier();
        load_assets(OPENING_ASSETS);
        pf_show_cursor(true);
        read_hiscore();
        move_event_opening_1(true);
        move_event_opening_2(true);
        load_tune("music/splay.pttune");
        st_event_state = 1;
        return false;
    case 1:
        if (move_event_opening_1(false)) {
            start_tune();
            st_event_state = 2;
        }
        return false;
    case 2:
        if (wait_frames(3)) logo.anim++;
        if (logo.anim > LOGO_CELLS - 1) {
            logo.anim = LOGO_CELLS - 1;
            stop_tune();
            st_event_state = 3;
        }
        return false;
    case 3:
        if (move_event_opening_2(false)) st_event_state = 4;
        return false;
    case 4:
        stop_tune();
        move_event_opening_1(true);
        move_event_opening_2(true);
        release_assets(OPENING_ASSETS);
        st_event_state = 0;
        return true;
    default:
        fatal_error("st_event_state error", "ERROR OPING_event()");
    }
}

static int cell_of(const int* cells, int count, int i) { return i >= 0 && i < count ? cells[i] : -1; }

static void draw_op_bier() { draw_actor_nearest(op_bier, cell_of(bier_cells, BIER_CELLS, op_bier.anim)); }

void OPING_draw()
{
    draw_actor(logo, cell_of(logo_cells, LOGO_CELLS, logo.anim));
    draw_actor(pxtone_logo, img_pxtone);
    draw_op_bier();
    draw_actor(main_skin, img_main_skin);
}

bool OPING_frame()
{
    if (OPING_event()) {
        scene_no = SCENE_GOTO_TITLE;
        return false;
    }
    OPING_draw();
    return true;
}

void OPING_set_step(int step)
{
    st_event_state = step;
}
