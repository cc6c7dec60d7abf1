// player_rules.h -- the hero's and his ball's rules, without the game's records: the art builder and the personas read them too.
#pragma once
#include "frame/actor.h"

enum { PLAYER_FULL_HP = 20, WEAPON_FULL_STOCK = 3 }; // what a new run starts with, and the most either holds

// The tether's stretch is |dx| + |dy| from the hero to the ball: past the warning length it blinks, past the
// breaking length it breaks.
enum { TETHER_WARNING_PX = 140, TETHER_BREAKING_PX = 180 };
enum { TETHER_WARNING = TETHER_WARNING_PX * SUBPIXELS_PER_PIXEL, TETHER_BREAKING = TETHER_BREAKING_PX * SUBPIXELS_PER_PIXEL };

// One frame of the hero and his ball, in this order: the hero follows his target; while the tether is
// attached it pulls the ball; the ball swings (the game leaves this out in the frame the tether breaks).
// The personas' foresight plays the same steps.
enum {
    HERO_FOLLOW = 4,    // the hero closes a quarter of the way to his target each frame
    TETHER_PULL = 1024, // the tether pulls the ball by its stretch over this
    BALL_DAMP = 24,     // the held button takes this share of the ball's speed away
    GENTLE_DAMP_SHARE = 2 // with the gentler button, a share this many times smaller
};
void hero_follow(Actor& hero, int32_t target_x, int32_t target_y);
int32_t tether_pull(const Actor& hero, Actor& ball, bool held); // sets the ball's pull; returns the stretch |dx| + |dy|
void ball_swing(Actor& ball);
