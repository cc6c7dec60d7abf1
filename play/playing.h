// playing.h -- the play scene: its objects, pictures and sounds, its step machine and its screen.
#pragma once
#include "play/actor.h"

// scene objects; the state of pause_sign is the pause state: 1 paused, 6 running
extern Actor back_panel, shutter, pause_sign, count_sprite, flash_bar_h, flash_bar_v;
extern Actor main_skin, play_skin, boss_skin;

// sounds the play events play too (-1 while sound effects are off)
extern int se_shutter, se_enemy_dead;

extern int st_prog_num;

bool PLYNG_frame();
int  PLYNG_progress();
void PLYNG_draw();
void PLYNG_load();
void PLYNG_release();
bool PLYNG_toggle_pause();
void PLYNG_move_count();
void PLYNG_open_shutter();

void reset_playing_module();  // step 0, objects cleared, every event and sequence at its start (tests)
