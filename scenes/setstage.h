// setstage.h -- the stage intro: picks the next stage, keeps save.dat, reads the map and counts down.
#pragma once

enum { STAGE_BOSS = 21 };

bool SETSG_frame();
int  SETSG_progress();  // 1 when the count-down is over and play is to begin
void SETSG_draw();
void SETSG_reset();
void SETSG_load();
void SETSG_load_tune();
void SETSG_release();
bool SETSG_move_count();

void reset_setstage_module();  // step 0, no pictures or sounds (tests)

void SETSG_set_step(int step); // tests: puts the scene at any step, one it never reaches included
