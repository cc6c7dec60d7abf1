// sdl_local.h -- what the SDL driver files share: the window and the calls the driver table is made of.
#pragma once
#include "platform/pf_local.h"
#include <SDL.h>

extern SDL_Window* vid_window;
int  vid_sdl_init();                     // window; -1 on failure
void vid_sdl_shutdown();
void vid_sdl_apply_mode();
void vid_sdl_apply_title();
void vid_sdl_show_frame();
bool vid_sdl_leave_fullscreen();         // for a message box; true when it was full screen
void vid_sdl_enter_fullscreen();
// The picture's place in the window: whole factor and the top-left corner in window pixels.
void vid_sdl_placement(int* factor, int* off_x, int* off_y);
void snd_sdl_init();                     // the audio device; without one the game plays on silently and tries again
void in_sdl_reset();                     // no clicks or taps kept from before
void in_sdl_take_input();
int  in_sdl_buttons();
void in_sdl_pointer(int* x, int* y);
void in_sdl_set_pointer(int x, int y);
void in_sdl_apply_cursor();
bool in_sdl_escape_held();
bool in_sdl_has_focus();
