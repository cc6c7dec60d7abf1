// vid_web.cpp -- the page's canvas: 320 x 240 frames magnified by a whole factor, the display mode picking the start.
#include "platform/web_local.h"
#include <emscripten.h>

EM_JS(void, page_set_mode, (int windowed, int factor), { Module.page.setMode(windowed, factor); });
EM_JS(void, page_set_title, (const char* utf8), { document.title = UTF8ToString(utf8); });
EM_JS(void, page_set_tip, (const char* utf8), { Module.page.setTip(UTF8ToString(utf8)); });
EM_JS(void, page_show_frame, (const uint32_t* rgba, int frame, int changed), { Module.page.showFrame(rgba, frame, changed); });

// The frame as the canvas takes it: bytes R, G, B, 255, each channel widened by repeating its top bits.
// It keeps the picture last shown (all clear before the first, which is therefore always new).
static uint32_t canvas_frame[PF_SCREEN_W * PF_SCREEN_H];

// Converts the frame for the canvas; false when it is the picture already there.
static bool to_canvas(const uint16_t* src)
{
    uint32_t differs = 0;
    for (int i = 0; i < PF_SCREEN_W * PF_SCREEN_H; i++) {
        uint32_t c = src[i], r = c >> 11, g = (c >> 5) & 63, b = c & 31;
        uint32_t px = 0xff000000u | ((b << 3 | b >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (r << 3 | r >> 2);
        differs |= px ^ canvas_frame[i];
        canvas_frame[i] = px;
    }
    return differs != 0;
}

void vid_web_apply_mode()
{
    if (pf_running) page_set_mode(vid_windowed, vid_window_factor());
}

void vid_web_init() { page_set_mode(vid_windowed, vid_window_factor()); }

void vid_web_show_frame()
{
    if (!pf_running) return;
    // a still picture is not handed over again: the browser then has nothing to paint or composite
    bool changed = to_canvas(vid_shown_buf);
    page_show_frame(canvas_frame, vid_frames_presented, changed);
    snd_web_feed();
}

void vid_web_apply_title() { page_set_title(vid_title.c_str()); }

void vid_web_apply_tip() { page_set_tip(vid_tip.c_str()); }

void pf_set_window_icon(int) {} // the page carries its own icon
