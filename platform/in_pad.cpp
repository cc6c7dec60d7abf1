// in_pad.cpp -- a gamepad's stick, arrows and buttons made into the pointer's motion and the game's buttons.
#include "platform/in_pad.h"

// Kept between steps so a pad that disappears reports pulled on the first step only.
static bool was_connected = false;
static int rest_x = 0, rest_y = 0; // the fraction of a pointer pixel not yet moved, in 1/PAD_SUBPIXELS

void in_pad_reset()
{
    was_connected = false;
    rest_x = rest_y = 0;
}

// Floor of the square root, found two bits at a time from the largest power of four not above v;
// for example, 25 gives 5.
static int isqrt(long long v)
{
    long long r = 0, bit = 1LL << 40;
    while (bit > v) bit >>= 2;
    while (bit) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return int(r);
}

void in_pad_velocity(int stick_x, int stick_y, int buttons, int* vx, int* vy)
{
    long long x = stick_x, y = stick_y;
    int tilt = isqrt(x * x + y * y);
    long long speed = 0;
    if (tilt > PAD_DEAD_ZONE) {
        // A diagonal stick can reach about 46340, so the tilt is capped at PAD_AXIS_MAX. Full tilt
        // right (32767, 0) gives over = range = 24767, so speed = 2048, which is 8 pixels a frame.
        long long over = (tilt > PAD_AXIS_MAX ? PAD_AXIS_MAX : tilt) - PAD_DEAD_ZONE;
        long long range = PAD_AXIS_MAX - PAD_DEAD_ZONE;
        speed = PAD_TOP_SPEED * over * over / (range * range);
    }
    int sx = tilt > PAD_DEAD_ZONE ? int(speed * x / tilt) : 0;
    int sy = tilt > PAD_DEAD_ZONE ? int(speed * y / tilt) : 0;
    if (buttons & PAD_LEFT) sx -= PAD_DPAD_SPEED;
    if (buttons & PAD_RIGHT) sx += PAD_DPAD_SPEED;
    if (buttons & PAD_UP) sy -= PAD_DPAD_SPEED;
    if (buttons & PAD_DOWN) sy += PAD_DPAD_SPEED;
    *vx = sx;
    *vy = sy;
}

PadStep in_pad_step(const PadReading& now, int field_per_pointer)
{
    PadStep step;
    step.pulled = was_connected && !now.connected;
    was_connected = now.connected;
    if (!now.connected) {
        rest_x = rest_y = 0;
        return step;
    }
    int vx, vy;
    in_pad_velocity(now.stick_x, now.stick_y, now.buttons, &vx, &vy);
    if (vx == 0 && vy == 0) {
        rest_x = rest_y = 0; // a resting stick leaves no fraction behind to creep on later
    } else {
        int f = field_per_pointer < 1 ? 1 : field_per_pointer;
        // Field speed becomes pointer speed before it is summed. With f = 2 at full tilt, 1024 is
        // added: 4 pixels with nothing left over.
        rest_x += vx / f;
        rest_y += vy / f;
        step.dx = rest_x / PAD_SUBPIXELS;
        step.dy = rest_y / PAD_SUBPIXELS;
        rest_x -= step.dx * PAD_SUBPIXELS;
        rest_y -= step.dy * PAD_SUBPIXELS;
    }
    // The game's word has 1 for left and 2 for right, the same as the mouse's.
    if (now.buttons & PAD_LEFT_BUTTONS) step.buttons |= 1;
    if (now.buttons & PAD_RIGHT_BUTTONS) step.buttons |= 2;
    return step;
}
