// frame_pace.cpp -- the one pacer of shown frames, for the game's loop and for the replays watched.
#include "frame/frame_pace.h"
#include "platform/platform.h"

void wait_frame_mark(int& mark, int frame_length)
{
    pf_wait_until_ms(mark + frame_length);
    mark = pf_now_ms();
}
