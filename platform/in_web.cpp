// in_web.cpp -- the page's driver input: pointer, buttons, Escape and focus as the page's script gathers them between frames.
#include "platform/web_local.h"
#include <emscripten.h>

EM_JS(void, page_take_input, (), { Module.page.takeInput(); });
EM_JS(int, page_buttons, (), { return Module.page.buttons(); });
EM_JS(int, page_pointer_x, (), { return Module.page.pointerX(); });
EM_JS(int, page_pointer_y, (), { return Module.page.pointerY(); });
EM_JS(void, page_set_pointer, (int x, int y), { Module.page.setPointer(x, y); });
EM_JS(void, page_show_cursor, (int show), { Module.page.showCursor(show); });
EM_JS(int, page_escape, (), { return Module.page.escape(); });
EM_JS(int, page_has_focus, (), { return Module.page.hasFocus(); });

// The page is never closed by the game's own hand; a quit comes only from the game.
void in_web_take_input()
{
    if (pf_running) page_take_input();
}

int in_web_buttons() { return pf_running ? page_buttons() : 0; }

// The game's own pointer, in logical pixels: the page moves it by the mouse's motion while
// the pointer is locked, or puts it under the mouse over the canvas.
void in_web_pointer(int* x, int* y)
{
    *x = page_pointer_x();
    *y = page_pointer_y();
}

// As on the desktop: window pixels of a magnified window, logical pixels in full screen.
void in_web_set_pointer(int x, int y)
{
    int f = vid_windowed ? vid_window_factor() : 1;
    page_set_pointer(x / f, y / f);
}

void in_web_apply_cursor()
{
    if (pf_running) page_show_cursor(in_cursor_shown);
}

bool in_web_escape_held() { return pf_running && page_escape(); }

// A hidden tab or a page without the window's focus.
bool in_web_has_focus() { return pf_running && page_has_focus(); }
