// gauges.cpp -- the side panel's gauges: the hero's hit points (blinking when low), the tether's stretch, the spare balls.
#include "play/gauges.h"
#include "frame/colors_fonts.h"
#include "frame/layout.h"
#include "platform/platform.h"
#include "play/player.h"

int hp_blink;

enum { HP_LOW = 4 }; // of the full 20 hit points: the gauge blinks from here down

// With more hit points the gauge is as long when full, and blinks at the same share of it.
void blink_gauges()
{
    bool low = player.hp >= 1 && player.hp * PLAYER_FULL_HP <= HP_LOW * hero_full_hp();
    hp_blink = low ? (hp_blink + 1) % 8 : 0;
}

void draw_player_gauges()
{
    int full = hero_full_hp();
    pf_set_blend(PF_BLEND_NONE, 255);
    if (player.state == ACTOR_ACTIVE) {
        unsigned color = hp_blink / 4 == 1 ? COLOR_LIGHT : COLOR_BG;
        pf_draw_box(LIFE_GAUGE.x, LIFE_GAUGE.y, LIFE_GAUGE.x + 1 + player.hp * (LIFE_GAUGE.w - 1) / full,
                    LIFE_GAUGE.y + LIFE_GAUGE.h, color, true);
        if (tether_state == TETHER_ATTACHED) {
            color = tether_blink / 4 == 1 ? COLOR_LIGHT : COLOR_BG;
            pf_draw_box(ROPE_GAUGE.x, ROPE_GAUGE.y, ROPE_GAUGE.x + 1 + tether_length * (ROPE_GAUGE.w - 1) / TETHER_BREAKING,
                        ROPE_GAUGE.y + ROPE_GAUGE.h, color, true);
        }
    }
    for (int i = 0; i <= p_weapon.hp - 2; i++)
        pf_draw_image(SPARE_BALLS.x + SPARE_BALL_STEP * i, SPARE_BALLS.y, p_weapon_images[0], true);
}

void reset_gauges_module() { hp_blink = 0; }
