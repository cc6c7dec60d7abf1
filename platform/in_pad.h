// in_pad.h -- a gamepad as a second hand on the game's pointer: the left stick or the pad moves it, buttons press.
#pragma once

// The pad's buttons as the drivers read them, by their place on a standard pad (SDL's game
// controller names them so for every pad in its mapping database; the browser's standard mapping too).
enum PadButton {
    PAD_SOUTH = 1 << 0,          // A on most pads, cross on others
    PAD_EAST = 1 << 1,
    PAD_WEST = 1 << 2,
    PAD_NORTH = 1 << 3,
    PAD_LEFT_SHOULDER = 1 << 4,
    PAD_RIGHT_SHOULDER = 1 << 5,
    PAD_RIGHT_TRIGGER = 1 << 6,  // pulled past half way
    PAD_START = 1 << 7,
    PAD_UP = 1 << 8,
    PAD_DOWN = 1 << 9,
    PAD_LEFT = 1 << 10,
    PAD_RIGHT = 1 << 11,
};

// The stick's axes run from -PAD_AXIS_MAX to PAD_AXIS_MAX, right and down positive.
enum {
    PAD_AXIS_MAX = 32767,
    PAD_DEAD_ZONE = 8000,        // a resting stick reads up to this far from the middle: it moves nothing
    PAD_TRIGGER_PULLED = 16384,  // a trigger counts as a button past this
    PAD_SUBPIXELS = 256,         // motion is counted in 1/256 of a pixel
    PAD_TOP_SPEED = 8 * PAD_SUBPIXELS,  // field pixels a frame at full tilt: the field's width in 22 frames
    PAD_DPAD_SPEED = 2 * PAD_SUBPIXELS, // field pixels a frame on the pad's arrows, for fine placing
};

// The game's buttons a pad holds: the left button on the south face button, the right shoulder or
// the right trigger (the swing's brake, under a finger that is free while the thumb steers); the
// right button (pause) on Start.
enum { PAD_LEFT_BUTTONS = PAD_SOUTH | PAD_RIGHT_SHOULDER | PAD_RIGHT_TRIGGER, PAD_RIGHT_BUTTONS = PAD_START };

struct PadReading {
    bool connected = false;
    int stick_x = 0, stick_y = 0;
    int buttons = 0;             // PadButton bits held now, or pressed since the last reading
};

// What one message step makes of the pad: the pointer's motion in the pointer's own pixels, the
// game's button word (1 left, 2 right) and whether the pad was pulled out since the last step.
struct PadStep {
    int dx = 0, dy = 0;
    int buttons = 0;
    bool pulled = false;
};

void in_pad_reset();
// The stick's speed in 1/PAD_SUBPIXELS field pixels a frame: nothing inside the dead zone, from there
// growing with the square of the tilt to PAD_TOP_SPEED, in the stick's direction; the arrows add a
// slow, even speed.
void in_pad_velocity(int stick_x, int stick_y, int buttons, int* vx, int* vy);
// One message step with the pad as read now. field_per_pointer: field pixels the hero moves per pixel
// of the pointer (the game multiplies the pointer by a magnified window's factor). The fraction of a
// pixel is kept for the next step while the stick is held, and dropped when it rests, so it never drifts.
PadStep in_pad_step(const PadReading& now, int field_per_pointer);
