// blocks.h -- the wall of blocks: the stage map, the 11 x 12 grid, its tiles and sounds, the fall of broken blocks.
#pragma once
#include <cstddef>
#include "frame/asset_list.h"
#include "frame/actor.h"

enum { BLOCK_COLS = 11, BLOCK_ROWS = 12, BLOCK_COUNT = BLOCK_COLS * BLOCK_ROWS, BLOCK_TILES = 30 };
enum { BLOCK_KIND_GUARD = 4, MAP_EMPTY = 255 };
// Block centres in subpixels: column 0 at BLOCK_LEFT_X, row 0 at BLOCK_TOP_Y, BLOCK_STEP_X and BLOCK_STEP_Y
// apart; a broken block falls until it is past BLOCK_FALL_END_Y.
enum {
    BLOCK_LEFT_X = 32 * SUBPIXELS_PER_PIXEL, BLOCK_TOP_Y = 32 * SUBPIXELS_PER_PIXEL,
    BLOCK_STEP_X = 16 * SUBPIXELS_PER_PIXEL, BLOCK_STEP_Y = 8 * SUBPIXELS_PER_PIXEL
};
enum { BLOCK_FALL_END_Y = 248 * SUBPIXELS_PER_PIXEL };
enum { FALLING_BLOCK_DAMAGE = 2 }; // hit points a falling block takes from the hero it lands on

// Column c, row r is blocks[c * BLOCK_ROWS + r]; every walk visits them in storage order.
extern Actor blocks[BLOCK_COUNT];
extern int block_tiles[BLOCK_TILES];   // tile 6 * kind + hit points left; -1 while not loaded

void load_stage_map();                 // "stage/No%02d.csv" for stage_no; a missing map is fatal
void parse_stage_map(const char* text, size_t len); // empties the grid, then fills it from map text
Actor standing_block(int cell, int kind); // a whole standing block of kind 0..4 for that cell
extern const AssetList BLOCK_ASSETS;   // the tiles and the blocks' sounds
void draw_blocks();
bool update_blocks();                  // true when no breakable block is left
void hit_block(Actor& block);
void blocks_hit_player(Actor& player);

void reset_blocks_module();            // empty grid, no tiles, no sounds (tests)
