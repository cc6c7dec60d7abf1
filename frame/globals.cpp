// globals.cpp -- the run variables, settings in force, colours and fonts that every scene reads.
#include "frame/game.h"
#include "frame/scene_table.h"
#include "music_player/music.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Their starting values are set by reset_frame_module, which runs before anything else;
// the colours are made by init_colors_fonts.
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

int screen_mode;

int window_factor() { return screen_mode >= 0 && screen_mode < SCREEN_MODE_FULL ? screen_mode + 1 : 1; }
int se_flag;
int assist_speed;
int assist_hiscore;
int assist_more_hp;
int assist_spare;
int assist_soft_moon;
int assist_gentle_damp;
int assist_strong_ball;

static const int ASSIST_FRAME_MS[ASSIST_SPEEDS] = {20, 25, 33}; // 100%, 80% and 60% of the game's pace
bool assist_on() { return assist_speed != ASSIST_FULL_SPEED || assist_more_hp != 0 || assist_spare != 0 || assist_soft_moon != 0 ||
                         assist_gentle_damp != 0 || assist_strong_ball != 0; }
int frame_ms() { return ASSIST_FRAME_MS[assist_speed >= 0 && assist_speed < ASSIST_SPEEDS ? assist_speed : 0]; }

unsigned COLOR_BG, COLOR_MID, COLOR_TEXT, COLOR_LIGHT;
int FONT_16, FONT_16_BOLD, FONT_12;

// below 0 or past the last band, the lightest
unsigned shade(int level)
{
    const unsigned darker[] = {COLOR_BG, COLOR_MID, COLOR_TEXT};
    int band = level / SHADE_BAND;
    return band >= 0 && band < 3 ? darker[band] : COLOR_LIGHT;
}

static void (*module_resets[MODULE_RESET_SLOTS])();
static int module_reset_count;

double sin_table[DEGREES], cos_table[DEGREES];

static int fill_sine_tables()
{
    for (int i = 0; i < DEGREES; i++) {
        sin_table[i] = std::sin(i * DEG_TO_RAD);
        cos_table[i] = std::cos(i * DEG_TO_RAD);
    }
    return DEGREES;
}
static const int sine_tables_filled = fill_sine_tables();

// The registries are filled during static initialisation, before anything could show a
// message: a registration that found no slot would be lost without a word, so the program stops.
static void stop_when_full(const char* registry, int count, int slots)
{
    if (count < slots) return;
    std::fprintf(stderr, "%s: all %d slots are taken\n", registry, slots);
    std::abort();
}

int register_module_reset(void (*fn)())
{
    stop_when_full("register_module_reset", module_reset_count, MODULE_RESET_SLOTS);
    module_resets[module_reset_count++] = fn;
    return module_reset_count;
}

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

void reset_registered_modules()
{
    for (int i = 0; i < module_reset_count; i++) module_resets[i]();
}
