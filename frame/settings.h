// settings.h -- the settings in force: the screen mode, the sound effects and the assist mode's aids.
#pragma once

// settings in force
extern int screen_mode;
enum { SCREEN_MODE_FULL = 3 }; // modes 0..2 are a window magnified 1..3 times
// The window's whole magnification: what a window pixel is to a screen pixel. 1 in full
// screen, where the screen itself is 320 x 240.
int window_factor();
extern int se_flag;
// The assist mode, off unless the player turns it on (records/assist.h keeps it in assist.dat):
// the game speed slows the game by lengthening each frame; the frame logic stays the same.
enum { ASSIST_SPEEDS = 3, ASSIST_FULL_SPEED = 0 };
extern int assist_speed;    // 0..ASSIST_SPEEDS-1: 100%, 80%, 60%
extern int assist_hiscore;  // the best score of runs played with assistance, kept apart
// More aids, each on its own: two or three times the hit points or hits that cost nothing, a spare
// ball more in stock, a Moon (the boss's circling body) whose touch costs hit points instead of the
// game, a button that calms the swing more gently, and a ball that strikes the boss harder.
enum { ASSIST_HP_STEPS = 4, ASSIST_HP_UNHURT = 3 };  // hit points times 1, 2 or 3; or no hit costs any
extern int assist_more_hp;    // 0..ASSIST_HP_STEPS-1
extern int assist_spare;      // 0 or 1
extern int assist_soft_moon;  // 0 or 1
extern int assist_gentle_damp; // 0 or 1: the held button calms the swing half as hard
extern int assist_strong_ball; // 0 or 1: the ball strikes the boss twice as hard
bool assist_on();           // any aid chosen: runs are marked and their scores kept apart
int frame_ms();             // how long a frame lasts at the chosen speed: 20, 25 or 33 ms
