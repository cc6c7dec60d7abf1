// setstage.h -- the stage intro: picks the next stage, keeps save.dat, reads the map and counts down.
#pragma once
#include "frame/steps.h"

enum { SETSG_COUNTS = 0, SETSG_DONE = 1 }; // results of SETSG_progress: SETSG_DONE when play is to begin
int  SETSG_progress();
void SETSG_draw();
void SETSG_reset();
void SETSG_load();
void SETSG_load_tune();
void SETSG_release();
bool SETSG_move_count();

void reset_setstage_module();  // step 0, no pictures or sounds (tests)
extern const StepList SET_STAGE_STEPS; // the scene's step first
