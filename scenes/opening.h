// opening.h -- the opening sequence: op_bier drops in, poses, a logo plays, and he jumps away.
#pragma once
#include "play/actor.h"

extern Actor op_bier; // anim is the cell shown, 0..9

bool OPING_event(); // true when the scene is over
void OPING_draw();
bool move_event_opening_1(bool restart); // the fall, the poses and the wobble
bool move_event_opening_2(bool restart); // the jump

void OPING_set_step(int step); // tests: puts the scene at any step, one it never reaches included
