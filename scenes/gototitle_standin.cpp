// gototitle_standin.cpp -- stand-in for a scene not yet built: shows its name and stays.
#include "frame/game.h"
#include "platform/platform.h"

bool GOTTL_frame()
{
    pf_set_blend(PF_BLEND_NONE, 255);
    pf_draw_text(8, 8, "GO-TO-TITLE", COLOR_LIGHT, FONT_16);
    return true;
}
