// frame_pace.h -- the one pacer of shown frames: each frame's mark comes at least a frame after the one before.
#pragma once

// Waits until frame_length ms after mark, then sets mark to the clock: a late frame is not made up.
void wait_frame_mark(int& mark, int frame_length);
