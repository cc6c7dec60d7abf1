// play_input.h -- the pointer, buttons and focus as play reads them: from the platform (noted for the replay), or from a replay.
#pragma once
#include <cstdint>

// What play read in one frame: the pointer in logical screen pixels, the buttons and the focus.
enum { REPLAY_LEFT = 1, REPLAY_RIGHT = 2, REPLAY_UNFOCUSED = 4, REPLAY_INPUT_BITS = 7 };
struct ReplayInput {
    int16_t x = 0, y = 0;
    uint8_t bits = 0;
    bool operator==(const ReplayInput&) const = default;
};

void play_pointer(int* x, int* y);   // the pointer in logical screen pixels
int  play_buttons();                 // bit 0 left, bit 1 right
bool play_focused();                 // the window has input focus
void play_set_pointer(int x, int y); // moves the player's pointer; not while a replay is watched

// While a replay is watched, play reads the given frame instead of the platform.
void play_input_watch(const ReplayInput* frame); // nullptr: back to the platform
bool play_input_watched();
// What play read in the present frame; what it did not read stays as it was in the frame before.
const ReplayInput& play_input_read();

void reset_play_input();
