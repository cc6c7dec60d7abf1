// playing.h -- the play scene: its objects, pictures and sounds, its step machine and its screen.
#pragma once
#include "frame/steps.h"
#include "frame/actor.h"
#include "frame/field_frame.h"
#include "play/player.h"

// scene objects; the state of pause_sign is the pause state: 1 paused, 6 running. The skins
// and the shutter are the field frame's (frame/field_frame.h).
extern Actor back_panel, pause_sign, count_sprite, flash_bar_h, flash_bar_v;
extern Actor boss_skin;

// a sound the play events play too (-1 while sound effects are off)
extern int se_enemy_dead;

// results of PLYNG_progress (and of the events that end a stage)
enum { PLAY_GOES_ON = 0, PLAY_GAME_OVER = 1, PLAY_NEXT_STAGE = 2, PLAY_ENDING = 3 };

// steps of st_prog_num: after PLAY_STEP_FIELD, each step runs the event of one field result
enum {
    PLAY_STEP_START = 0,
    PLAY_STEP_FIELD = 1,
    PLAY_STEP_PLAYER_LOST = PLAY_STEP_FIELD + FIELD_PLAYER_LOST,
    PLAY_STEP_WEAPON_LOST = PLAY_STEP_FIELD + FIELD_WEAPON_LOST,
    PLAY_STEP_WEAPON_EXPIRED = PLAY_STEP_FIELD + FIELD_WEAPON_EXPIRED,
    PLAY_STEP_BLOCK_CLEAR = PLAY_STEP_FIELD + FIELD_BLOCK_CLEAR,
    PLAY_STEP_BOSS_CLEAR = PLAY_STEP_FIELD + FIELD_BOSS_CLEAR,
};
extern int st_prog_num;

int  PLYNG_progress();
void PLYNG_draw();
void PLYNG_load();
void PLYNG_release();
bool PLYNG_toggle_pause();

// a loss of focus already paused play once (a replay starts with it as it was)
bool PLYNG_focus_loss_answered();
void PLYNG_set_focus_loss_answered(bool answered);

void reset_playing_module();  // step 0, objects cleared, every event and sequence at its start (tests)
extern const StepList PLAY_STEPS; // st_prog_num
