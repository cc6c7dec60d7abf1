// press_edge.h -- the one rule of a button press: it counts on the check the button is down, once the button was up long enough.
#pragma once
#include <cstdint>

// A press counts when the button is down and its guard has run out; counting it sets the guard to
// up_checks, and each check with the button up takes one off. With up_checks 1 the guard is 1 exactly
// when the button was down at the check before: a press is then the button going down.
bool press_counts(bool down, int32_t& guard, int32_t up_checks);

// The same rule with one up check, for a set of buttons (bit n: button n): the buttons down in now
// that were up in before. before becomes now.
int buttons_gone_down(int now, int& before);
