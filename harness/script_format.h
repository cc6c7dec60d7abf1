// script_format.h -- the whole-game input script: a start, then the pointer, buttons and window flags of each frame.
#pragma once
#include "harness.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A script: byte 0 picks the start (modulo SCRIPT_STARTS), then records of SCRIPT_RECORD_BYTES:
// x and y as little-endian int16 (logical pointer pixels), the button word, the flags.
// Record k is the input set at presented frame k + 1; when they run out the window is closed.
// The fuzzer plays at most SCRIPT_FRAME_CAP frames of a script (two minutes of game).
enum { SCRIPT_STARTS = 7, SCRIPT_RECORD_BYTES = 6, SCRIPT_FRAME_CAP = 6000 };
enum { SCRIPT_X_MIN = -32, SCRIPT_X_MAX = 351, SCRIPT_Y_MIN = -32, SCRIPT_Y_MAX = 271 };
enum { SCRIPT_LEFT = 1, SCRIPT_RIGHT = 2, SCRIPT_BUTTONS = SCRIPT_LEFT | SCRIPT_RIGHT };
enum { SCRIPT_ESCAPE = 1, SCRIPT_CLOSE = 2, SCRIPT_UNFOCUSED = 4 };

// What save.dat holds at each start; a fresh start (0) has no record files at all.
inline const char* script_save(int start)
{
    static const char* const saves[SCRIPT_STARTS] = {nullptr, "0", "1", "10", "20", "21", "99"};
    return saves[start % SCRIPT_STARTS];
}

struct ScriptFrame {
    int x = 0, y = 0, buttons = 0, flags = 0;
};

inline int script_frame_count(size_t size) { return size == 0 ? 0 : int((size - 1) / SCRIPT_RECORD_BYTES); }

inline ScriptFrame script_frame(const uint8_t* data, int k)
{
    const uint8_t* r = data + 1 + size_t(k) * SCRIPT_RECORD_BYTES;
    ScriptFrame f;
    f.x = int16_t(uint16_t(r[0] | r[1] << 8));
    f.y = int16_t(uint16_t(r[2] | r[3] << 8));
    f.buttons = r[4];
    f.flags = r[5];
    return f;
}

inline std::string script_bytes(int start, const std::vector<ScriptFrame>& frames)
{
    std::string s(1, char(start));
    for (const ScriptFrame& f : frames)
        s += le16(uint16_t(f.x)) + le16(uint16_t(f.y)) + char(f.buttons) + char(f.flags);
    return s;
}

