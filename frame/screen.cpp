// screen.cpp -- the screen's set-up: the 320 x 240 picture in a window magnified 1 to 3 times, or full screen.
#include "frame/fatal_error.h"
#include "frame/module_resets.h"
#include "frame/settings.h"
#include "frame/screen.h"
#include "frame/startup.h"
#include "platform/platform.h"
#include <cstdlib>

static void set_graph_mode() { pf_set_graph_mode(PF_SCREEN_W, PF_SCREEN_H, 16, 60); }

static void apply_screen_mode()
{
    if (screen_mode < 0 || screen_mode > SCREEN_MODE_FULL) fatal_error("screen_mode error", "ERROR");
    if (screen_mode < SCREEN_MODE_FULL) {
        pf_set_windowed(true);
        pf_set_window_scale(double(window_factor()));
        pf_set_pad_reach(window_factor()); // play multiplies the pointer by the window's factor
    } else {
        pf_set_windowed(false);
        pf_set_pad_reach(1);
        set_graph_mode();
    }
}

void init_screen()
{
    set_graph_mode();
    pf_set_window_title("ポロンチカ");
    pf_set_window_icon(GAME_ICON_RESOURCE);
    apply_screen_mode();
    if (pf_init() == -1) {
        shutdown_system();
        std::exit(1);
    }
    pf_set_draw_screen_back();
    pf_set_clip(0, 0, PF_SCREEN_W, PF_SCREEN_H);
}

void reinit_screen()
{
    set_graph_mode();
    apply_screen_mode();
    pf_set_draw_screen_back();
    pf_set_clip(0, 0, PF_SCREEN_W, PF_SCREEN_H);
}
