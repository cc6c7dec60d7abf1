// in_main.cpp -- the game's input calls, answered by the running driver; a quit sticks until the next start.
#include "platform/pf_local.h"

bool in_quit_requested = false;
bool in_cursor_shown = true;

void in_reset() { in_quit_requested = false; }

// After a quit or a close every later call reports -1 as well.
int pf_process_messages()
{
    pf_driver->take_input();
    return in_quit_requested ? -1 : 0;
}

int pf_mouse_buttons() { return pf_driver->buttons(); }

void pf_mouse_pos(int* x, int* y)
{
    int lx, ly;
    pf_driver->pointer(&lx, &ly);
    if (x) *x = lx;
    if (y) *y = ly;
}

// A player who has switched to another window keeps his pointer.
void pf_set_mouse_pos(int x, int y)
{
    if (pf_has_focus()) pf_driver->set_pointer(x, y);
}

void pf_show_cursor(bool show)
{
    in_cursor_shown = show;
    pf_driver->apply_cursor();
}

bool pf_escape_held() { return pf_driver->escape_held(); }
bool pf_has_focus() { return pf_driver->has_focus(); }
