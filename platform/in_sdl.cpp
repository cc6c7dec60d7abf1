// in_sdl.cpp -- the SDL driver's input: mouse, Escape, focus and window close from SDL events.
#include "platform/sdl_local.h"

static bool escape_tapped = false; // pressed since the previous message step
static int buttons_clicked = 0;     // went down since the previous message step
static const int button_bit[4] = {0, 1, 4, 2}; // SDL's left, middle, right

void in_sdl_reset()
{
    escape_tapped = false;
    buttons_clicked = 0;
}

void in_sdl_take_input()
{
    if (!pf_running) return;
    escape_tapped = false;
    buttons_clicked = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) escape_tapped = true;
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button <= 3) buttons_clicked |= button_bit[e.button.button];
        if (e.type == SDL_QUIT) in_quit_requested = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) in_quit_requested = true;
    }
}

int in_sdl_buttons()
{
    if (!pf_running) return 0;
    // A click shorter than a frame went down and up between two message steps: it still
    // reads as down for the frame that follows.
    Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    return buttons_clicked | (state & SDL_BUTTON_LMASK ? 1 : 0) | (state & SDL_BUTTON_RMASK ? 2 : 0) | (state & SDL_BUTTON_MMASK ? 4 : 0);
}

// Window pixels undone by the magnification (and in full screen by the letterbox too).
void in_sdl_pointer(int* x, int* y)
{
    int wx = 0, wy = 0, f, ox, oy;
    if (pf_running) SDL_GetMouseState(&wx, &wy);
    vid_sdl_placement(&f, &ox, &oy);
    int lx = (wx - ox) / f, ly = (wy - oy) / f;
    if (!vid_windowed) {
        lx = lx < 0 ? 0 : lx >= PF_SCREEN_W ? PF_SCREEN_W - 1 : lx;
        ly = ly < 0 ? 0 : ly >= PF_SCREEN_H ? PF_SCREEN_H - 1 : ly;
    }
    *x = lx;
    *y = ly;
}

// Window pixels in a magnified window; in full screen the screen was 320 x 240, so logical pixels.
void in_sdl_set_pointer(int x, int y)
{
    if (vid_windowed) {
        SDL_WarpMouseInWindow(vid_window, x, y);
        return;
    }
    int f, ox, oy;
    vid_sdl_placement(&f, &ox, &oy);
    SDL_WarpMouseInWindow(vid_window, ox + x * f + f / 2, oy + y * f + f / 2);
}

void in_sdl_apply_cursor()
{
    if (pf_running) SDL_ShowCursor(in_cursor_shown ? SDL_ENABLE : SDL_DISABLE);
}

bool in_sdl_escape_held()
{
    if (!pf_running) return false;
    // A tap shorter than a frame is pressed and released between two message steps.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return escape_tapped || (keys && keys[SDL_SCANCODE_ESCAPE]);
}

// The window's flags follow the focus events taken in by the last message step.
bool in_sdl_has_focus()
{
    if (!pf_running || !vid_window) return false;
    Uint32 flags = SDL_GetWindowFlags(vid_window);
    return (flags & SDL_WINDOW_INPUT_FOCUS) && !(flags & SDL_WINDOW_MINIMIZED);
}
