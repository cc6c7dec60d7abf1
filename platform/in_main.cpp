// in_main.cpp -- the game's input calls, answered by the running driver and its gamepad; a quit sticks until the next start.
#include "platform/pf_local.h"

bool in_quit_requested = false;
bool in_cursor_shown = true;

// The gamepad is a second hand beside the mouse: its buttons join the mouse's, its stick moves
// the same pointer. A pad pulled out reads, for one message step, as a loss of the window's focus,
// so play pauses as it does then.
static int pad_buttons = 0;
static bool pad_pulled = false;
static int pad_reach = 1;

void pf_set_pad_reach(int field_per_pointer) { pad_reach = field_per_pointer > 0 ? field_per_pointer : 1; }

void in_reset()
{
    in_quit_requested = false;
    in_pad_reset();
    pad_buttons = 0;
    pad_pulled = false;
}

static int clamp_to(int v, int top) { return v < 0 ? 0 : v > top ? top : v; }

static void take_pad()
{
    int f = vid_windowed ? vid_window_factor() : 1; // window pixels per logical pixel
    PadStep step = in_pad_step(pf_driver->read_pad(), pad_reach);
    pad_buttons = step.buttons;
    pad_pulled = step.pulled;
    if ((step.dx || step.dy) && pf_driver->has_focus()) {
        int x, y;
        pf_driver->pointer(&x, &y);
        x = clamp_to(x + step.dx, PF_SCREEN_W - 1);
        y = clamp_to(y + step.dy, PF_SCREEN_H - 1);
        pf_driver->set_pointer(x * f, y * f); // in window pixels, as the game gives them
    }
}

// After a quit or a close every later call reports -1 as well.
int pf_process_messages()
{
    pf_driver->take_input();
    take_pad();
    return in_quit_requested ? -1 : 0;
}

int pf_mouse_buttons() { return pf_driver->buttons() | pad_buttons; }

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
std::string pf_take_handed_file() { return pf_driver->take_file(); }
bool pf_has_focus() { return !pad_pulled && pf_driver->has_focus(); }
