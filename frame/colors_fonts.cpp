// colors_fonts.cpp -- the four shades and three fonts every scene draws with, and their making at start-up.
#include "frame/colors_fonts.h"
#include "platform/platform.h"

unsigned COLOR_BG, COLOR_MID, COLOR_TEXT, COLOR_LIGHT;
int FONT_16, FONT_16_BOLD, FONT_12; // -1 until made: reset_frame_module (frame/frame_reset.cpp)

// below 0 or past the last band, the lightest
unsigned shade(int level)
{
    const unsigned darker[] = {COLOR_BG, COLOR_MID, COLOR_TEXT};
    int band = level / SHADE_BAND;
    return band >= 0 && band < 3 ? darker[band] : COLOR_LIGHT;
}

void init_colors_fonts()
{
    COLOR_BG = pf_color(47, 45, 38);
    COLOR_MID = pf_color(121, 109, 83);
    COLOR_TEXT = pf_color(169, 152, 112);
    COLOR_LIGHT = pf_color(220, 211, 186);
    // The fonts made at the previous set-up are replaced, so free them first.
    pf_delete_font(FONT_16);
    pf_delete_font(FONT_16_BOLD);
    pf_delete_font(FONT_12);
    FONT_16 = pf_create_font("ＭＳ ゴシック", 16, 1);
    FONT_16_BOLD = pf_create_font("ＭＳ ゴシック", 16, 12);
    FONT_12 = pf_create_font("ＭＳ ゴシック", 12, 1);
}
