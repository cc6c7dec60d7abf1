// player.h -- the hero and his ball on its tether: their records, pictures and sounds, their placing, frame and drawing.
#pragma once
#include "frame/asset_list.h"
#include "frame/layout.h"
#include "frame/actor.h"
#include "play/player_rules.h"
#include "play/play_field.h"
#include "play/gauges.h" // the hit-point gauge's blink, kept with the hero's records in a run's record

extern Actor player;
enum { PLAYER_START_X = HERO_START.x * SUBPIXELS_PER_PIXEL, PLAYER_START_Y = HERO_START.y * SUBPIXELS_PER_PIXEL }; // HERO_START
extern Actor p_weapon;                 // the ball; its hp is the weapon stock

// the pointer box the hero's target is kept in, subpixels; he never leaves it
enum {
    BOX_LEFT_SUB = POINTER_BOX_LEFT * SUBPIXELS_PER_PIXEL, BOX_RIGHT_SUB = POINTER_BOX_RIGHT * SUBPIXELS_PER_PIXEL,
    BOX_TOP_SUB = POINTER_BOX_TOP * SUBPIXELS_PER_PIXEL, BOX_BOTTOM_SUB = POINTER_BOX_BOTTOM * SUBPIXELS_PER_PIXEL
};
enum { TETHER_LOST = 0, TETHER_ATTACHED = 1, TETHER_BROKEN = 6 };
extern int tether_state;
extern int tether_length;              // |dx| + |dy| hero to ball, subpixels, while attached
extern int tether_blink;               // 0..7; warning colour while tether_blink / 4 is 1

// the hero's and the ball's animation cells, and their two labels (the hero's above the ball's)
enum { HERO_CELLS = 8, BALL_CELLS = 4, LABELS = 2 };

extern int player_images[HERO_CELLS];
extern int p_weapon_images[BALL_CELLS];
extern int arrow_images[LABELS];       // labels of the hero and of the ball

extern const AssetList PLAYER_ASSETS;   // the hero's, the ball's and their labels' pictures, his sounds
int hero_full_hp();    // the hit points a run starts with: 20, or 40 or 60 with the assist's aid
int ball_full_stock(); // the balls a run starts with, the one in play counted: 3, or 4 with the aid
void place_player(bool new_run);
int update_player(bool fighting_boss, bool stock_flag); // FIELD_GOES_ON, or what befell the hero or his ball
void draw_player();

void reset_player_module();            // records zeroed, no images, no sounds (tests)
