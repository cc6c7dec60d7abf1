// ending.h -- the ending: history moves, the planet and the hero, the staff roll, the closing picture.
#pragma once
#include "frame/steps.h"
#include "frame/actor.h"

extern Actor history_text; // anim is its colour level 0..159
extern Actor staff_roll;
extern Actor peace;

void ENDNG_progress();
void ENDNG_draw();

void reset_ending_module(); // step 0, objects cleared, no pictures or sounds (tests)
extern const StepList ENDING_STEPS; // the scene's step first
