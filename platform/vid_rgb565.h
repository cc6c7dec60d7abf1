// vid_rgb565.h -- the screen's 16-bit colours widened to 8 bits a channel, for the window, screenshots and the tools.
#pragma once
#include <cstdint>

enum Rgb565Widening {
    RGB565_REPEAT_BITS,  // the top bits repeated into the low ones, as the window and screenshots show them
    RGB565_SCALE,        // value * 255 / top, truncated, as the README's pictures were taken
};

// RGB565 -> 0x00RRGGBB; both rules give 0 and 255 at the ends and differ by at most one between.
inline uint32_t vid_565_to_rgb(uint16_t c, Rgb565Widening widening = RGB565_REPEAT_BITS)
{
    uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    if (widening == RGB565_SCALE) return (r * 255 / 31) << 16 | (g * 255 / 63) << 8 | b * 255 / 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}
