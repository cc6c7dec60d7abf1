// sound_effects.h -- a sound effect played, when the settings have the effects on.
#pragma once

void play_se(int snd);
