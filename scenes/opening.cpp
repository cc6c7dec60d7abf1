// opening.cpp -- the first scene: op_bier lands, poses and wobbles, the logo plays its tune, he jumps off.
#include "scenes/opening.h"

#include "frame/asset_list.h"
#include "frame/buttons.h"
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/sound_effects.h"
#include "frame/steps.h"
#include "frame/wait_counter.h"
#include "frame/actor.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "frame/field_frame.h"
#include "records/hiscore.h"
#include "tune/pxtone.h"

// Twelve logo cells of 64x48 are cut from logo.bmp, and ten 16x16 cells from op_bier.bmp.
enum { LOGO_CELLS = 12, BIER_CELLS = 10 };

// Its anim indexes bier_cells through cell_of when drawn.
Actor op_bier;
static Actor logo, pxtone_logo;
static int img_pxtone;
static int logo_cells[LOGO_CELLS];
static int bier_cells[BIER_CELLS];
static int snd_foot, snd_splay, snd_jump;

// Each sheet is deleted as soon as its cells are cut: the cells are pictures of their own,
// and nothing later would delete the sheet.
static const Asset OPENING_LINES[] = {
    included(MAIN_SKIN_ASSETS),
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
enum { OPENING_START = 0, OPENING_BIER = 1, OPENING_LOGO = 2, OPENING_JUMP = 3, OPENING_END = 4 };
// Walks the fall, six poses, seven wobbles and a closing pause; kept apart from the scene's own
// step.
static int opening_1_step;
enum {
    BIER_FALL = 0,
    BIER_POSE_1 = 1, BIER_POSE_2 = 2, BIER_POSE_3 = 3, BIER_POSE_4 = 4, BIER_POSE_5 = 5, BIER_POSE_6 = 6,
    BIER_WOBBLE_1 = 7, BIER_WOBBLE_2 = 8, BIER_WOBBLE_3 = 9, BIER_WOBBLE_4 = 10, BIER_WOBBLE_5 = 11,
    BIER_WOBBLE_6 = 12, BIER_WOBBLE_7 = 13,
    BIER_PAUSE = 14
};
// Walks the crouch and the jump that follow the logo.
static int opening_2_step;
enum { BIER_CROUCH = 0, BIER_JUMP = 1 };

void reset_opening_module()
{
    op_bier = logo = pxtone_logo = Actor{};
    reset_assets(OPENING_ASSETS);
    st_event_state = OPENING_START;
    opening_1_step = BIER_FALL;
    opening_2_step = BIER_CROUCH;
}
static const StepVariable STEP_LINES[] = {
    {"OPING_event", &st_event_state, steps_up_to(OPENING_END), SCENE_OPENING},
    {"move_event_opening_1", &opening_1_step, steps_up_to(BIER_PAUSE)},
    {"move_event_opening_2", &opening_2_step, steps_up_to(BIER_JUMP)},
};
const StepList OPENING_STEPS = step_list(STEP_LINES);

static void OPING_reset()
{
    logo = scene_object(ACTOR_ACTIVE, 112, 120, 64, 32, 1);
    pxtone_logo = scene_object(ACTOR_ACTIVE, 112, 140, 20, 10, 0);
}

// The figure starts at x 64, y -32, above the height where it lands, and falls from there.
static void reset_op_bier() { op_bier = scene_object(ACTOR_ACTIVE, 64, -32, 16, 16, 1); }

// One held picture of the figure: after `wait` frames the picture moves on by `turn` (a step
// back lands with a splat), the next wait starts and the sequence goes on at `next`.
static void hold_then(int wait, int turn, int next)
{
    // Nothing moves until the hold's frames have passed.
    if (!wait_frames(wait)) return;
    op_bier.anim += turn;
    if (turn < 0) play_se(snd_splay);
    // Restarts the counter so the next hold counts from this frame.
    wait_frames(0);
    opening_1_step = next;
}

// anim traced through the steps: the landing takes it 0 to 1, the six poses to 7, and the wobbles
// go 8, 7, 8, 7, 8, 7, 8, ending on 8. The poses hold 20+20+3+3+3+15 = 64 frames, the wobbles 7 x
// 3 = 21, then a 10-frame pause. restart puts the step back to the fall.
bool move_event_opening_1(bool restart)
{
    if (restart) opening_1_step = BIER_FALL;
    switch (opening_1_step) {
    case BIER_FALL:
        // Gravity adds 32 to vy every frame; once y passes 120 pixels it is clamped to exactly
        // 120, so every landing ends at one height.
        op_bier.vy += 32;
        op_bier.y += op_bier.vy;
        if (op_bier.y > 120 * SUBPIXELS_PER_PIXEL) {
            op_bier.anim++;
            op_bier.y = 120 * SUBPIXELS_PER_PIXEL;
            play_se(snd_foot);
            wait_frames(0);
            opening_1_step = BIER_POSE_1;
        }
        return false;
    case BIER_POSE_1: hold_then(20, 1, BIER_POSE_2); return false;
    case BIER_POSE_2: hold_then(20, 1, BIER_POSE_3); return false;
    case BIER_POSE_3: hold_then(3, 1, BIER_POSE_4); return false;
    case BIER_POSE_4: hold_then(3, 1, BIER_POSE_5); return false;
    case BIER_POSE_5: hold_then(3, 1, BIER_POSE_6); return false;
    case BIER_POSE_6: hold_then(15, 1, BIER_WOBBLE_1); return false;
    case BIER_WOBBLE_1: hold_then(3, 1, BIER_WOBBLE_2); return false;
    case BIER_WOBBLE_2: hold_then(3, -1, BIER_WOBBLE_3); return false;
    case BIER_WOBBLE_3: hold_then(3, 1, BIER_WOBBLE_4); return false;
    case BIER_WOBBLE_4: hold_then(3, -1, BIER_WOBBLE_5); return false;
    case BIER_WOBBLE_5: hold_then(3, 1, BIER_WOBBLE_6); return false;
    case BIER_WOBBLE_6: hold_then(3, -1, BIER_WOBBLE_7); return false;
    case BIER_WOBBLE_7: hold_then(3, 1, BIER_PAUSE); return false;
    case BIER_PAUSE:
        // After the pause the step goes back to the fall, so a later call starts the sequence
        // over; true is returned once.
        if (wait_frames(10)) {
            opening_1_step = BIER_FALL;
            return true;
        }
        return false;
    default:
        fatal_error("st_event_state error", "ERROR (MSCTE)move_event_opening_1()");
    }
}

// Its anim++ takes the figure from 8 to 9, the last of the ten cells.
bool move_event_opening_2(bool restart)
{
    if (restart) opening_2_step = BIER_CROUCH;
    switch (opening_2_step) {
    case BIER_CROUCH:
        if (wait_frames(20)) {
            op_bier.anim++;
            // A kick of -512 against the gravity of 32 per frame gives 16 frames of rising before
            // the fall; the jump ends once y passes 260 pixels, well below the landing height of
            // 120.
            op_bier.vy = -512;
            play_se(snd_jump);
            opening_2_step = BIER_JUMP;
        }
        return false;
    case BIER_JUMP:
        op_bier.vy += 32;
        op_bier.y += op_bier.vy;
        if (op_bier.y > 260 * SUBPIXELS_PER_PIXEL) {
            opening_2_step = BIER_CROUCH;
            return true;
        }
        return false;
    default:
        fatal_error("st_event_state error", "ERROR (MSCTE)move_event_opening_2()");
    }
}

// Only when music is available, so the scene runs the same without sound.
static void stop_tune()
{
    if (music_available) pxtone_Tune_Stop();
}

bool OPING_event()
{
    // A press during the first step is ignored, so everything is loaded before the last step
    // releases it.
    bool pressed = button_pressed(BUTTON_LEFT);
    if (pressed && st_event_state > OPENING_START)
        st_event_state = OPENING_END; // skip to the end
    else if (st_event_state < OPENING_START || st_event_state > OPENING_END)
        fatal_error("st_event_state error", "ERROR OPING_event()");

    switch (st_event_state) {
    case OPENING_START:
        // The objects are placed before the pictures load; the tune is loaded here but only
        // started once the figure's wobble is over.
        OPING_reset();
        reset_op_bier();
        load_assets(OPENING_ASSETS);
        pf_show_cursor(true);
        read_hiscore();
        move_event_opening_1(true);
        move_event_opening_2(true);
        load_tune("music/splay.pttune");
        st_event_state = OPENING_BIER;
        return false;
    case OPENING_BIER:
        if (move_event_opening_1(false)) {
            start_tune();
            st_event_state = OPENING_LOGO;
        }
        return false;
    case OPENING_LOGO:
        // Every 3-frame wait moves the logo on one cell; past the last it is held at 11, the cell
        // the next scene shows, and the tune stops.
        if (wait_frames(3)) logo.anim++;
        if (logo.anim > LOGO_CELLS - 1) {
            logo.anim = LOGO_CELLS - 1;
            stop_tune();
            st_event_state = OPENING_JUMP;
        }
        return false;
    case OPENING_JUMP:
        if (move_event_opening_2(false)) st_event_state = OPENING_END;
        return false;
    case OPENING_END:
        // The tune is stopped here too, which covers a press that skips the scene while the logo
        // is still playing.
        stop_tune();
        move_event_opening_1(true);
        move_event_opening_2(true);
        release_assets(OPENING_ASSETS);
        st_event_state = OPENING_START;
        return true;
    default:
        fatal_error("st_event_state error", "ERROR OPING_event()");
    }
}

// Gives -1 for an anim outside 0..count-1, so no index past either end of the cell array is read.
static int cell_of(const int* cells, int count, int i) { return i >= 0 && i < count ? cells[i] : -1; }

static void draw_op_bier() { draw_actor_nearest(op_bier, cell_of(bier_cells, BIER_CELLS, op_bier.anim)); }

// The logo and the pxtone mark come first, the figure over them, and the main skin last, on top.
void OPING_draw()
{
    draw_actor(logo, cell_of(logo_cells, LOGO_CELLS, logo.anim));
    draw_actor(pxtone_logo, img_pxtone);
    draw_op_bier();
    draw_main_skin();
}
