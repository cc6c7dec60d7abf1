// tips.h -- a few lines of advice for the stage about to start, shown under the stage intro's count-down.
#pragma once
#include "play/stage_table.h"

const StageTip& stage_tip(int stage); // as the stage table holds it; any number has one
// Draws the tip of stage_no over the closed shutter, centred in the field below the count-down.
void draw_stage_tip();
// One line of lettering on the closed shutter, centred in the field, light over a dark shadow.
void draw_shutter_line(const char* utf8, int y);
// The tip of stage_no as text beside the picture, where the platform has room (the page), its lines
// joined by '\n'; it stays until the next stage's or the title's.
void show_stage_tip();
void clear_stage_tip(); // no stage on the screen: the platform's own help instead
