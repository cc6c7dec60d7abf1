// assist.h -- the assist mode's own record, assist.dat: the game speed, the high score of assisted runs, the other aids.
#pragma once

void read_assist();          // assist.dat, or no aid and a high score of 0 when it is missing or damaged
void write_assist();         // written safely, like every record
void reset_assist_module();  // no aid, high score 0 (tests)
