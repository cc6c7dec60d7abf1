// p_weapon.cpp -- the ball meeting things: blocks in a 4 x 4 window around it, the boss, its shots and its orbiting weapon.
#include "play/p_weapon.h"
#include "frame/settings.h"
#include "frame/sound_effects.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/blast.h"

enum { BALL_STRIKE = 2, STRONG_BALL_STRIKE = 4 }; // the boss's hit points a hit takes, and with the aid

// The window is two cells behind the ball's motion, its own cell and one ahead, fixed
// before the first test; each later cell is tested against the ball as moved by the
// bounces before it, so one frame can hit several blocks.
void p_weapon_hit_blocks(Actor& ball)
{
    int sx = ball.vx > 0 ? 1 : -1;
    int sy = ball.vy > 0 ? 1 : -1;
    int64_t col = ((int64_t)ball.x - BLOCK_LEFT_X) / BLOCK_STEP_X;
    int64_t row = ((int64_t)ball.y - BLOCK_TOP_Y) / BLOCK_STEP_Y;
    for (int i = -2; i <= 1; i++) {
        int64_t c = col + i * sx;
        if (c < 0 || c >= BLOCK_COLS)
            continue;
        for (int j = -2; j <= 1; j++) {
            int64_t r = row + j * sy;
            if (r < 0 || r >= BLOCK_ROWS)
                continue;
            Actor& block = blocks[c * BLOCK_ROWS + r];
            if (block.state == ACTOR_ACTIVE && actors_overlap(block, ball)) {
                bounce_off(block, ball);
                hit_block(block);
            }
        }
    }
}

void p_weapon_hit_boss_stage(Actor& ball)
{
    if (ball.state == ACTOR_ACTIVE && boss.state == ACTOR_ACTIVE && actors_overlap(boss, ball)) {
        bounce_off(boss, ball);
        play_se(se_e_damage);
        add_hit_score();
        boss.hp -= assist_strong_ball ? STRONG_BALL_STRIKE : BALL_STRIKE;
        create_blast_in_box(boss, 8);
        boss.shake = 10;
    }
    for (Actor& shot : weapon_b) {
        if (ball.state == ACTOR_ACTIVE && shot.state == ACTOR_ACTIVE && actors_overlap(shot, ball)) {
            create_blast_at(shot, 4);
            shot = Actor{};
            add_hit_score();
            play_se(se_boss_b_dead);
        }
    }
    for (Actor& shot : weapon_c) {
        if (ball.state == ACTOR_ACTIVE && shot.state == ACTOR_ACTIVE && actors_overlap(shot, ball)) {
            bounce_off(shot, ball);
            create_blast_at(shot, 4);
            shot = Actor{};
            add_hit_score();
            play_se(se_weapon_c_hit);
        }
    }
    if (ball.state == ACTOR_ACTIVE && weapon_d.state == ACTOR_ACTIVE && actors_overlap(weapon_d, ball)) {
        bounce_off(weapon_d, ball);
        play_se(se_m_hit);
    }
}
