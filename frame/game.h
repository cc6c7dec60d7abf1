// game.h -- what every scene shares: run variables, settings in force, colours, fonts, helpers.
#pragma once
#include <cstdint>

// the sine and cosine of every whole degree 0..359 (the title's swing, the boss's orbit),
// filled at start-up through DEG_TO_RAD
constexpr double DEG_TO_RAD = 3.141592 / 180;
enum { DEGREES = 360 };
extern double sin_table[DEGREES], cos_table[DEGREES];

// scenes and the frame loop; scene_no indexes scene_table (frame/scene_table.h), SCENE_QUIT ends the loop
enum {
    SCENE_OPENING = 0, SCENE_GOTO_TITLE = 1, SCENE_TITLE = 2, SCENE_CONFIG = 3, SCENE_SET_STAGE = 4,
    SCENE_PLAY = 5, SCENE_GAME_OVER = 6, SCENE_ENDING = 7, SCENE_COUNT = 8, SCENE_QUIT = 8
};
extern int scene_no;
extern int frame_mark_ms;
int WinMain(void* instance, void* prev_instance, char* cmd_line, int show_cmd);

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

// settings in force
extern int screen_mode;
enum { SCREEN_MODE_FULL = 3 }; // modes 0..2 are a window magnified 1..3 times
// The window's whole magnification: what a window pixel is to a screen pixel. 1 in full
// screen, where the screen itself is 320 x 240.
int window_factor();
extern int se_flag;
// The assist mode, off unless the player turns it on (records/assist.h keeps it in assist.dat):
// the game speed slows the game by lengthening each frame; the frame logic stays the same.
enum { ASSIST_SPEEDS = 3, ASSIST_FULL_SPEED = 0 };
extern int assist_speed;    // 0..ASSIST_SPEEDS-1: 100%, 80%, 60%
extern int assist_hiscore;  // the best score of runs played with assistance, kept apart
// More aids, each on its own: two or three times the hit points or hits that cost nothing, a spare
// ball more in stock, a Moon (the boss's circling body) whose touch costs hit points instead of the
// game, a button that calms the swing more gently, and a ball that strikes the boss harder.
enum { ASSIST_HP_STEPS = 4, ASSIST_HP_UNHURT = 3 };  // hit points times 1, 2 or 3; or no hit costs any
extern int assist_more_hp;    // 0..ASSIST_HP_STEPS-1
extern int assist_spare;      // 0 or 1
extern int assist_soft_moon;  // 0 or 1
extern int assist_gentle_damp; // 0 or 1: the held button calms the swing half as hard
extern int assist_strong_ball; // 0 or 1: the ball strikes the boss twice as hard
bool assist_on();           // any aid chosen: runs are marked and their scores kept apart
int frame_ms();             // how long a frame lasts at the chosen speed: 20, 25 or 33 ms

// shared colours (shade table order) and fonts
extern unsigned COLOR_BG, COLOR_MID, COLOR_TEXT, COLOR_LIGHT;
enum { SHADE_BAND = 40 };     // colour levels per shade
unsigned shade(int level); // a colour level 0..159 picks shade level / SHADE_BAND
extern int FONT_16, FONT_16_BOLD, FONT_12;

// start-up and shut-down
void init_system(void* instance);
void reinit_system();
void init_screen();
void reinit_screen();
void init_colors_fonts();
void shutdown_system();
[[noreturn]] void fatal_error(const char* text, const char* caption);

// input and frame-wait helpers
enum { BUTTON_LEFT = 0, BUTTON_RIGHT = 1 };
enum { BUTTON_PRESS_GUARD = 4 };   // checks with the button up before a press counts again
struct ButtonState { int32_t mask; int32_t guard; };
extern ButtonState buttons[2];
void init_buttons();
bool button_pressed(int index);
bool wait_frames(int n);
void play_se(int snd);

// Every module with state of its own has a routine that sets its starting values, listed in
// the game's table (scenes/game_table.cpp), whose reset_all_modules runs them all after
// reset_frame_module has set the run variables. Tools that link the game register theirs:
//   static const int registered = register_module_reset(reset_my_tool);
// Registering past MODULE_RESET_SLOTS aborts.
enum { MODULE_RESET_SLOTS = 64 };
// The platform is told which game it runs (folder names, icon) first of all, so that no path
// is asked of it before.
enum { GAME_ICON_RESOURCE = 101 };
void name_the_game();
int register_module_reset(void (*fn)());
void reset_frame_module();        // the run variables, settings in force and input helpers
void reset_registered_modules();  // the tools' registered resets
void reset_input_helpers();

// Every step variable is listed with the steps its switch knows (bit n set: step n), and a
// scene's own with its scene number, as that one is back at 0 whenever another scene runs:
//   {"TITLE_progress", &st_event_state, steps_up_to(TITLE_LEAVE), SCENE_TITLE}
// Each module lists its own in a StepList beside the variables; the game's table gathers them.
enum { NOT_A_SCENE_STEP = -1 };
struct StepVariable { const char* name; int* step; uint32_t steps; int scene = NOT_A_SCENE_STEP; };
struct StepList { const StepVariable* lines; int count; };
template <int N> constexpr StepList step_list(const StepVariable (&lines)[N]) { return {lines, N}; }
constexpr uint32_t steps_up_to(int last) { return (2u << last) - 1; }
