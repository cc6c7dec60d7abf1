// input.cpp -- mouse-button presses with a re-click guard, the shared frame-wait counter, sound effects.
#include "frame/game.h"
#include "frame/play_input.h"
#include "platform/platform.h"

ButtonState buttons[2];
static int wait_target;
static int wait_count;

void init_buttons()
{
    buttons[BUTTON_LEFT].mask = 1;
    buttons[BUTTON_LEFT].guard = BUTTON_PRESS_GUARD;
    buttons[BUTTON_RIGHT].mask = 2;
    buttons[BUTTON_RIGHT].guard = BUTTON_PRESS_GUARD;
}

// A press counts once, and only after the button was seen up on BUTTON_PRESS_GUARD checks since the last one.
bool button_pressed(int index)
{
    ButtonState& b = buttons[index];
    if ((play_buttons() & b.mask) != 0) {
        if (b.guard > 0) return false;
        b.guard = BUTTON_PRESS_GUARD;
        return true;
    }
    if (b.guard > 0) b.guard--;
    return false;
}

bool wait_frames(int n)
{
    if (n != wait_target) {
        wait_target = n;
        wait_count = 0;
        return false;
    }
    if (wait_count < n) wait_count++; // saturates: a wait kept up for ever never overflows
    return wait_count >= n;
}

void play_se(int snd)
{
    if (se_flag == 1) pf_play_sound(snd);
}

void reset_input_helpers()
{
    buttons[0] = ButtonState{};
    buttons[1] = ButtonState{};
    wait_target = 0;
    wait_count = 0;
}
