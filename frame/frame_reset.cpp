// frame_reset.cpp -- the frame's starting values: the run variables, the settings in force, the fonts and the input helpers.
#include "frame/colors_fonts.h"
#include "frame/fatal_error.h"
#include "frame/module_resets.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/input_resets.h"
#include "frame/scene_table.h"
#include "music_player/music.h"

void reset_frame_module()
{
    name_the_game();
    scene_no = SCENE_OPENING;
    frame_mark_ms = 0;
    game_mode = MODE_NEW_GAME;
    stage_no = 0;
    trial_mode = false;
    boss_stage = false;
    score = combo = combo_timer = hiscore = 0;
    screen_mode = 1;
    se_flag = 1;
    music_available = false;
    music_fatal_error = fatal_error;
    FONT_16 = FONT_16_BOLD = FONT_12 = -1;
    reset_input_helpers();
    scene_watch = nullptr;
}

void reset_input_helpers()
{
    reset_buttons();
    reset_wait_counter();
}
