// opening.h -- the opening sequence: op_bier drops in, poses, a logo plays, and he jumps away.
#pragma once
#include "frame/steps.h"
#include "frame/actor.h"

extern Actor op_bier; // anim is the cell shown, 0..9

bool OPING_event(); // true when the scene is over
void OPING_draw();
bool move_event_opening_1(bool restart); // the fall, the poses and the wobble
bool move_event_opening_2(bool restart); // the jump

void reset_opening_module(); // step 0, objects cleared, no pictures or sounds (tests)
extern const StepList OPENING_STEPS; // the scene's step first
