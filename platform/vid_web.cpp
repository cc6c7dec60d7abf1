// vid_web.cpp -- the page's canvas: 320 x 240 frames magnified by a whole factor, the display mode picking the start.
#include "platform/web_local.h"
#include <emscripten.h>

EM_JS(void, page_set_mode, (int windowed, int factor), { Module.page.setMode(windowed, factor); });
EM_JS(void, page_set_title, (const char* utf8), { document.title = UTF8ToString(utf8); });
EM_JS(void, page_show_frame, (const uint16_t* rgb565, int frame), { Module.page.showFrame(rgb565, frame); });

void vid_web_apply_mode()
{
    if (pf_running) page_set_mode(vid_windowed, vid_window_factor());
}

void vid_web_init() { page_set_mode(vid_windowed, vid_window_factor()); }

void vid_web_show_frame()
{
    if (!pf_running) return;
    page_show_frame(vid_shown_buf, vid_frames_presented);
    snd_web_feed();
}

void vid_web_apply_title() { page_set_title(vid_title.c_str()); }

void pf_set_window_icon(int) {} // the page carries its own icon
