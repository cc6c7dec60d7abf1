// ending_standin.cpp -- stand-in for a scene not yet built: shows its name and stays.
#include "frame/game.h"
#include "platform/platform.h"

bool ENDNG_frame()
{
    pf_set_blend(PF_BLEND_NONE, 255);
    pf_draw_text(8, 8, "ENDING", COLOR_LIGHT, FONT_16);
    return true;
}
