// run_vars.cpp -- the run variables: the scene in play, the frame mark, the mode, stage and score of the run.
#include "frame/run_vars.h"

// Their starting values are set by reset_frame_module (frame/frame_reset.cpp), which runs before anything else.
int scene_no;
int frame_mark_ms;
int game_mode;
int stage_no;
bool trial_mode;
bool boss_stage;
int score;
int combo;
int combo_timer;
int hiscore;
