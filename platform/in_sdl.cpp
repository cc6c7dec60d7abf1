// in_sdl.cpp -- mouse, Escape and window close from SDL events, or from the test's script when headless.
#include "platform/sdl_local.h"

bool in_quit_requested = false;
bool in_cursor_shown = true;
int in_hl_mouse_x = 0, in_hl_mouse_y = 0, in_hl_buttons = 0;
bool in_hl_escape = false;
bool in_hl_focus = true;
static bool escape_tapped = false; // pressed since the previous message step
static int buttons_clicked = 0;     // went down since the previous message step
static const int button_bit[4] = {0, 1, 4, 2}; // SDL's left, middle, right

void in_reset()
{
    in_quit_requested = false;
    escape_tapped = false;
    buttons_clicked = 0;
}

// After a quit or a close every later call reports -1 as well.
int pf_process_messages()
{
    if (!pf_headless && pf_running) {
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
    return in_quit_requested ? -1 : 0;
}

int pf_mouse_buttons()
{
    if (pf_headless) return in_hl_buttons;
    if (!pf_running) return 0;
    // A click shorter than a frame went down and up between two message steps: it still
    // reads as down for the frame that follows.
    Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    return buttons_clicked | (state & SDL_BUTTON_LMASK ? 1 : 0) | (state & SDL_BUTTON_RMASK ? 2 : 0) | (state & SDL_BUTTON_MMASK ? 4 : 0);
}

// Window pixels undone by the magnification (and in full screen by the letterbox too).
void pf_mouse_pos(int* x, int* y)
{
    int lx = in_hl_mouse_x, ly = in_hl_mouse_y;
    if (!pf_headless) {
        int wx = 0, wy = 0, f, ox, oy;
        if (pf_running) SDL_GetMouseState(&wx, &wy);
        vid_sdl_placement(&f, &ox, &oy);
        lx = (wx - ox) / f;
        ly = (wy - oy) / f;
        if (!vid_windowed) {
            lx = lx < 0 ? 0 : lx >= PF_SCREEN_W ? PF_SCREEN_W - 1 : lx;
            ly = ly < 0 ? 0 : ly >= PF_SCREEN_H ? PF_SCREEN_H - 1 : ly;
        }
    }
    if (x) *x = lx;
    if (y) *y = ly;
}

// Window pixels in a magnified window; in full screen the screen was 320 x 240, so logical pixels.
// A player who has switched to another window keeps his pointer.
void pf_set_mouse_pos(int x, int y)
{
    if (!pf_has_focus()) return;
    if (pf_headless) {
        int f = vid_windowed ? vid_window_factor() : 1;
        in_hl_mouse_x = x / f;
        in_hl_mouse_y = y / f;
        return;
    }
    if (vid_windowed) {
        SDL_WarpMouseInWindow(vid_window, x, y);
        return;
    }
    int f, ox, oy;
    vid_sdl_placement(&f, &ox, &oy);
    SDL_WarpMouseInWindow(vid_window, ox + x * f + f / 2, oy + y * f + f / 2);
}

void pf_show_cursor(bool show)
{
    in_cursor_shown = show;
    in_sdl_apply_cursor();
}

void in_sdl_apply_cursor()
{
    if (!pf_headless && pf_running) SDL_ShowCursor(in_cursor_shown ? SDL_ENABLE : SDL_DISABLE);
}

bool pf_escape_held()
{
    if (pf_headless) return in_hl_escape;
    if (!pf_running) return false;
    // A tap shorter than a frame is pressed and released between two message steps.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return escape_tapped || (keys && keys[SDL_SCANCODE_ESCAPE]);
}

// The window's flags follow the focus events taken in by the last message step.
bool pf_has_focus()
{
    if (pf_headless) return in_hl_focus;
    if (!pf_running || !vid_window) return false;
    Uint32 flags = SDL_GetWindowFlags(vid_window);
    return (flags & SDL_WINDOW_INPUT_FOCUS) && !(flags & SDL_WINDOW_MINIMIZED);
}
