// run_vars.h -- the run variables every scene reads: the scene in play, the frame mark, the mode, stage and score of the run.
#pragma once

// scenes and the frame loop; scene_no indexes scene_table (frame/scene_table.h), SCENE_QUIT ends the loop
enum {
    SCENE_OPENING = 0, SCENE_GOTO_TITLE = 1, SCENE_TITLE = 2, SCENE_CONFIG = 3, SCENE_SET_STAGE = 4,
    SCENE_PLAY = 5, SCENE_GAME_OVER = 6, SCENE_ENDING = 7, SCENE_COUNT = 8, SCENE_QUIT = 8
};
extern int scene_no;
extern int frame_mark_ms;

// run variables; game_mode is what the set-stage scene prepares
enum { MODE_NEW_GAME = 0, MODE_CONTINUE = 1, MODE_TRIAL = 2, MODE_NEXT_STAGE = 3 };
extern int game_mode;
extern int stage_no;
enum { LAST_BLOCK_STAGE = 20, STAGE_BOSS = LAST_BLOCK_STAGE + 1 }; // the boss stage, after the twenty block stages
extern bool trial_mode;
extern bool boss_stage;
extern int score;
extern int combo;
extern int combo_timer;
extern int hiscore;
