// vid_draw.cpp -- software drawing into the 320 x 240 RGB565 frame buffer: blend, clip, boxes, lines.
#include "platform/vid_local.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Each buffer holds one RGB565 pixel per entry, row after row, PF_SCREEN_W pixels to a row.
uint16_t vid_draw_buf[PF_SCREEN_W * PF_SCREEN_H];
uint16_t vid_shown_buf[PF_SCREEN_W * PF_SCREEN_H];
int vid_blend_mode = PF_BLEND_NONE;
int vid_blend_alpha = 255;
// The clip is the half-open box [x1, x2) x [y1, y2). pf_set_clip keeps it on screen with x1 <= x2
// and y1 <= y2.
int vid_clip_x1 = 0, vid_clip_y1 = 0, vid_clip_x2 = PF_SCREEN_W, vid_clip_y2 = PF_SCREEN_H;

void vid_reset_draw_state()
{
    vid_blend_mode = PF_BLEND_NONE;
    vid_blend_alpha = 255;
    vid_clip_x1 = vid_clip_y1 = 0;
    vid_clip_x2 = PF_SCREEN_W;
    vid_clip_y2 = PF_SCREEN_H;
    std::memset(vid_draw_buf, 0, sizeof vid_draw_buf);
    std::memset(vid_shown_buf, 0, sizeof vid_shown_buf);
}

unsigned pf_color(int r, int g, int b)
{
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    // Each channel keeps its top 5, 6 or 5 bits. For (255, 128, 0) that gives 31 << 11 | 32 << 5 =
    // 0xFC00.
    return unsigned(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Alpha 255 draws exactly like no blending, alpha 0 draws nothing.
void pf_set_blend(int mode, int param)
{
    // Any other mode becomes no blending, and alpha returns to 255 so the drawing routines take
    // their plain-copy path.
    vid_blend_mode = mode == PF_BLEND_ALPHA ? PF_BLEND_ALPHA : PF_BLEND_NONE;
    vid_blend_alpha = vid_blend_mode == PF_BLEND_ALPHA ? std::clamp(param, 0, 255) : 255;
}

void pf_set_filter_nearest() {}
void pf_set_draw_screen_back() {}

void pf_set_clip(int x1, int y1, int x2, int y2)
{
    vid_clip_x1 = std::clamp(x1, 0, int(PF_SCREEN_W));
    vid_clip_y1 = std::clamp(y1, 0, int(PF_SCREEN_H));
    // The far edge is clamped no lower than the near one, so a reversed box becomes an empty clip
    // rather than an inverted one.
    vid_clip_x2 = std::clamp(x2, vid_clip_x1, int(PF_SCREEN_W));
    vid_clip_y2 = std::clamp(y2, vid_clip_y1, int(PF_SCREEN_H));
}

void pf_clear_draw_screen()
{
    std::memset(vid_draw_buf, 0, sizeof vid_draw_buf);
    vid_lettering_forget();
}
const uint16_t* pf_drawn_pixels() { return vid_draw_buf; }
const uint16_t* pf_shown_pixels() { return vid_shown_buf; }

void vid_fill_span(uint16_t* d, int n, uint16_t c)
{
    if (vid_blend_alpha == 255) {
        std::fill(d, d + n, c);
        return;
    }
    // Each pixel is blended with what is already in the buffer, so drawing the same pixel twice
    // darkens or tints it twice.
    for (int i = 0; i < n; i++) d[i] = vid_blend(d[i], c, vid_blend_alpha);
}

// Fills [x1, x2) x [y1, y2) after clipping; the corners may come in any order.
static void fill_rect(long long x1, long long y1, long long x2, long long y2, uint16_t c)
{
    if (vid_blend_alpha == 0) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Corners arrive as long long so that a thick plot's x - h + thickness cannot overflow. They
    // are clamped to the clip before being narrowed to int.
    int cx1 = int(std::max<long long>(x1, vid_clip_x1)), cx2 = int(std::min<long long>(x2, vid_clip_x2));
    int cy1 = int(std::max<long long>(y1, vid_clip_y1)), cy2 = int(std::min<long long>(y2, vid_clip_y2));
    if (cx1 >= cx2 || cy1 >= cy2) return;
    for (int y = cy1; y < cy2; y++) vid_fill_span(vid_draw_buf + y * PF_SCREEN_W + cx1, cx2 - cx1, c);
}

void pf_draw_box(int x1, int y1, int x2, int y2, unsigned color, bool filled)
{
    uint16_t c = uint16_t(color);
    if (filled) {
        fill_rect(x1, y1, x2, y2, c);
        return;
    }
    long long l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    // A box with no width or no height draws nothing, just as the filled box does.
    if (l == r || t == b) return;
    // Each pixel of the outline is filled once, which matters when blending. The bottom row is
    // skipped for a one-row box, and the sides leave out the top and bottom rows. For corners (0,
    // 0) and (4, 3) the sides cover only y = 1.
    fill_rect(l, t, r, t + 1, c);                   // top
    if (b - t > 1) fill_rect(l, b - 1, r, b, c);    // bottom
    fill_rect(l, t + 1, l + 1, b - 1, c);           // left
    if (r - l > 1) fill_rect(r - 1, t + 1, r, b - 1, c); // right
}

static void plot(int x, int y, int thickness, uint16_t c)
{
    if (thickness <= 1) {
        if (x >= vid_clip_x1 && x < vid_clip_x2 && y >= vid_clip_y1 && y < vid_clip_y2) {
            uint16_t* d = vid_draw_buf + y * PF_SCREEN_W + x;
            *d = vid_blend_alpha == 255 ? c : vid_blend(*d, c, vid_blend_alpha);
        }
        return;
    }
    // A thick point is a square of side thickness. For thickness 4, h = 1, so it covers x - 1 to x
    // + 2.
    int h = (thickness - 1) / 2;
    fill_rect((long long)x - h, (long long)y - h, (long long)x - h + thickness, (long long)y - h + thickness, c);
}

// Cuts the segment down to the box [lo, hi] on both axes (Liang-Barsky); false if nothing is left.
static bool clip_segment(double& x1, double& y1, double& x2, double& y2, double lo_x, double lo_y, double hi_x,
                         double hi_y)
{
    double t0 = 0, t1 = 1, dx = x2 - x1, dy = y2 - y1;
    // The four entries test the left, right, top and bottom edges in turn. A p of 0 means the
    // segment runs parallel to that edge, and it lies wholly outside when q < 0.
    double p[4] = {-dx, dx, -dy, dy}, q[4] = {x1 - lo_x, hi_x - x1, y1 - lo_y, hi_y - y1};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    double ox = x1, oy = y1;
    x1 = ox + t0 * dx;
    y1 = oy + t0 * dy;
    x2 = ox + t1 * dx;
    y2 = oy + t1 * dy;
    return true;
}

// Bresenham; both end points are drawn.
void pf_draw_line(int x1, int y1, int x2, int y2, unsigned color, int thickness)
{
    if (vid_blend_alpha == 0) return;
    // An endpoint beyond 2^14 is first cut to the screen plus a 64-pixel margin, so the walk below
    // stays short. The margin keeps a thick pen's squares whole near the edges.
    const int far = 1 << 14;
    long long ax = x1, ay = y1, bx = x2, by = y2;
    if (std::max({std::llabs(ax), std::llabs(ay), std::llabs(bx), std::llabs(by)}) > far) {
        // Lines from far outside: only the part near the screen is walked.
        double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2, m = 64;
        if (!clip_segment(fx1, fy1, fx2, fy2, -m, -m, double(PF_SCREEN_W) + m, double(PF_SCREEN_H) + m)) return;
        ax = std::llround(fx1);
        ay = std::llround(fy1);
        bx = std::llround(fx2);
        by = std::llround(fy2);
    }
    // This is the all-octant form: dy is kept negative, and err holds the error of both axes at
    // once.
    long long dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
    int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    long long err = dx + dy;
    uint16_t c = uint16_t(color);
    for (;;) {
        plot(int(ax), int(ay), thickness, c);
        if (ax == bx && ay == by) break;
        long long e2 = 2 * err;
        // x and y may both step in one pass, which is how a diagonal move happens.
        if (e2 >= dy) {
            err += dy;
            ax += sx;
        }
        if (e2 <= dx) {
            err += dx;
            ay += sy;
        }
    }
}
