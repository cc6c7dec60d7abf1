// wait_counter.h -- the one frame-wait counter of the whole game: only one wait runs at a time.
#pragma once

bool wait_frames(int n); // true once the same n has been asked n frames running
