// player_rules.cpp -- the hero's and his ball's moves in one frame: he follows his target, the tether pulls, the ball swings.
#include "play/player_rules.h"
#include "frame/settings.h"

static int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

void hero_follow(Actor& hero, int32_t target_x, int32_t target_y)
{
    hero.vx = (target_x - hero.x) / HERO_FOLLOW;
    hero.x += hero.vx;
    hero.vy = (target_y - hero.y) / HERO_FOLLOW;
    hero.y += hero.vy;
}

// The pull grows with the stretch; the held button damps the ball's swing (with the aid, more gently).
int32_t tether_pull(const Actor& hero, Actor& ball, bool held)
{
    int32_t rx = hero.x - ball.x, ry = hero.y - ball.y;
    int32_t damp = assist_gentle_damp ? BALL_DAMP * GENTLE_DAMP_SHARE : BALL_DAMP;
    ball.ax = rx / TETHER_PULL - (held ? ball.vx / damp : 0);
    ball.ay = ry / TETHER_PULL - (held ? ball.vy / damp : 0);
    return abs32(rx) + abs32(ry);
}

void ball_swing(Actor& ball)
{
    ball.vx += ball.ax;
    ball.x += ball.vx;
    ball.vy += ball.ay;
    ball.y += ball.vy;
}
