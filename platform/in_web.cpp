// in_web.cpp -- the page's pointer, buttons, Escape and focus, as the page's script gathers them between frames.
#include "platform/web_local.h"
#include <emscripten.h>

bool in_quit_requested = false;
bool in_cursor_shown = true;
int in_hl_mouse_x = 0, in_hl_mouse_y = 0, in_hl_buttons = 0;
bool in_hl_escape = false;
bool in_hl_focus = true;

EM_JS(void, page_take_input, (), { Module.page.takeInput(); });
EM_JS(int, page_buttons, (), { return Module.page.buttons(); });
EM_JS(int, page_pointer_x, (), { return Module.page.pointerX(); });
EM_JS(int, page_pointer_y, (), { return Module.page.pointerY(); });
EM_JS(void, page_set_pointer, (int x, int y), { Module.page.setPointer(x, y); });
EM_JS(void, page_show_cursor, (int show), { Module.page.showCursor(show); });
EM_JS(int, page_escape, (), { return Module.page.escape(); });
EM_JS(int, page_has_focus, (), { return Module.page.hasFocus(); });

void in_reset() { in_quit_requested = false; }

// The page is never closed by the game's own hand; a quit comes only from the game.
int pf_process_messages()
{
    if (!pf_headless && pf_running) page_take_input();
    return in_quit_requested ? -1 : 0;
}

int pf_mouse_buttons()
{
    if (pf_headless) return in_hl_buttons;
    return pf_running ? page_buttons() : 0;
}

// The game's own pointer, in logical pixels: the page moves it by the mouse's motion while
// the pointer is locked, or puts it under the mouse over the canvas.
void pf_mouse_pos(int* x, int* y)
{
    int lx = in_hl_mouse_x, ly = in_hl_mouse_y;
    if (!pf_headless) {
        lx = page_pointer_x();
        ly = page_pointer_y();
    }
    if (x) *x = lx;
    if (y) *y = ly;
}

// As on the desktop: window pixels of a magnified window, logical pixels in full screen.
void pf_set_mouse_pos(int x, int y)
{
    if (!pf_has_focus()) return;
    int f = vid_windowed ? vid_window_factor() : 1;
    if (pf_headless) {
        in_hl_mouse_x = x / f;
        in_hl_mouse_y = y / f;
        return;
    }
    page_set_pointer(x / f, y / f);
}

void pf_show_cursor(bool show)
{
    in_cursor_shown = show;
    in_web_apply_cursor();
}

void in_web_apply_cursor()
{
    if (!pf_headless && pf_running) page_show_cursor(in_cursor_shown);
}

bool pf_escape_held()
{
    if (pf_headless) return in_hl_escape;
    return pf_running && page_escape();
}

// A hidden tab or a page without the window's focus.
bool pf_has_focus()
{
    if (pf_headless) return in_hl_focus;
    return pf_running && page_has_focus();
}
