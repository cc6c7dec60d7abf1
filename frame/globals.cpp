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
