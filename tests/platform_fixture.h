// platform_fixture.h -- a started headless platform in a temporary folder, and frame-buffer helpers.
#pragma once
#include "harness/harness.h"
#include "platform/platform.h"
#include <gtest/gtest.h>

struct PlatformTest : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        hl_enable(true);
        hl_reset();
        hl_set_base_dir(dir.path);
        ASSERT_EQ(pf_init(), 0);
    }
    void TearDown() override { pf_shutdown(); }

    static uint16_t px(int x, int y) { return hl_draw_buffer()[y * PF_SCREEN_W + x]; }
    static void fill(unsigned c)
    {
        pf_set_blend(PF_BLEND_NONE, 255);
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, c, true);
    }
    // Pixels of the draw buffer that are not `background`.
    static int count_not(uint16_t background)
    {
        int n = 0;
        for (int i = 0; i < PF_SCREEN_W * PF_SCREEN_H; i++) n += hl_draw_buffer()[i] != background;
        return n;
    }
    // An image file of w x h pixels written into the test folder and loaded.
    int image(const std::string& name, int w, int h, std::function<uint32_t(int, int)> pixel)
    {
        dir.write(name, bmp_bytes(w, h, pixel));
        return pf_load_image(name.c_str());
    }
};
