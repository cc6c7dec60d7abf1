// save.h -- save.dat: the stage a normal run has reached, read by "continue".
#pragma once

enum { SAVE_STAGE_SPECIAL = 99 };

void read_save();   // sets stage_no from save.dat; 1 when the file is missing or damaged
void write_save();  // writes stage_no to save.dat, replacing the old file in one step
