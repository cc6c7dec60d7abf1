// ending.h -- the ending: history moves, the planet and the hero, the staff roll, the closing picture.
#pragma once
#include "play/actor.h"

extern Actor history_text; // anim is its colour level 0..159
extern Actor staff_roll;
extern Actor peace;

void ENDNG_progress();
void ENDNG_draw();

void ENDNG_set_step(int step); // tests: puts the scene at any step, one it never reaches included
