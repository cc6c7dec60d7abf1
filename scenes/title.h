// title.h -- the title menu scene.
#pragma once
#include "play/actor.h"
#include "scenes/title_hero.h"

enum { TITLE_ENTRIES = 5 };
extern Actor title_entries[TITLE_ENTRIES];

int TITLE_progress(); // -1 while the scene runs, then the chosen entry 0..4
void TITLE_draw();

void TITLE_set_step(int step); // tests: puts the scene at any step, one it never reaches included
