// play_input.cpp -- play's one door to the pointer, buttons and focus, so that a replay can stand in for the player.
#include "frame/play_input.h"
#include "platform/platform.h"

static const ReplayInput* watched; // the replay's frame, while one is watched
static ReplayInput noted;         // what play read last

static int16_t clamp16(int v) { return int16_t(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v); }

void play_pointer(int* x, int* y)
{
    int px, py;
    if (watched) {
        px = watched->x;
        py = watched->y;
    } else {
        pf_mouse_pos(&px, &py);
        noted.x = clamp16(px);
        noted.y = clamp16(py);
    }
    if (x) *x = px;
    if (y) *y = py;
}

int play_buttons()
{
    if (watched) return watched->bits & (REPLAY_LEFT | REPLAY_RIGHT);
    int b = pf_mouse_buttons();
    noted.bits = uint8_t((noted.bits & REPLAY_UNFOCUSED) | (b & (REPLAY_LEFT | REPLAY_RIGHT)));
    return b;
}

bool play_focused()
{
    if (watched) return !(watched->bits & REPLAY_UNFOCUSED);
    bool focused = pf_has_focus();
    noted.bits = uint8_t((noted.bits & ~REPLAY_UNFOCUSED) | (focused ? 0 : REPLAY_UNFOCUSED));
    return focused;
}

void play_set_pointer(int x, int y)
{
    if (!watched) pf_set_mouse_pos(x, y);
}

void play_input_watch(const ReplayInput* frame) { watched = frame; }
bool play_input_watched() { return watched != nullptr; }
const ReplayInput& play_input_read() { return noted; }

void reset_play_input()
{
    watched = nullptr;
    noted = ReplayInput{};
}
