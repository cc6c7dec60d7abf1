// tips.cpp -- a few lines of advice for the stage about to start, shown under the stage intro's count-down.
#include "scenes/tips.h"

#include <string>

#include "frame/game.h"
#include "frame/layout.h"
#include "platform/platform.h"

// Each stage teaches what it first asks for: the pump on the first stages, the sidestep when
// pieces start to fall where the hero stands, the button when the tether is stretched, slots
// with the blocks that take several hits, the calm swing at the guards, the towers, the boss.
static const StageTip TIPS[] = {
    /*  0 */ {{"Move the mouse: the hero follows.", "Up and down makes the ball swing."}},
    /*  1 */ {{"PUMP: step up as the ball rises,", "run down as it falls.", "One swing takes about 5 seconds."}},
    /*  2 */ {{"Each pumped swing climbs higher.", "Walking sideways only aims."}},
    /*  3 */ {{"A broken block drops straight down.", "Step aside BEFORE the hit,", "while the ball is still rising."}},
    /*  4 */ {{"The ball may leave the field below:", "the red mark at the bottom edge", "shows where it is."}},
    /*  5 */ {{"Tether blinking red? Hold the", "LEFT BUTTON until the red stops."}},
    /*  6 */ {{"Send the ball up a slot between", "two blocks: it rattles from side", "to side, a quick series of hits."}},
    /*  7 */ {{"Ball swinging from side to side?", "Hold the left button a moment", "to calm it, then pump again."}},
    /*  8 */ {{"Never flick the mouse: a quick", "jerk stretches the tether to snap."}},
    /*  9 */ {{"Holding the button on every fall", "takes away the swing you pumped."}},
    /* 10 */ {{"Hit after hit scores a COMBO.", "Slots give the longest ones."}},
    /* 11 */ {{"Hatched steel never breaks.", "Calm the swing with the button,", "then send the ball through the gap."}},
    /* 12 */ {{"A wandering swing hits the pillars:", "calm it, then pump straight up."}},
    /* 13 */ {{"Stand right under the slot", "and let the swing grow straight."}},
    /* 14 */ {{"Columns hang low under the pillars:", "their pieces land almost at once.", "Step aside BEFORE the hit."}},
    /* 15 */ {{"Through the gap in the shelf:", "a calm, straight swing gets there.", "Low columns drop fast: step aside."}},
    /* 16 */ {{"Towers hang low: every piece falls", "where you stand to hit the next.", "Step aside before the hit."}},
    /* 17 */ {{"Under a roof the ball bounces hard:", "hold the button when it comes back."}},
    /* 18 */ {{"High blocks need a big swing:", "pump, and calm it when it goes red."}},
    /* 19 */ {{"Step out from under a tower", "while the ball is on its way up."}},
    /* 20 */ {{"The last wall. Next: the Earth.", "Its shots fall under it: swing", "at it from the side."}},
    /* 21 */ {{"Stand at the top, to the SIDE.", "Never under the Earth: shells fall.", "Warning call: the Moon swings low."}},
};
static const StageTip EXTRA_TIP = {{"The hardest wall there is.", "Calm every swing under the roof."}};

enum { TIP_FIRST_Y = 164, TIP_LINE_STEP = 14, LATIN_W = 6, WIDE_W = 12, TIP_SHADOW = 1 };

const StageTip& stage_tip(int stage)
{
    if (stage >= 0 && stage < int(sizeof TIPS / sizeof TIPS[0])) return TIPS[stage];
    return EXTRA_TIP;
}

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
