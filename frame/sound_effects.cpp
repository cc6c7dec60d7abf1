// sound_effects.cpp -- a sound effect played when the player has them on.
#include "frame/settings.h"
#include "frame/sound_effects.h"
#include "platform/platform.h"

void play_se(int snd)
{
    if (se_flag == 1) pf_play_sound(snd);
}
