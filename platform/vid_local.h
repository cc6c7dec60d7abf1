// vid_local.h -- the drawing state that the image, text and present files share.
#pragma once
#include "platform/pf_local.h"
#include <vector>

extern int vid_blend_mode;
extern int vid_blend_alpha; // 255 when not blending
extern int vid_clip_x1, vid_clip_y1, vid_clip_x2, vid_clip_y2;

// Per channel: dst + (src - dst) * a / 255, the division truncating toward zero.
inline uint16_t vid_blend(uint16_t d, uint16_t s, int a)
{
    int dr = d >> 11, dg = (d >> 5) & 63, db = d & 31;
    int r = dr + ((s >> 11) - dr) * a / 255;
    int g = dg + (((s >> 5) & 63) - dg) * a / 255;
    int b = db + ((s & 31) - db) * a / 255;
    return uint16_t(r << 11 | g << 5 | b);
}

void vid_fill_span(uint16_t* d, int n, uint16_t c); // in the current blend mode
void vid_blit(int x, int y, const uint16_t* px, int w, int h, bool key); // clipped, current blend

// A font's face as the driver opens it: a glyph comes back as a 1-bit picture whose top row is
// the line's top and whose left column is the pen position.
struct Glyph {
    int w, h, advance;
    std::vector<uint8_t> ink; // w x h, 1 where the glyph is drawn
};
struct VidFace;
VidFace* vid_open_face(const char* face_utf8, int size, bool bold); // nullptr when none can be had
void vid_close_face(VidFace* face);
int  vid_face_line_height(VidFace* face);
void vid_face_glyph(VidFace* face, uint32_t ch, Glyph& g); // g is zero-sized when ch has no picture
