// startup.h -- start-up and shut-down of the whole game, and the screen's set-up in its display mode.
#pragma once

// start-up and shut-down
void init_system(void* instance);
void reinit_system();   // after the settings changed: the screen, fonts, buttons and music set up anew
void shutdown_system();
void init_screen();
void reinit_screen();
