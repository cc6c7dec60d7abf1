// web_local.h -- what the browser driver files share: the calls into the page's script (web/page_*.js, named after the drivers they serve).
#pragma once
#include "platform/pf_local.h"

void vid_web_init();                     // the canvas at the display mode's magnification
void vid_web_apply_mode();
void vid_web_apply_title();
void vid_web_apply_tip();
void vid_web_show_frame();
void snd_web_init();                     // sound starts at the player's first click or key
void snd_web_feed();                     // mixes what the page's sound queue lacks
void in_web_take_input();
int  in_web_buttons();
void in_web_pointer(int* x, int* y);
void in_web_set_pointer(int x, int y);
void in_web_apply_cursor();
bool in_web_escape_held();
bool in_web_has_focus();
PadReading in_web_read_pad();
void sys_web_breathe();                  // after a long stretch of work: hands the page back to the browser a moment
