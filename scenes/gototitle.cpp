// gototitle.cpp -- starts the title tune; the logo rises away while the title picture and the hero arrive.
#include "scenes/gototitle.h"

#include "frame/asset_list.h"
#include "frame/buttons.h"
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/steps.h"
#include "frame/wait_counter.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "frame/actor.h"
#include "frame/field_frame.h"
#include "play/blast.h"
#include "scenes/title_hero.h"

// The pxtone mark and the logo, both carried upward and off while the title picture slides in.
static Actor pxtone_logo, logo;
static int img_pxtone, img_logo;
static int st_event_state;

// A press in any step after the first jumps straight to the last step, which releases everything
// and ends the scene.
enum { GOTO_TITLE_START = 0, GOTO_TITLE_WAIT = 1, GOTO_TITLE_SLIDE = 2, GOTO_TITLE_END = 3 };
// cell_at cuts one 64x48 cell at x 704 from logo.bmp; 704 = 11 x 64, so this is cell index 11.
static const Asset GOTO_TITLE_LINES[] = {
    included(MAIN_SKIN_ASSETS),
    included(TITLE_SKIN_ASSETS),
    picture("image/pxtone.bmp", img_pxtone),
    sheet("image/logo.bmp"),
    cell_at(img_logo, 704, 0, 64, 48), // the last of the opening's twelve cells
    included(BLAST_ASSETS),
};
static const AssetList GOTO_TITLE_ASSETS = asset_list(GOTO_TITLE_LINES);

void reset_gototitle_module()
{
    pxtone_logo = logo = Actor{};
    reset_assets(GOTO_TITLE_ASSETS);
    st_event_state = GOTO_TITLE_START;
}
static const StepVariable STEP_LINES[] = {
    {"GOTTL_progress", &st_event_state, steps_up_to(GOTO_TITLE_END), SCENE_GOTO_TITLE},
};
const StepList GOTO_TITLE_STEPS = step_list(STEP_LINES);

// Both logos go where OPING_reset puts them (112,120 and 112,140), so the picture carries on from
// the opening's last frame.
static void GOTTL_load()
{
    place_title_skin(SKIN_WAITING_X);
    pxtone_logo = scene_object(ACTOR_ACTIVE, 112, 140, 20, 10, 0);
    logo = scene_object(ACTOR_ACTIVE, 112, 120, 64, 32, 1);
    load_assets(GOTO_TITLE_ASSETS);
}

static void GOTTL_release()
{
    release_assets(GOTO_TITLE_ASSETS);
    TITLE_release_hero();
}

// The logo rises away while the title picture springs in from the right.
static bool GOTTL_slide()
{
    // The logos move up 512 subpixels a frame; y is changed directly, and vy is only set to match.
    logo.y -= 512;
    logo.vy = -512;
    pxtone_logo.y -= 512;
    pxtone_logo.vy = -512;
    // spring_step draws title_skin.x from SKIN_WAITING_X toward 0; the slide ends once x reaches 0
    // or passes it.
    spring_step(title_skin.x, title_skin.vx, title_skin.ax, 0);
    return title_skin.x <= 0;
}

bool GOTTL_progress()
{
    bool pressed = button_pressed(BUTTON_LEFT);
    // A press during the first step is ignored, so the tune, the hero and the pictures are loaded
    // before the last step releases them.
    if (pressed && st_event_state > GOTO_TITLE_START)
        st_event_state = GOTO_TITLE_END; // skip to the end
    else if (st_event_state < GOTO_TITLE_START || st_event_state > GOTO_TITLE_END)
        fatal_error("st_event_state error", "ERROR GOTTL_progress()");

    switch (st_event_state) {
    case GOTO_TITLE_START:
        load_tune("music/title.pttune");
        start_tune();
        TITLE_load_hero();
        GOTTL_load();
        clear_blasts();
        pf_show_cursor(true);
        // Restarts the frame counter, so the wait step counts its 20 frames from here.
        wait_frames(0);
        st_event_state = GOTO_TITLE_WAIT;
        return false;
    case GOTO_TITLE_WAIT:
        if (wait_frames(20)) st_event_state = GOTO_TITLE_SLIDE;
        return false;
    case GOTO_TITLE_SLIDE:
        TITLE_move_hero(false);
        if (GOTTL_slide()) st_event_state = GOTO_TITLE_END;
        return false;
    case GOTO_TITLE_END:
        // The step goes back to the start, so a later visit loads everything again; true is
        // returned just once per visit.
        GOTTL_release();
        st_event_state = GOTO_TITLE_START;
        return true;
    default:
        fatal_error("st_event_state error", "ERROR GOTTL_progress()");
    }
}

// Hero, arrows and blasts are drawn first, the skins over them, and the two logos last, on top.
void GOTTL_draw()
{
    TITLE_draw_hero();
    TITLE_draw_arrows();
    draw_blasts();
    draw_main_skin();
    draw_title_skin();
    draw_actor(pxtone_logo, img_pxtone);
    draw_actor(logo, img_logo);
}
