// globals.cpp -- the run variables, settings in force, colours and fonts that every scene reads.
#include "frame/game.h"

int scene_no = 0;
int frame_mark_ms = 0;
int game_mode = 0;
int stage_no = 0;
bool trial_mode = false;
bool boss_stage = false;
int score = 0;
int combo = 0;
int combo_timer = 0;
int hiscore = 0;

int screen_mode = 1;
int se_flag = 1;
bool music_available = false;

unsigned COLOR_BG, COLOR_MID, COLOR_TEXT, COLOR_LIGHT;
int FONT_16 = -1, FONT_16_BOLD = -1, FONT_12 = -1;

unsigned shade(int level)
{
    switch (level / 40) {
    case 0: return COLOR_BG;
    case 1: return COLOR_MID;
    case 2: return COLOR_TEXT;
    default: return COLOR_LIGHT;
    }
}

static void (*module_resets[64])();
static int module_reset_count = 0;

int register_module_reset(void (*fn)())
{
    if (module_reset_count < 64) module_resets[module_reset_count++] = fn;
    return module_reset_count;
}

void reset_all_modules()
{
    scene_no = 0;
    frame_mark_ms = 0;
    game_mode = 0;
    stage_no = 0;
    trial_mode = false;
    boss_stage = false;
    score = combo = combo_timer = hiscore = 0;
    screen_mode = 1;
    se_flag = 1;
    music_available = false;
    reset_input_helpers();
    for (int i = 0; i < module_reset_count; i++) module_resets[i]();
}

// Filled in registration order; registrations beyond the last slot are not kept.
static StepVariable step_variables[STEP_VARIABLE_SLOTS];
static int step_variables_listed = 0;

int register_step_variable(const char* name, const int* step, uint32_t steps, int scene)
{
    if (step_variables_listed < STEP_VARIABLE_SLOTS) step_variables[step_variables_listed++] = {name, step, steps, scene};
    return step_variables_listed;
}

int step_variable_count() { return step_variables_listed; }
const StepVariable& step_variable(int i) { return step_variables[i]; }
