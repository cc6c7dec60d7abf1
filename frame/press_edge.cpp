// press_edge.cpp -- the one rule of a button press, for one button with its guard and for a set of buttons.
#include "frame/press_edge.h"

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

// With one up check, a button's guard is just whether it was down at the check before.
int buttons_gone_down(int now, int& before)
{
    int gone_down = now & ~before;
    before = now;
    return gone_down;
}
