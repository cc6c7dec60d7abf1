// actor.h -- the common record of everything that moves or is drawn, its drawing, overlap and bounce, and the hit score.
#pragma once
#include <cstdint>
#include "frame/layout.h"

// Positions and speeds are subpixels; boxes are pixels, centred on (x, y).
constexpr int SUBPIXELS_PER_PIXEL = 256;
constexpr int ANIM_PER_CELL = 64; // an animation shows each cell of its sheet for this much of anim

// The play field's middle column (FIELD_MIDDLE_X) in subpixels.
enum { FIELD_CENTRE_X = FIELD_MIDDLE_X * SUBPIXELS_PER_PIXEL };

// A pool takes the first record whose state is not ACTOR_ACTIVE; a free record is Actor{}.
enum {
    ACTOR_FREE = 0,     // every field 0
    ACTOR_ACTIVE = 1,
    ACTOR_FINISHED = 6, // finished but still held
};
struct Actor {
    int32_t state;
    int32_t x, y;          // centre
    int32_t vx, vy;        // speed per frame
    int32_t ax, ay;        // acceleration per frame per frame
    int32_t old_x, old_y;  // position at the start of the latest update
    int32_t hit_w, hit_h;  // collision box, px
    int32_t w, h;          // draw box, px (0 x 0: the image's top-left corner is at the position)
    int32_t max_hp;
    int32_t hp;
    int32_t old_hp;        // hp at the start of the latest update
    int32_t kind;          // block kind 0..4
    int32_t anim;          // animation counter; image frame anim / ANIM_PER_CELL
    int32_t alpha;         // blend parameter 0..255
    uint8_t key;           // images: colour key; rectangles: 1 outline, 0 filled
    int32_t shake;         // frames of hit-shake left (the boss)
};

// A plain object: a state, a place in pixels ((x, y) is the centre, or the top-left corner
// when the box is 0 x 0), a draw box, the key flag and a colour level; fully opaque, all else 0.
inline Actor scene_object(int state, int x, int y, int w, int h, uint8_t key, int anim = 0)
{
    Actor a{};
    a.state = state;
    a.x = x * SUBPIXELS_PER_PIXEL;
    a.y = y * SUBPIXELS_PER_PIXEL;
    a.w = w;
    a.h = h;
    a.alpha = 255;
    a.key = key;
    a.anim = anim;
    return a;
}

enum { GRAVITY = 64 }; // subpixels per frame per frame

// One frame of a fall: the speed grows by GRAVITY, then the object moves by it.
inline void fall_step(Actor& a)
{
    a.ay = GRAVITY;
    a.vy += GRAVITY;
    a.y += a.vy;
}

// One frame of a damped spring along one axis: pulled toward rest by the distance left in
// pixels, held back by an eighth of the speed; accel records the pull.
inline void spring_step(int32_t& pos, int32_t& speed, int32_t& accel, int32_t rest)
{
    int32_t a = (rest - pos) / SUBPIXELS_PER_PIXEL - speed / 8;
    speed += a;
    pos += speed;
    accel = a;
}

void draw_actor(const Actor& a, int image);
void draw_actor_nearest(const Actor& a, int image);
void draw_actor_rect(const Actor& a, unsigned color);
bool actors_overlap(const Actor& a, const Actor& b);
void bounce_off(const Actor& obstacle, Actor& mover);

// score, combo and combo_timer live in frame/run_vars.cpp (frame/run_vars.h).
void add_hit_score();
void tick_combo();
