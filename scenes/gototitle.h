// gototitle.h -- the bridge from the opening to the title: the title picture springs in, the hero rises.
#pragma once

bool GOTTL_progress(); // true in the frame in which the scene ends
void GOTTL_draw();
