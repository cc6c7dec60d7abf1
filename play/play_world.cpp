// play_world.cpp -- the one update of the play world in a frame of play: blasts, count-down, shutter and field, in their order.
#include "play/play_world.h"
#include "play/blast.h"
#include "play/play_field.h"
#include "play/playing.h"

int update_play_world(const PlayTick& tick)
{
    if (tick.blasts_first) move_blasts();
    if (tick.intro) {
        PLYNG_move_count();
        PLYNG_open_shutter();
    }
    int field = tick.field ? update_play_field(tick.stock_kept) : FIELD_GOES_ON;
    if (!tick.blasts_first) move_blasts();
    return field;
}
