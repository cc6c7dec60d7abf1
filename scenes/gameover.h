// gameover.h -- the game-over screen: records the high score, offers continue or the title.
#pragma once
#include "frame/steps.h"
#include "frame/actor.h"

extern int32_t prev_left_down; // 1: the left button was down in the previous frame of this scene (its press's guard)
extern Actor continue_frame;
extern Actor title_frame;

enum { GMOVR_STAYS = 0, GMOVR_CONTINUE = 1, GMOVR_TO_TITLE = 2 }; // results of GMOVR_progress
int GMOVR_progress();
void GMOVR_draw();
// Lost at the same stage a few times in a row with no aid on: the screen points to the aids.
bool GMOVR_offers_assist();

void reset_gameover_module(); // step 0, objects cleared, no pictures or sounds (tests)
extern const StepList GAME_OVER_STEPS; // the scene's step first
