// field_fixture.h -- a headless play field in a temporary folder, with fixture sounds and small helpers.
#pragma once
#include "harness/harness.h"
#include "platform/platform.h"
#include "frame/actor.h"
#include "play/boss.h"
#include "frame/buttons.h"
#include "frame/settings.h"
#include <gtest/gtest.h>
#include <string>

struct FieldTest : ::testing::Test {
    TempDir dir;

    void SetUp() override
    {
        start_headless(dir.path);
        pf_init();
        init_buttons();
        screen_mode = 0;
        for (const char* name : {"b_damage", "b_dead", "b_guard", "p_dead", "s_dead", "p_damage", "enemy_wa",
                                 "enemy_wb", "enemy_wc", "enemy_wd", "m_hit", "e_damage"})
            dir.write(std::string("sound/") + name + ".wav", wav_bytes(50));
    }
    void TearDown() override { pf_shutdown(); }
};

// An Actor with a centre and a collision box; every other field 0.
inline Actor box_at(int32_t x, int32_t y, int hit_w, int hit_h)
{
    Actor a{};
    a.state = ACTOR_ACTIVE;
    a.x = a.old_x = x;
    a.y = a.old_y = y;
    a.hit_w = hit_w;
    a.hit_h = hit_h;
    return a;
}

// RGB565 of the pixel at (x, y) of the frame being drawn.
inline uint16_t pixel_at(int x, int y) { return hl_draw_buffer()[y * PF_SCREEN_W + x]; }

// The field with the boss loaded and set up for its fight.
struct BossFieldTest : FieldTest {
    void SetUp() override
    {
        FieldTest::SetUp();
        load_assets(BOSS_ASSETS, ASSETS_SOUNDS);
        init_boss();
    }
    void TearDown() override
    {
        release_assets(BOSS_ASSETS);
        FieldTest::TearDown();
    }
};
