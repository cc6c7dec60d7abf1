// button_press.cpp -- the left and right buttons' presses as the scenes read them, each with its re-click guard.
#include "frame/buttons.h"
#include "frame/input_resets.h"
#include "frame/play_input.h"
#include "frame/press_edge.h"

ButtonState buttons[2];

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
    return press_counts((play_buttons() & b.mask) != 0, b.guard, BUTTON_PRESS_GUARD);
}

void reset_buttons()
{
    buttons[0] = ButtonState{};
    buttons[1] = ButtonState{};
}
