// module_resets.h -- every module's starting values: the frame's own, and the resets tools that link the game register.
#pragma once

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
