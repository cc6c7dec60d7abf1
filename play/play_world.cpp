// play_world.cpp -- the one update of the play world in a frame of play: blasts, count-down, shutter and field, in their order.
#include "play/play_world.h"
#include "play/blast.h"
#include "play/play_field.h"
#include "frame/field_frame.h"
#include "frame/wait_counter.h"
#include "play/playing.h"

// The count-down's last cell rests a few frames, then jumps and falls away below the field.
static void PLYNG_move_count()
{
    Actor& c = count_sprite;
    if (c.anim == 0) {
        if (wait_frames(3)) {
            c.anim = 1;
            c.vy = -1536;
        }
        return;
    }
    if (c.y < 272 * SUBPIXELS_PER_PIXEL) {
        fall_step(c);
        if (c.vy > 0) c.anim = 2;
    }
}

// The shutter rises off the top of the screen and stays there.
static void PLYNG_open_shutter()
{
    const int open_y = SHUTTER_OPEN_Y * SUBPIXELS_PER_PIXEL;
    if (shutter.y > open_y) {
        shutter.vy = -2048;
        shutter.y += shutter.vy;
        if (shutter.y < open_y) shutter.y = open_y;
    } else {
        shutter.y = open_y;
        shutter.vy = 0;
    }
}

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
