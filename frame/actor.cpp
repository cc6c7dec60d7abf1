// actor.cpp -- drawing an Actor centred on its position, the box overlap test, the bounce and the hit score.
#include "frame/actor.h"
#include "frame/run_vars.h"
#include "platform/platform.h"

void draw_actor(const Actor& a, int image)
{
    pf_set_blend(PF_BLEND_ALPHA, a.alpha);
    pf_draw_image(a.x / SUBPIXELS_PER_PIXEL - a.w / 2, a.y / SUBPIXELS_PER_PIXEL - a.h / 2, image, a.key == 1);
}

void draw_actor_nearest(const Actor& a, int image)
{
    pf_set_filter_nearest();
    draw_actor(a, image);
}

void draw_actor_rect(const Actor& a, unsigned color)
{
    pf_set_filter_nearest();
    pf_set_blend(PF_BLEND_ALPHA, a.alpha);
    int cx = a.x / SUBPIXELS_PER_PIXEL, cy = a.y / SUBPIXELS_PER_PIXEL;
    pf_draw_box(cx - a.w / 2, cy - a.h / 2, cx + a.w / 2, cy + a.h / 2, color, a.key == 0);
}

static int64_t abs64(int64_t v) { return v < 0 ? -v : v; }

// Boxes that only touch along an edge do not overlap.
bool actors_overlap(const Actor& a, const Actor& b)
{
    int64_t sw = (int64_t)a.hit_w + b.hit_w;
    if (abs64((int64_t)b.x - a.x) > (sw * SUBPIXELS_PER_PIXEL - 1) / 2)
        return false;
    int64_t sh = (int64_t)a.hit_h + b.hit_h;
    return abs64((int64_t)b.y - a.y) <= (sh * SUBPIXELS_PER_PIXEL - 1) / 2;
}

// The mover goes back to touching distance on the side it came from and its speed
// along that axis turns round; the horizontal side wins for a diagonal entry.
// A mover that was already inside at its last update is left alone.
void bounce_off(const Actor& obstacle, Actor& mover)
{
    int64_t sw = ((int64_t)obstacle.hit_w + mover.hit_w) * SUBPIXELS_PER_PIXEL;
    int64_t sh = ((int64_t)obstacle.hit_h + mover.hit_h) * SUBPIXELS_PER_PIXEL;
    int64_t qw = (sw - 1) / 2, qh = (sh - 1) / 2;
    int64_t sx = (int64_t)mover.x - obstacle.x > 0 ? 1 : -1;
    int64_t sy = (int64_t)mover.y - obstacle.y > 0 ? 1 : -1;

    if (sx * ((int64_t)mover.old_x - obstacle.old_x) >= qw && sx * ((int64_t)mover.x - obstacle.x) < qw) {
        mover.x = (int32_t)(obstacle.x + sx * (sw / 2));
        mover.vx = -mover.vx;
        return;
    }
    if (sy * ((int64_t)mover.old_y - obstacle.old_y) >= qh && sy * ((int64_t)mover.y - obstacle.y) < qh) {
        mover.y = (int32_t)(obstacle.y + sy * (sh / 2));
        mover.vy = -mover.vy;
    }
}

// 10 for the first hit of a series, 20 for hits 2..4, 30 for 5..9, 40 for 10..19, 60 from the 20th on.
void add_hit_score()
{
    if (combo_timer > 0 || combo == 0)
        combo++;
    int points = 10;
    if (combo >= 2) points += 10;
    if (combo >= 5) points += 10;
    if (combo >= 10) points += 10;
    if (combo >= 20) points += 20;
    score += points;
    combo_timer = 40;
    if (score > 999999)
        score = 999999;
}

void tick_combo()
{
    if (combo_timer > 0)
        combo_timer--;
    if (combo_timer <= 0)
        combo = 0;
}
