// setstage.cpp -- the stage intro: chooses the stage, writes progress, reads the map, then a count-down of 190 frames.
#include "scenes/setstage.h"

#include "frame/asset_list.h"
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/sound_effects.h"
#include "frame/steps.h"
#include "frame/wait_counter.h"
#include "frame/layout.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "frame/actor.h"
#include "play/blocks.h"
#include "frame/field_frame.h"
#include "play/hud.h"
#include "play/player.h"
#include "play/stage_table.h"
#include "replay/replay_run.h"
#include "records/save.h"
#include "scenes/tips.h"

enum { COUNT_CELLS = 10 }; // the ten digits of the count-down

// Which half of the scene the next SETSG_progress call runs. SET_STAGE_START sets everything up in
// a single frame. SET_STAGE_COUNT then runs once a frame until the count-down ends, and that last
// frame puts the state back to START for the next stage.
static int st_event_state;
enum { SET_STAGE_START = 0, SET_STAGE_COUNT = 1 };
// The one falling digit. Its anim picks both the motion phase (anim % 3) and the drawn cell (anim
// % 10).
static Actor count_sprite;
static int img_count[COUNT_CELLS];
static int se_countdown;

static const Asset SET_STAGE_LINES[] = {
    included(MAIN_SKIN_ASSETS),
    included(PLAY_SKIN_ASSETS),
    included(SHUTTER_ASSETS),
    sheet("image/count.bmp"),
    cells(img_count, COUNT_CELLS, 16, 16, 3),
    sound("sound/countdown.wav", se_countdown),
    included(STAGE_DIGIT_ASSETS),
    included(SCORE_DIGIT_ASSETS),
};
static const AssetList SET_STAGE_ASSETS = asset_list(SET_STAGE_LINES);

void SETSG_reset()
{
    place_shutter(SHUTTER_CLOSED_Y);
    // The digit starts at COUNT_START_Y and falls to COUNT_POINT.y, with anim 0 showing the first
    // cell.
    count_sprite = scene_object(ACTOR_ACTIVE, COUNT_POINT.x, COUNT_START_Y, 16, 16, 1);
    place_play_skin(0);
}

void SETSG_load()
{
    load_assets(SET_STAGE_ASSETS);
}

void SETSG_load_tune()
{
    load_tune(stage_files(stage_no).tune.c_str()); // does nothing while music is off
}

void SETSG_release()
{
    release_assets(SET_STAGE_ASSETS);
}

// Each digit falls, rests and bounces up: its anim counts the phases, three to a digit.
enum { COUNT_FALLING = 0, COUNT_RESTING = 1, COUNT_RISING = 2, COUNT_PHASES = 3 };

// Returns true only once, after the fourth landing. The falls run at anim 0, 3, 6 and 9, and each
// landing adds one. The landing that makes anim 10 ends the count without a sound, so se_countdown
// plays three times.
bool SETSG_move_count()
{
    Actor& c = count_sprite;
    switch (c.anim % COUNT_PHASES) {
    case COUNT_FALLING:
        fall_step(c);
        // The digit keeps falling while it is still above its resting line. On reaching or passing
        // it, it is pinned to the line so an overshoot never shows.
        if (c.y <= COUNT_POINT.y * SUBPIXELS_PER_PIXEL) return false;
        c.y = COUNT_POINT.y * SUBPIXELS_PER_PIXEL;
        c.anim++;
        wait_frames(0);
        if (c.anim > 9) return true;
        play_se(se_countdown);
        return false;
    case COUNT_RESTING:
        if (wait_frames(3)) {
            // A negative vy sends the digit back up. The rising phase ends on the frame fall_step
            // has made vy positive again.
            c.vy = -1536;
            c.anim++;
        }
        return false;
    default: // COUNT_RISING; the next cell falls from the top of the bounce
        fall_step(c);
        if (c.vy > 0) c.anim++;
        return false;
    }
}

// Sets stage_no and trial_mode from game_mode before anything reads them. A continue clears
// trial_mode and leaves stage_no to read_save. A next stage follows the table's next link and
// keeps trial_mode, so a trial stays a trial and never writes the save.
static void choose_stage()
{
    switch (game_mode) {
    case MODE_NEW_GAME:
        trial_mode = false;
        stage_no = 1;
        break;
    case MODE_CONTINUE:
        trial_mode = false;
        read_save();
        break;
    case MODE_TRIAL:
        trial_mode = true;
        stage_no = 1;
        break;
    case MODE_NEXT_STAGE:
        stage_no = stage_row(stage_no).next;
        if (!trial_mode) write_save();
        break;
    default:
        break;
    }
}

static int set_stage_step()
{
    switch (st_event_state) {
    // choose_stage must come before the tip, the map and the tune, which all read stage_no.
    case SET_STAGE_START:
        SETSG_reset();
        SETSG_load();
        pf_show_cursor(true);
        choose_stage();
        show_stage_tip();
        load_stage_map();
        SETSG_load_tune();
        st_event_state = SET_STAGE_COUNT;
        return SETSG_COUNTS;
    case SET_STAGE_COUNT: {
        if (!SETSG_move_count()) return SETSG_COUNTS;
        // False only when trial_mode is set and game_mode is not MODE_TRIAL, as on a trial's later
        // stages.
        bool new_run = !trial_mode || game_mode == MODE_TRIAL;
        place_player(new_run);
        load_assets(PLAYER_ASSETS); // released by the play scene
        boss_stage = stage_no == STAGE_BOSS;
        SETSG_release();
        // The next entry into this scene then advances the stage, unless another scene sets
        // game_mode first.
        game_mode = MODE_NEXT_STAGE;
        st_event_state = SET_STAGE_START;
        replay_stage_starts();
        return SETSG_DONE;
    }
    default:
        // Reached only when st_event_state holds neither step.
        fatal_error("st_event_state error", "ERROR SETSG_progress()");
    }
}

int SETSG_progress()
{
    int result = set_stage_step();
    if (result != SETSG_DONE) shake_combo(); // made here so that drawing the panel changes nothing
    return result;
}

void SETSG_draw()
{
    draw_shutter();
    // The cell advances with every phase, so the rest and the bounce each show a different cell
    // from the fall.
    draw_actor(count_sprite, img_count[count_sprite.anim % COUNT_CELLS]);
    draw_stage_tip();
    draw_main_skin();
    draw_play_skin();
    draw_stage_label();
    draw_score_panel();
}

void reset_setstage_module()
{
    st_event_state = SET_STAGE_START;
    reset_assets(SET_STAGE_ASSETS);
    SETSG_reset();
}
static const StepVariable STEP_LINES[] = {
    {"SETSG_progress", &st_event_state, steps_up_to(SET_STAGE_COUNT), SCENE_SET_STAGE},
};
const StepList SET_STAGE_STEPS = step_list(STEP_LINES);
