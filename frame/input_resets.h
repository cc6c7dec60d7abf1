// input_resets.h -- the input helpers' own resets, which reset_input_helpers (frame/module_resets.h) runs together.
#pragma once

void reset_buttons();      // no button known, no guard: init_buttons makes them ready
void reset_wait_counter(); // no wait under way, the target at 0
