// game_table.h -- the whole game put together: every scene and module lent to the frame, and every module's starting values.
#pragma once

// Lends the game's scenes, modules and records to the frame, sets the run variables, then runs
// every module's reset: the scenes', the other modules', and those tools registered (frame/game.h).
// The program starts through it, and tests, which run the program many times in one process,
// start each run through it.
void reset_all_modules();
