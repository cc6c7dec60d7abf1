// blast.cpp -- the explosion pool: 32 sprites that drift for 16 updates through four cells.
#include "play/blast.h"
#include "platform/platform.h"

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
    b.vx = pf_rand(2 * SUBPIXELS_PER_PIXEL) - SUBPIXELS_PER_PIXEL; // up to a pixel a frame either way
    b.vy = pf_rand(2 * SUBPIXELS_PER_PIXEL) - SUBPIXELS_PER_PIXEL;
    b.state = ACTOR_ACTIVE;
    b.w = 16;
    b.h = 16;
    b.alpha = 255;
    b.key = 1;
}

// Starts up to n blasts in the free records, in pool order: each at (x, y) itself, or, when
// scattered, at a point drawn from the w x h box centred there (subpixels). Running effects are
// never replaced: a request beyond the free records starts fewer.
static void start_blasts(int32_t x, int32_t y, bool scattered, int32_t w, int32_t h, int n)
{
    for (int i = 0; i < BLAST_POOL_SIZE && n > 0; i++) {
        if (blast_pool[i].state == ACTOR_ACTIVE)
            continue;
        int32_t px = x, py = y;
        if (scattered) {
            px = x - w / 2 + pf_rand(w);
            py = y - h / 2 + pf_rand(h);
        }
        start_blast(blast_pool[i], px, py);
        n--;
    }
}

// a may itself live in the pool: its place is taken before any record changes
void create_blast_at(const Actor& a, int n) { start_blasts(a.x, a.y, false, 0, 0, n); }

void create_blast_in_box(const Actor& a, int n)
{
    start_blasts(a.x, a.y, true, a.hit_w * SUBPIXELS_PER_PIXEL, a.hit_h * SUBPIXELS_PER_PIXEL, n);
}

enum { BURST_SIDE = 32 * SUBPIXELS_PER_PIXEL }; // a burst fills every free record within this square

void create_blast_burst(int32_t x, int32_t y) { start_blasts(x, y, true, BURST_SIDE, BURST_SIDE, BLAST_POOL_SIZE); }

// a blast shows each of its cells for four frames and is gone after the last
constexpr int BLAST_LIFE = BLAST_CELLS * ANIM_PER_CELL;

void move_blasts()
{
    for (Actor& b : blast_pool) {
        if (b.state != ACTOR_ACTIVE)
            continue;
        b.x += b.vx;
        b.y += b.vy;
        b.anim += 16;
        if (b.anim >= BLAST_LIFE)
            b = Actor{};
    }
}

void draw_blasts()
{
    for (const Actor& b : blast_pool)
        if (b.state != ACTOR_FREE)
            draw_actor(b, blast_cells[b.anim / ANIM_PER_CELL % BLAST_CELLS]);
}

void reset_blast_module()
{
    clear_blasts();
    reset_assets(BLAST_ASSETS);
}

