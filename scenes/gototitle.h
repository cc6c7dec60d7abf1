// gototitle.h -- the bridge from the opening to the title: the title picture springs in, the hero rises.
#pragma once
#include "frame/steps.h"

bool GOTTL_progress(); // true in the frame in which the scene ends
void GOTTL_draw();

void reset_gototitle_module(); // step 0, objects cleared, no pictures or sounds (tests)
extern const StepList GOTO_TITLE_STEPS; // the scene's step first
