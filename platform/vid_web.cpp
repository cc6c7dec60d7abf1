// vid_web.cpp -- the page's canvas: 320 x 240 frames magnified by a whole factor, the display mode picking the start.
#include "platform/web_local.h"
#include <emscripten.h>
#include <cmath>

bool vid_windowed = true;
double vid_scale = 1.0;
std::string vid_title;

EM_JS(void, page_set_mode, (int windowed, int factor), { Module.page.setMode(windowed, factor); });
EM_JS(void, page_set_title, (const char* utf8), { document.title = UTF8ToString(utf8); });
EM_JS(void, page_show_frame, (const uint16_t* rgb565, int frame), { Module.page.showFrame(rgb565, frame); });

int vid_window_factor()
{
    double f = std::round(vid_scale);
    return f < 1 ? 1 : f > 3 ? 3 : int(f);
}

static void apply_mode()
{
    if (pf_running && !pf_headless) page_set_mode(vid_windowed, vid_window_factor());
}

void vid_web_init() { page_set_mode(vid_windowed, vid_window_factor()); }

void vid_show_frame()
{
    page_show_frame(vid_shown_buf, vid_frames_presented);
    snd_web_feed();
}

void pf_set_graph_mode(int, int, int, int) {} // always 320 x 240 RGB565

void pf_set_windowed(bool windowed)
{
    vid_windowed = windowed;
    apply_mode();
}

void pf_set_window_scale(double factor)
{
    vid_scale = factor;
    apply_mode();
}

void pf_set_window_title(const char* utf8)
{
    vid_title = utf8 ? utf8 : "";
    if (!pf_headless) page_set_title(vid_title.c_str());
}

void pf_set_window_icon(int) {} // the page carries its own icon
