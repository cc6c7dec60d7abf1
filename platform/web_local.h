// web_local.h -- what the browser driver files share: the calls into the page's script (web/page.js).
#pragma once
#include "platform/pf_local.h"

void vid_web_init();                     // the canvas at the display mode's magnification
void snd_web_init();                     // sound starts at the player's first click or key
void snd_web_feed();                     // mixes what the page's sound queue lacks
void in_web_apply_cursor();
void sys_web_breathe();                  // after a long stretch of work: hands the page back to the browser a moment
