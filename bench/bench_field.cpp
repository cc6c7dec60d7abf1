// bench_field.cpp -- one frame of the play field: the boss stage at its busiest, and a full block stage.
#include <benchmark/benchmark.h>
#include <cstring>
#include "frame/buttons.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "play/blast.h"
#include "scenes/game_table.h"

namespace {

// Everything the field update changes, so a scene can be put back every few frames.
struct FieldSnapshot {
    Actor player, ball, boss, weapon_d, a[SHOT_SLOTS], b[SHOT_SLOTS], c[SHOT_SLOTS], blocks[BLOCK_COUNT];
    int tether_state, angle;

    void take()
    {
        player = ::player;
        ball = p_weapon;
        boss = ::boss;
        weapon_d = ::weapon_d;
        memcpy(a, weapon_a, sizeof a);
        memcpy(b, weapon_b, sizeof b);
        memcpy(c, weapon_c, sizeof c);
        memcpy(blocks, ::blocks, sizeof blocks);
        tether_state = ::tether_state;
        angle = weapon_d_angle;
    }
    void put_back() const
    {
        ::player = player;
        p_weapon = ball;
        ::boss = boss;
        ::weapon_d = weapon_d;
        memcpy(weapon_a, a, sizeof a);
        memcpy(weapon_b, b, sizeof b);
        memcpy(weapon_c, c, sizeof c);
        memcpy(::blocks, blocks, sizeof blocks);
        ::tether_state = tether_state;
        weapon_d_angle = angle;
    }
};

void start_field()
{
    hl_enable(true);
    hl_reset();
    reset_all_modules();
    pf_init();
    init_buttons();
    screen_mode = 0;
    se_flag = 0;
    place_player(true);
    hl_set_mouse(112, 223); // low enough that weapon d's orbit passes above the hero
    hl_set_buttons(0);
}

// One frame as the play scene runs it: the field, then the explosions.
void run_frames(benchmark::State& state, const FieldSnapshot& snap)
{
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 40 == 0) {
            snap.put_back();
            create_blast_burst(112 * SUBPIXELS_PER_PIXEL, 120 * SUBPIXELS_PER_PIXEL);
        }
        benchmark::DoNotOptimize(update_play_field(false));
        move_blasts();
    }
    pf_shutdown();
}

void BM_BossStageBusiest(benchmark::State& state)
{
    start_field();
    boss_stage = true;
    init_boss();
    boss.hp = 14; // every weapon in use, weapon d orbiting
    for (int i = 0; i < SHOT_SLOTS; i++) {
        Actor s{};
        s.state = ACTOR_ACTIVE;
        s.x = (24 + 3 * i) * SUBPIXELS_PER_PIXEL;
        s.y = (60 + i) * SUBPIXELS_PER_PIXEL;
        s.vx = 40 - i;
        s.vy = 90;
        s.alpha = 255;
        s.key = 1;
        weapon_a[i] = weapon_b[i] = weapon_c[i] = s;
        weapon_a[i].hit_w = weapon_a[i].hit_h = 2;
        weapon_b[i].hit_w = 6;
        weapon_b[i].hit_h = 12;
        weapon_b[i].ay = 16;
        weapon_b[i].vy = -128;
        weapon_c[i].hit_w = weapon_c[i].hit_h = 12;
    }
    timer_a = timer_b = timer_c = 0; // every spawn finds the arrays full
    p_weapon.vx = 900;
    create_blast_burst(112 * SUBPIXELS_PER_PIXEL, 120 * SUBPIXELS_PER_PIXEL);
    FieldSnapshot snap;
    snap.take();
    run_frames(state, snap);
}
BENCHMARK(BM_BossStageBusiest)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_FullBlockStageFalling(benchmark::State& state)
{
    start_field();
    boss_stage = false;
    std::string map;
    for (int i = 0; i < BLOCK_COUNT; i++) map += std::to_string(i % 5) + ",";
    parse_stage_map(map.data(), map.size());
    for (int i = 0; i < BLOCK_COUNT; i += 3)
        if (blocks[i].kind != BLOCK_KIND_GUARD) blocks[i].hp = 0; // a third of the wall breaks and falls
    update_blocks();
    p_weapon.x = 100 * SUBPIXELS_PER_PIXEL;
    p_weapon.y = 110 * SUBPIXELS_PER_PIXEL;
    p_weapon.vx = 300;
    p_weapon.vy = -500;
    create_blast_burst(112 * SUBPIXELS_PER_PIXEL, 120 * SUBPIXELS_PER_PIXEL);
    FieldSnapshot snap;
    snap.take();
    run_frames(state, snap);
}
BENCHMARK(BM_FullBlockStageFalling)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
