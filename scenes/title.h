// title.h -- the title menu scene.
#pragma once
#include "frame/steps.h"
#include "frame/actor.h"
#include "scenes/title_hero.h"

enum { TITLE_ENTRIES = 5 };
extern Actor title_entries[TITLE_ENTRIES];

// results of TITLE_progress: TITLE_STAYS while the scene runs, then the chosen entry; the first
// three are the game modes they start
enum { TITLE_STAYS = -1, TITLE_NEW_GAME = 0, TITLE_CONTINUE = 1, TITLE_TRIAL = 2, TITLE_CONFIG = 3, TITLE_QUIT = 4 };
int TITLE_progress();
void TITLE_draw();
bool TITLE_waits_for_choice(); // the menu is up and nothing chosen yet
void TITLE_leave();            // its pictures and the hero's released, the next entry starts it anew

void reset_title_module(); // step 0, objects cleared, no pictures or sounds (tests)
extern const StepList TITLE_STEPS; // the scene's step first
