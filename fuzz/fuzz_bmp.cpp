// fuzz_bmp.cpp -- a picture file of any content: no handle or a usable image, and nothing left behind.
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_file("image/f.bmp", data, size);
    int img = pf_load_image("image/f.bmp");
    int w = -1, h = -1;
    pf_image_size(img, &w, &h);
    if (img == -1) {
        FUZZ_CHECK(w == 0 && h == 0);
        FUZZ_CHECK(hl_live_images() == 0);
        return 0;
    }
    FUZZ_CHECK(img > 0);
    FUZZ_CHECK(w > 0 && h > 0 && (long long)w * h <= 4096LL * 4096);
    FUZZ_CHECK(hl_live_images() == 1);

    // Cut a tile the way the scenes cut sheets, partly outside the picture, and draw both.
    int tile = pf_cut_image(w / 2, h / 2, 16, 8, img);
    FUZZ_CHECK(tile > 0);
    pf_set_blend(PF_BLEND_ALPHA, 128);
    pf_draw_image(-w / 2, -h / 2, img, true);
    pf_set_blend(PF_BLEND_NONE, 255);
    pf_draw_image(PF_SCREEN_W - 8, PF_SCREEN_H - 4, tile, false);
    pf_delete_image(img);
    pf_delete_image(tile);
    FUZZ_CHECK(hl_live_images() == 0);
    return 0;
}
