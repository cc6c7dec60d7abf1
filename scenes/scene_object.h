// scene_object.h -- the plain opaque objects the scenes set up: a state, a place and a draw box.
#pragma once
#include "play/actor.h"

// (x, y) in pixels: the centre, or the top-left corner when the box is 0 x 0. Everything else 0.
inline Actor scene_object(int state, int x, int y, int w, int h, uint8_t key)
{
    Actor a{};
    a.state = state;
    a.x = x * 256;
    a.y = y * 256;
    a.w = w;
    a.h = h;
    a.alpha = 255;
    a.key = key;
    return a;
}
