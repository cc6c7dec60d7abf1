// play_state.h -- the play scene's state as bytes: the field, the messages, the panel's numbers, every step, the random numbers to come.
#pragma once
#include "frame/field_frame.h"
#include "frame/run_vars.h"
#include "frame/scene_table.h"
#include "platform/headless.h"
#include "play/blast.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/hud.h"
#include "play/player.h"
#include "play/playing.h"
#include <string>
#include <vector>

// Two equal strings: nothing a frame of play may change differs.
inline std::string play_state_bytes()
{
    std::string s;
    auto add = [&](const void* p, size_t n) { s.append(static_cast<const char*>(p), n); };
    add(&player, sizeof player);
    add(&p_weapon, sizeof p_weapon);
    add(blocks, sizeof blocks);
    add(&boss, sizeof boss);
    add(weapon_a, sizeof weapon_a);
    add(weapon_b, sizeof weapon_b);
    add(weapon_c, sizeof weapon_c);
    add(&weapon_d, sizeof weapon_d);
    add(blast_pool, sizeof blast_pool);
    for (const Actor* a : {&back_panel, &shutter, &pause_sign, &count_sprite, &flash_bar_h, &flash_bar_v, &main_skin,
                           &play_skin, &boss_skin, &cry_text, &farewell_box, &stock_box, &praise_band, &praise_text})
        add(a, sizeof *a);
    add(stock_text, sizeof stock_text);
    uint32_t random_state = hl_random_state();
    add(&random_state, sizeof random_state);
    int numbers[] = {tether_state, tether_length, tether_blink, hp_blink, farewell_level, score, hiscore, combo,
                     combo_timer, weapon_d_angle, timer_a, timer_b, timer_c, boss_blast_count, boss_shake_x,
                     boss_shake_y, stage_no, st_prog_num, scene_no};
    add(numbers, sizeof numbers);
    for (int i = 0; i < step_variable_count(); i++) add(step_variable(i).step, sizeof(int));
    return s;
}
