// startup.h -- start-up and shut-down of the whole game.
#pragma once

// start-up and shut-down
void init_system(void* instance);
void reinit_system();   // after the settings changed: the screen, fonts, buttons and music set up anew
void shutdown_system();
