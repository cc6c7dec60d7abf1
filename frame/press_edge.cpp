// press_edge.cpp -- the one rule of a button press, for one button with its guard and for a set of buttons.
#include "frame/press_edge.h"

enum { BUTTON_SET_BITS = 31 }; // every bit of a set that is never negative

bool press_counts(bool down, int32_t& guard, int32_t up_checks)
{
    if (down) {
        if (guard > 0) return false;
        guard = up_checks;
        return true;
    }
    if (guard > 0) guard--;
    return false;
}

int buttons_gone_down(int now, int& before)
{
    int gone_down = 0;
    for (int bit = 0; bit < BUTTON_SET_BITS; bit++) {
        int32_t was_down = before >> bit & 1;
        if (press_counts((now >> bit & 1) != 0, was_down, 1)) gone_down |= 1 << bit;
    }
    before = now;
    return gone_down;
}
