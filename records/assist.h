// assist.h -- the assist mode, off unless the player turns it on: a slower game, and its own record, assist.dat.
#pragma once

// The game speeds on offer: the frame logic stays the same, each frame only lasts longer.
enum { ASSIST_SPEEDS = 3, ASSIST_FULL_SPEED = 0 };
extern const int ASSIST_SPEED_PERCENT[ASSIST_SPEEDS]; // 100, 80, 60
extern const int ASSIST_FRAME_MS[ASSIST_SPEEDS];      // 20, 25, 33

extern int assist_speed;     // 0..ASSIST_SPEEDS-1, the chosen speed
extern int assist_hiscore;   // the best score of runs played with assistance, kept apart

bool assist_on();            // any aid chosen: runs are marked and their scores kept apart
int frame_ms();              // how long a frame lasts at the chosen speed

void read_assist();          // assist.dat, or no aid and a high score of 0 when it is missing or damaged
void write_assist();         // written safely, like every record
void reset_assist_module();  // no aid, high score 0 (tests)
