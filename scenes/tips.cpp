// tips.cpp -- a few lines of advice for the stage about to start, shown under the stage intro's count-down.
#include "scenes/tips.h"

#include <string>

#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/layout.h"
#include "platform/platform.h"

enum { TIP_FIRST_Y = 164, TIP_LINE_STEP = 14, LATIN_W = 6, WIDE_W = 12, TIP_SHADOW = 1 };

const StageTip& stage_tip(int stage) { return stage_row(stage).tip; }

void show_stage_tip()
{
    const StageTip& tip = stage_tip(stage_no);
    std::string text;
    for (int i = 0; i < TIP_LINES && tip.line[i]; i++) {
        if (i) text += '\n';
        text += tip.line[i];
    }
    pf_set_tip(text.c_str());
}

void clear_stage_tip() { pf_set_tip(""); }

// Latin letters are half as wide as the others.
static int line_width(const char* utf8)
{
    int w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; p++)
        if (*p < 0x80) w += LATIN_W;
        else if (*p >= 0xC0) w += WIDE_W; // a character's first byte; the bytes that follow add nothing
    return w;
}

void draw_shutter_line(const char* utf8, int y)
{
    int x = FIELD_HOLE.x + (FIELD_HOLE.w - line_width(utf8)) / 2;
    pf_set_blend(PF_BLEND_NONE, 255);
    pf_draw_text(x + TIP_SHADOW, y + TIP_SHADOW, utf8, COLOR_BG, FONT_12);
    pf_draw_text(x, y, utf8, COLOR_LIGHT, FONT_12);
}

void draw_stage_tip()
{
    const StageTip& tip = stage_tip(stage_no);
    for (int i = 0; i < TIP_LINES && tip.line[i]; i++) draw_shutter_line(tip.line[i], TIP_FIRST_Y + i * TIP_LINE_STEP);
}
