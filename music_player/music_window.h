// music_window.h -- the stand-in for the never-shown window that the tune library is handed.
#pragma once

void* music_window_handle();            // nullptr until create_music_window has made it
void music_window_fail_next(int step);  // tests: 1 fails the next class registration, 2 the next window creation
