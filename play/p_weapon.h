// p_weapon.h -- what the ball does when it meets blocks, the boss, its shots and its orbiting weapon.
#pragma once
#include "frame/actor.h"

void p_weapon_hit_blocks(Actor& ball);
void p_weapon_hit_boss_stage(Actor& ball);
