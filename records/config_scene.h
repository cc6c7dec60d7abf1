// config_scene.h -- the settings screen: five settings stepped by clicks, apply or cancel.
#pragma once
#include "frame/steps.h"
#include "frame/actor.h"

// the assist's entries (speed, hit points, spare ball, the Moon, the button, the ball's strike) sit
// below apply and cancel
enum {
    CONFIG_ENTRIES = 13, CONFIG_APPLY = 5, CONFIG_CANCEL = 6,
    CONFIG_GAME_SPEED = 7, CONFIG_MORE_HP = 8, CONFIG_SPARE = 9, CONFIG_SOFT_MOON = 10, CONFIG_GENTLE_DAMP = 11,
    CONFIG_STRONG_BALL = 12
};
extern Actor config_entries[CONFIG_ENTRIES]; // kind holds a setting's current value

bool SETCF_progress(); // true in the frame in which the scene is left
void SETCF_draw();
const char* SETCF_label(int entry); // the text an entry shows for its current value

void reset_config_scene_module(); // step 0, objects cleared, no pictures or sounds (tests)
extern const StepList CONFIG_STEPS; // the scene's step first
