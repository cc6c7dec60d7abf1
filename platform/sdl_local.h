// sdl_local.h -- the SDL objects that the SDL driver files share.
#pragma once
#include "platform/pf_local.h"
#include <SDL.h>

extern SDL_Window* vid_window;
