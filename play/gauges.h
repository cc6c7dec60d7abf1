// gauges.h -- the side panel's gauges: the hero's hit points, the tether's stretch, the spare balls.
#pragma once

extern int hp_blink;           // 0..7; hit-point gauge blink

void blink_gauges();           // once a shown frame, paused or not: the low hit-point gauge blinks
void draw_player_gauges();

void reset_gauges_module();    // the blink at its start (tests)
