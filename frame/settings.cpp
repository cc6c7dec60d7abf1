// settings.cpp -- the settings in force: the screen mode, the sound effects and the assist mode's aids.
#include "frame/settings.h"

// Their starting values are set by reset_frame_module (frame/frame_reset.cpp); the records read over them.
int screen_mode;
int se_flag;
int assist_speed;
int assist_hiscore;
int assist_more_hp;
int assist_spare;
int assist_soft_moon;
int assist_gentle_damp;
int assist_strong_ball;

int window_factor() { return screen_mode >= 0 && screen_mode < SCREEN_MODE_FULL ? screen_mode + 1 : 1; }

static const int ASSIST_FRAME_MS[ASSIST_SPEEDS] = {20, 25, 33}; // 100%, 80% and 60% of the game's pace
bool assist_on() { return assist_speed != ASSIST_FULL_SPEED || assist_more_hp != 0 || assist_spare != 0 || assist_soft_moon != 0 ||
                         assist_gentle_damp != 0 || assist_strong_ball != 0; }
int frame_ms() { return ASSIST_FRAME_MS[assist_speed >= 0 && assist_speed < ASSIST_SPEEDS ? assist_speed : 0]; }
