// buttons.h -- the mouse buttons as the scenes read them: a press counts once, after the button was seen up.
#pragma once
#include <cstdint>

enum { BUTTON_LEFT = 0, BUTTON_RIGHT = 1 };
enum { BUTTON_PRESS_GUARD = 4 };   // checks with the button up before a press counts again
struct ButtonState { int32_t mask; int32_t guard; };
extern ButtonState buttons[2];
void init_buttons();
bool button_pressed(int index);
