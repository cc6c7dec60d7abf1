// vid_present.cpp -- presenting the frame through the running driver, the whole-factor scaler, frame snapshots.
#include "platform/headless.h"
#include "platform/media_bytes.h"
#include "platform/vid_local.h"
#include <algorithm>
#include <cstring>

// Counts every pf_present call; the web driver hands the count to the page with each frame.
int vid_frames_presented = 0;

// The copy comes first, so the driver and snapshots read the finished frame while drawing goes on
// in vid_draw_buf; the frame's text boxes become the shown ones at the same moment.
void pf_present()
{
    std::memcpy(vid_shown_buf, vid_draw_buf, sizeof vid_shown_buf);
    vid_frames_presented++;
    vid_text_presented();
    pf_driver->show_frame();
    snd_output_frame();
}

// Each source pixel becomes an f by f block through lut, and the rows and columns outside the
// picture get border. With dst_w 1000, factor 3 and off_x 20, the picture spans 960 columns, so x0
// is 20 and x1 is 980.
void vid_scale_frame(const uint16_t* src, uint32_t* dst, int dst_w, int dst_h, int pitch_px, int factor, int off_x,
                     int off_y, const uint32_t* lut, uint32_t border)
{
    const int f = std::max(factor, 1), pic_w = PF_SCREEN_W * f, pic_h = PF_SCREEN_H * f;
    const int x0 = std::clamp(off_x, 0, dst_w), x1 = std::clamp(off_x + pic_w, x0, dst_w);
    const bool whole_rows = off_x >= 0 && off_x + pic_w <= dst_w;
    for (int row = 0; row < dst_h; row++) {
        uint32_t* d = dst + size_t(row) * size_t(pitch_px);
        int ry = row - off_y;
        if (ry < 0 || ry >= pic_h) {
            std::fill(d, d + dst_w, border);
            continue;
        }
        // The first destination row is always converted, since it has no row above to copy.
        if (ry % f != 0 && row > 0) { // the same source row as the row above
            std::memcpy(d, d - pitch_px, size_t(dst_w) * 4);
            continue;
        }
        const uint16_t* s = src + (ry / f) * PF_SCREEN_W;
        std::fill(d, d + x0, border);
        std::fill(d + x1, d + dst_w, border);
        if (whole_rows) {
            uint32_t* o = d + off_x;
            if (f == 1) {
                for (int x = 0; x < PF_SCREEN_W; x++) o[x] = lut[s[x]];
            } else if (f == 2) {
                for (int x = 0; x < PF_SCREEN_W; x++, o += 2) o[0] = o[1] = lut[s[x]];
            } else if (f == 3) {
                for (int x = 0; x < PF_SCREEN_W; x++, o += 3) o[0] = o[1] = o[2] = lut[s[x]];
            } else {
                for (int x = 0; x < PF_SCREEN_W; x++)
                    for (int k = 0; k < f; k++) *o++ = lut[s[x]];
            }
        } else {
            // A picture cut at either side maps each visible column back to its source pixel by
            // division.
            for (int x = x0; x < x1; x++) d[x] = lut[s[(x - off_x) / f]];
        }
    }
}

// Writes the last presented frame, not the one being drawn, with colours widened as the window
// shows them.
bool hl_save_frame(const std::string& path)
{
    auto shown = [](int x, int y) { return vid_565_to_rgb(vid_shown_buf[y * PF_SCREEN_W + x]); };
    return write_file_bytes(path, bmp_file_bytes(PF_SCREEN_W, PF_SCREEN_H, shown, 0)); // no resolution given
}
