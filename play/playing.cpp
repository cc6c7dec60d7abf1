// playing.cpp -- the play scene: loads a stage's pictures, runs the field step by step, draws the play screen.
#include "play/playing.h"

#include "frame/buttons.h"
#include "frame/colors_fonts.h"
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/sound_effects.h"
#include "frame/steps.h"
#include "frame/wait_counter.h"
#include "frame/layout.h"
#include "frame/play_input.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/events.h"
#include "frame/field_frame.h"
#include "play/hud.h"
#include "play/player.h"
#include "play/play_world.h"
#include "play/blast.h"
#include "tune/pxtone.h"

Actor back_panel, pause_sign, count_sprite, flash_bar_h, flash_bar_v;
Actor boss_skin;

int se_enemy_dead;
static int se_pause, se_count;

static int img_back, img_boss_skin;
static int img_pause;
static int img_count[3];

static const Asset PLAY_LINES[] = {
    included(MAIN_SKIN_ASSETS),
    picture("image/main_back.bmp", img_back),
    included(PLAY_SKIN_ASSETS),
    picture("image/skin_boss.bmp", img_boss_skin),
    included(SHUTTER_ASSETS),
    picture("image/pause.bmp", img_pause),
    sheet("image/count.bmp"),
    cells(img_count, 3, 16, 16, 3, 10), // cells 0..9 are the stage intro's
    included(SHUTTER_SOUND_ASSETS),
    sound("sound/pause.wav", se_pause),
    sound("sound/count0.wav", se_count),
    sound("sound/e_dead.wav", se_enemy_dead),
    included(STAGE_DIGIT_ASSETS),
    included(BLAST_ASSETS),
    included(SCORE_DIGIT_ASSETS),
};
static const AssetList PLAY_ASSETS = asset_list(PLAY_LINES);

int st_prog_num;
static bool focus_loss_answered; // the window's present loss of focus has paused play once

enum { PAUSED = 1, RUNNING = 6 };

static void reset_objects()
{
    back_panel = scene_object(ACTOR_ACTIVE, 0, 0, 0, 0, 0, 0);
    place_shutter(SHUTTER_CLOSED_Y);
    pause_sign = scene_object(RUNNING, COUNT_POINT.x, COUNT_POINT.y, PAUSE_SIGN_W, PAUSE_SIGN_H, 1, 0);
    count_sprite = scene_object(ACTOR_ACTIVE, COUNT_POINT.x, COUNT_POINT.y, 16, 16, 1, 0);
    flash_bar_h = scene_object(ACTOR_FINISHED, BOSS_HOME.x, BOSS_HOME.y, 320, 0, 0, 159);
    flash_bar_v = scene_object(ACTOR_FINISHED, BOSS_HOME.x, BOSS_HOME.y, 0, 400, 0, 159);
    place_play_skin(0);
    boss_skin = scene_object(ACTOR_ACTIVE, 0, 0, 0, 0, 1, 0);
}

static void reset_messages()
{
    reset_cry_text();
    reset_farewell_box();
    reset_stock_box();
    reset_praise();
}

void PLYNG_load()
{
    reset_objects();

    load_assets(PLAY_ASSETS);
    load_assets(boss_stage ? BOSS_ASSETS : BLOCK_ASSETS);
    clear_blasts();
    if (boss_stage) init_boss();
    reset_messages();
    reset_events_module(); // an event cut short by the end of the last stage starts afresh
    pf_show_cursor(false);
}

void PLYNG_release()
{
    release_assets(PLAY_ASSETS);
    release_assets(PLAYER_ASSETS); // loaded by the set-stage scene
    release_assets(boss_stage ? BOSS_ASSETS : BLOCK_ASSETS);
    reset_messages();
}

bool PLYNG_toggle_pause()
{
    if (pause_sign.state == RUNNING) {
        pause_sign.state = PAUSED;
        pf_show_cursor(true);
    } else if (pause_sign.state == PAUSED) {
        pause_sign.state = RUNNING;
        pf_show_cursor(false);
        // in the pointer's own units, which the hero follows, so he does not jump on resuming
        play_set_pointer(player.x / SUBPIXELS_PER_PIXEL, player.y / SUBPIXELS_PER_PIXEL);
    }
    play_se(se_pause);
    return pause_sign.state == PAUSED;
}

// True in the first playing frame that finds the window without focus since it last had it,
// so one loss of focus pauses at most once.
static bool focus_newly_lost(bool focused)
{
    if (focused) return false;
    bool fresh = !focus_loss_answered;
    focus_loss_answered = true;
    return fresh;
}

// A lost focus pauses as a right press would; a right press in the same frame is spent on it
// and cannot undo that pause. A game already paused stays paused.
static bool pause_state(bool right, bool focus_lost)
{
    if (focus_lost) return pause_sign.state == PAUSED || PLYNG_toggle_pause();
    if (right) return PLYNG_toggle_pause();
    return pause_sign.state == PAUSED;
}

static void stop_tune()
{
    if (music_available) pxtone_Tune_Stop();
}

[[noreturn]] static void bad_step() { fatal_error("st_prog_num error", "ERROR PLYNG_progress()"); }

// leaves the scene with the given result, so that the next visit starts afresh
static int leave(int result)
{
    PLYNG_release();
    st_prog_num = PLAY_STEP_START;
    return result;
}

// What each step lets move in its frame. The field runs on under every end of a stage, under the
// wall's clear until its shutter rises, and no lost ball costs stock once the stage is won.
static const PlayTick STEP_TICKS[] = {
    /* PLAY_STEP_START */ {},
    /* PLAY_STEP_FIELD */ {.intro = true, .field = true, .blasts_first = true},
    /* PLAY_STEP_PLAYER_LOST */ {.field = true},
    /* PLAY_STEP_WEAPON_LOST */ {.field = true},
    /* PLAY_STEP_WEAPON_EXPIRED */ {.field = true},
    /* PLAY_STEP_BLOCK_CLEAR */ {.field = true, .stock_kept = true, .blasts_first = true},
    /* PLAY_STEP_BOSS_CLEAR */ {.field = true, .stock_kept = true},
};
static_assert(sizeof STEP_TICKS / sizeof STEP_TICKS[0] == PLAY_STEP_BOSS_CLEAR + 1);

static PlayTick step_tick()
{
    PlayTick tick = STEP_TICKS[st_prog_num];
    if (st_prog_num == PLAY_STEP_BLOCK_CLEAR) tick.field = block_clear_moves_field();
    return tick;
}

static int start_play()
{
    PLYNG_load();
    play_se(se_count);
    if (music_available) start_tune();
    wait_frames(0);
    st_prog_num = PLAY_STEP_FIELD;
    return PLAY_GOES_ON;
}

static int game_over()
{
    stop_tune();
    return leave(PLAY_GAME_OVER);
}

// The step's own work after the world's update: a field result starts its event, an event runs
// its sequence.
static int after_update(int field)
{
    switch (st_prog_num) {
    case PLAY_STEP_FIELD:
        st_prog_num += field;
        return PLAY_GOES_ON;
    case PLAY_STEP_PLAYER_LOST:
        return event_player_dead() == PLAY_GAME_OVER ? game_over() : PLAY_GOES_ON;
    case PLAY_STEP_WEAPON_LOST:
        if (field != FIELD_GOES_ON) {
            restart_weapon_dead();
            st_prog_num = PLAY_STEP_FIELD + field;
        }
        if (event_weapon_dead() == EVENT_DONE) st_prog_num = PLAY_STEP_FIELD;
        return PLAY_GOES_ON;
    case PLAY_STEP_WEAPON_EXPIRED:
        return event_weapon_expired() == PLAY_GAME_OVER ? game_over() : PLAY_GOES_ON;
    case PLAY_STEP_BLOCK_CLEAR:
        return event_block_clear() == PLAY_NEXT_STAGE ? leave(PLAY_NEXT_STAGE) : PLAY_GOES_ON;
    case PLAY_STEP_BOSS_CLEAR:
        return event_boss_clear() == PLAY_ENDING ? leave(PLAY_ENDING) : PLAY_GOES_ON;
    default:
        bad_step();
    }
}

// One frame of play: the scene starts, or stands paused, or the world moves once and the step
// does what it does.
static int play_frame()
{
    bool right = button_pressed(BUTTON_RIGHT); // taken every frame, so a press during an event is lost
    bool focused = play_focused();
    if (focused) focus_loss_answered = false; // a loss after this one pauses again
    if (st_prog_num < PLAY_STEP_START || st_prog_num > PLAY_STEP_BOSS_CLEAR) bad_step();
    if (st_prog_num == PLAY_STEP_START) return start_play();
    if (st_prog_num == PLAY_STEP_FIELD && pause_state(right, focus_newly_lost(focused))) return PLAY_GOES_ON;
    int field = update_play_world(step_tick());
    return after_update(field);
}

// What the screen shows of a frame the scene stays in, paused or not, made here so that drawing
// it changes nothing: the gauge's blink, the stock box's text, the combo's shake.
static void update_play_screen()
{
    blink_gauges();
    make_stock_text();
    shake_combo();
}

int PLYNG_progress()
{
    int result = play_frame();
    if (result == PLAY_GOES_ON) update_play_screen(); // a scene that is left is not drawn
    return result;
}

void PLYNG_draw()
{
    draw_actor(back_panel, img_back);
    draw_blocks();
    draw_player();
    draw_ball_below_mark();
    if (boss_stage) draw_boss();
    draw_blasts();
    draw_stock_box();
    draw_farewell_box();
    draw_cry_text();
    draw_praise();
    draw_shutter();
    if (pause_sign.state == PAUSED) draw_actor(pause_sign, img_pause);
    draw_actor(count_sprite, img_count[count_sprite.anim]);
    if (flash_bar_h.state == ACTOR_ACTIVE) {
        draw_actor_rect(flash_bar_h, shade(flash_bar_h.anim));
        draw_actor_rect(flash_bar_v, shade(flash_bar_v.anim));
    }
    draw_main_skin();
    draw_play_skin();
    if (boss_stage) {
        draw_actor(boss_skin, img_boss_skin);
        draw_boss_hp();
    }
    draw_player_gauges();
    draw_stage_label();
    draw_score_panel();
}

bool PLYNG_focus_loss_answered() { return focus_loss_answered; }
void PLYNG_set_focus_loss_answered(bool answered) { focus_loss_answered = answered; }

void reset_playing_module()
{
    st_prog_num = PLAY_STEP_START;
    focus_loss_answered = false;
    reset_objects();
    reset_assets(PLAY_ASSETS);
    reset_events_module();
}
static const StepVariable STEP_LINES[] = {
    {"PLYNG_progress", &st_prog_num, steps_up_to(PLAY_STEP_BOSS_CLEAR), SCENE_PLAY},
};
const StepList PLAY_STEPS = step_list(STEP_LINES);
