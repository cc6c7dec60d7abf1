// blast.cpp -- the explosion pool: 32 sprites that drift for 16 updates through four cells.
#include "scenes/blast.h"
#include "frame/game.h"
#include "platform/platform.h"

// Records are reused in place. A record counts as in use while its state is ACTOR_ACTIVE.
Actor blast_pool[BLAST_POOL_SIZE];
int blast_cells[BLAST_CELLS];

static const Asset BLAST_LINES[] = {
    sheet("image/ef_blast.bmp"),
    cell_column(blast_cells, 16, 16),
};
const AssetList BLAST_ASSETS = asset_list(BLAST_LINES);

void clear_blasts()
{
    for (Actor& b : blast_pool)
        b = Actor{};
}

// The rest of a start, after the position has been drawn.
static void start_blast(Actor& b, int32_t x, int32_t y)
{
    b = Actor{};
    b.x = x;
    b.y = y;
    // Each blast gets its own random drift. These pf_rand calls advance the game's random
    // generator as play runs.
    b.vx = pf_rand(512) - 256;
    b.vy = pf_rand(512) - 256;
    b.state = ACTOR_ACTIVE;
    b.w = 16;
    b.h = 16;
    b.alpha = 255;
    b.key = 1;
}

// Running effects are never replaced: a request beyond the free records starts fewer.
void create_blast_at(const Actor& a, int n)
{
    int32_t x = a.x, y = a.y; // a may itself live in the pool
    for (int i = 0; i < BLAST_POOL_SIZE && n > 0; i++) {
        if (blast_pool[i].state == ACTOR_ACTIVE)
            continue;
        start_blast(blast_pool[i], x, y);
        n--;
    }
}

void create_blast_in_box(const Actor& a, int n)
{
    // The spread box is the actor's hit size scaled by 256 into position units, centred on the
    // actor's position.
    int32_t x = a.x, y = a.y, bw = a.hit_w * 256, bh = a.hit_h * 256;
    for (int i = 0; i < BLAST_POOL_SIZE && n > 0; i++) {
        if (blast_pool[i].state == ACTOR_ACTIVE)
            continue;
        int32_t px = x - bw / 2 + pf_rand(bw);
        int32_t py = y - bh / 2 + pf_rand(bh);
        start_blast(blast_pool[i], px, py);
        n--;
    }
}

void create_blast_burst(int32_t x, int32_t y)
{
    // Fills every free record, with no count.
    for (int i = 0; i < BLAST_POOL_SIZE; i++) {
        if (blast_pool[i].state == ACTOR_ACTIVE)
            continue;
        int32_t px = x - 4096 + pf_rand(8192);
        int32_t py = y - 4096 + pf_rand(8192);
        start_blast(blast_pool[i], px, py);
    }
}

void move_blasts()
{
    for (Actor& b : blast_pool) {
        if (b.state != ACTOR_ACTIVE)
            continue;
        b.x += b.vx;
        b.y += b.vy;
        // anim grows by 16 each update, so a blast lives 16 updates. anim / 64 then shows each of
        // the four cells for 4 updates.
        b.anim += 16;
        if (b.anim >= 256)
            b = Actor{};
    }
}

void draw_blasts()
{
    // Draws every record that is not free.
    for (const Actor& b : blast_pool)
        if (b.state != ACTOR_FREE)
            draw_actor(b, blast_cells[b.anim / 64 % BLAST_CELLS]);
}

void reset_blast_module()
{
    clear_blasts();
    reset_assets(BLAST_ASSETS);
}

// Registers the reset during static initialisation. The value itself is never read.
static const int registered = register_module_reset(reset_blast_module);
