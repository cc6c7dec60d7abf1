// screen.h -- the screen's set-up: the 320 x 240 picture in a window magnified 1 to 3 times, or full screen.
#pragma once

void init_screen();   // at start: the window made in the settings' display mode (the game ends when it cannot be)
void reinit_screen(); // after the settings changed: the display mode applied anew
