// gototitle.h -- the bridge from the opening to the title: the title picture springs in, the hero rises.
#pragma once

bool GOTTL_progress(); // true in the frame in which the scene ends
void GOTTL_draw();

void GOTTL_set_step(int step); // tests: puts the scene at any step, one it never reaches included
