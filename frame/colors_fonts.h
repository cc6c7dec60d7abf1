// colors_fonts.h -- the shared colours, their shade table, and the fonts every scene writes with.
#pragma once

// shared colours (shade table order) and fonts
extern unsigned COLOR_BG, COLOR_MID, COLOR_TEXT, COLOR_LIGHT;
enum { SHADE_BAND = 40 };     // colour levels per shade
unsigned shade(int level); // a colour level 0..159 picks shade level / SHADE_BAND
extern int FONT_16, FONT_16_BOLD, FONT_12;
void init_colors_fonts();
