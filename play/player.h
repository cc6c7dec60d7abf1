// player.h -- the hero, his ball on its tether, their gauges, and the per-frame update of the whole play field.
#pragma once
#include "play/actor.h"

extern Actor player;
enum { PLAYER_START_Y = 183 * SUBPIXELS_PER_PIXEL }; // the hero starts at (FIELD_CENTRE_X, PLAYER_START_Y)
extern Actor p_weapon;                 // the ball; its hp is the weapon stock

// the pointer box the hero's target is kept in, subpixels; he never leaves it
enum {
    BOX_LEFT_SUB = 24 * SUBPIXELS_PER_PIXEL, BOX_RIGHT_SUB = 200 * SUBPIXELS_PER_PIXEL,
    BOX_TOP_SUB = 144 * SUBPIXELS_PER_PIXEL, BOX_BOTTOM_SUB = 223 * SUBPIXELS_PER_PIXEL
};
enum { TETHER_LOST = 0, TETHER_ATTACHED = 1, TETHER_BROKEN = 6 };
extern int tether_state;
extern int tether_length;              // |dx| + |dy| hero to ball, subpixels, while attached
enum { TETHER_WARNING = 35840, TETHER_BREAKING = 46080 }; // lengths where it blinks and where it breaks
extern int tether_blink;               // 0..7; warning colour while tether_blink / 4 is 1
extern int hp_blink;                   // 0..7; hit-point gauge blink

// the hero's and the ball's animation cells, and their labels (the hero's above the ball's),
// cut wherever the hero is shown: the first count cells, or labels width px wide
enum { HERO_CELLS = 8, BALL_CELLS = 4, LABELS = 2, LABEL_WIDTH = 64 };
void cut_hero_cells(int* cells, int count);
void cut_ball_cells(int* cells, int count);
void cut_label_cells(int* cells, int width);

extern int player_images[HERO_CELLS];
extern int p_weapon_images[BALL_CELLS];
extern int arrow_images[LABELS];       // labels of the hero and of the ball

// results of update_play_field / update_player
enum {
    FIELD_GOES_ON = 0, FIELD_PLAYER_LOST = 1, FIELD_WEAPON_LOST = 2, FIELD_WEAPON_EXPIRED = 3,
    FIELD_BLOCK_CLEAR = 4, FIELD_BOSS_CLEAR = 5
};

void load_player_images();
void load_player_sounds();
void release_player();
void place_player(bool new_run);
int update_play_field(bool stock_flag);
int update_player(bool fighting_boss, bool stock_flag);
void draw_player();
void draw_player_gauges();

void reset_player_module();            // records zeroed, no images, no sounds (tests)
