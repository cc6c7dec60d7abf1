// vid_mode.cpp -- the display mode (windowed or full screen, the window's whole magnification) and the title.
#include "platform/pf_local.h"
#include <cmath>

bool vid_windowed = true;
double vid_scale = 1.0;
std::string vid_title;
std::string vid_tip;

int vid_window_factor()
{
    double f = std::round(vid_scale);
    return f < 1 ? 1 : f > 3 ? 3 : int(f);
}

void pf_set_graph_mode(int, int, int, int) {} // always 320 x 240 RGB565

void pf_set_windowed(bool windowed)
{
    vid_windowed = windowed;
    pf_driver->apply_mode();
}

void pf_set_window_scale(double factor)
{
    vid_scale = factor;
    pf_driver->apply_mode();
}

void pf_set_window_title(const char* utf8)
{
    vid_title = utf8 ? utf8 : "";
    pf_driver->apply_title();
}

void pf_set_tip(const char* utf8)
{
    vid_tip = utf8 ? utf8 : "";
    pf_driver->apply_tip();
}
