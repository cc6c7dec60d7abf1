// blast.h -- the pool of short explosion sprites shared by the title, the play field and the ending.
#pragma once
#include <cstdint>
#include "frame/asset_list.h"
#include "frame/actor.h"

enum { BLAST_POOL_SIZE = 32, BLAST_CELLS = 4 };

extern Actor blast_pool[BLAST_POOL_SIZE];
extern int blast_cells[BLAST_CELLS];   // "image/ef_blast.bmp", 16 x 16 cells stacked downwards

extern const AssetList BLAST_ASSETS;
void clear_blasts();
void create_blast_at(const Actor& a, int n);
void create_blast_in_box(const Actor& a, int n);
void create_blast_burst(int32_t x, int32_t y);
void move_blasts();
void draw_blasts();

void reset_blast_module();            // empty pool, no cells (tests)
