// in_null.cpp -- the null driver's input: the pointer, buttons, Escape and focus as the test scripts them.
#include "platform/headless.h"
#include "platform/pf_local.h"

static int mouse_x = 0, mouse_y = 0, buttons = 0;
static bool escape = false;
static bool focus = true;
static PadReading pad;
static std::string handed; // a file handed over, until taken

void in_null_reset()
{
    mouse_x = mouse_y = 0;
    buttons = 0;
    escape = false;
    focus = true;
    pad = PadReading{};
    handed.clear();
}

void hl_set_mouse(int logical_x, int logical_y)
{
    mouse_x = logical_x;
    mouse_y = logical_y;
}

void hl_set_buttons(int word) { buttons = word; }
void hl_set_escape(bool held) { escape = held; }
void hl_set_focus(bool focused) { focus = focused; }
void hl_set_pad(const PadReading& reading) { pad = reading; }
void hl_request_close() { in_quit_requested = true; }
void hl_hand_file(const std::string& path) { handed = path; }

std::string in_null_take_file()
{
    std::string path = handed;
    handed.clear();
    return path;
}

void in_null_take_input() {}
int in_null_buttons() { return buttons; }

void in_null_pointer(int* x, int* y)
{
    *x = mouse_x;
    *y = mouse_y;
}

// Window pixels of a magnified window, logical pixels in full screen, as the real drivers take them.
void in_null_set_pointer(int x, int y)
{
    int f = vid_windowed ? vid_window_factor() : 1;
    mouse_x = x / f;
    mouse_y = y / f;
}

bool in_null_escape_held() { return escape; }
bool in_null_has_focus() { return focus; }
PadReading in_null_read_pad() { return pad; }
