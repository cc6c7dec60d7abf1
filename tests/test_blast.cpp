// test_blast.cpp -- the explosion pool: starting groups, a full pool, the 16-update life.
#include "field_fixture.h"
#include "play/blast.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Fixture whose only addition is a count of the blast_pool records that are active; the rest comes
// from FieldTest.
struct Blasts : FieldTest {
    static int running()
    {
        int n = 0;
        // Counts by state alone, so records that are free or finished are not counted.
        for (const Actor& b : blast_pool) n += b.state == ACTOR_ACTIVE;
        return n;
    }
};

// A group starts on the thing that exploded and scatters, but over its whole life no blast
// drifts farther than its own size (16 px) from there.
TEST_F(Blasts, StartAtTheCentreWithSpeedsInRange)
{
    Actor a = box_at(5000, -7000, 10, 10);
    // The 10 x 10 box does not move the start point: every blast of the group begins at the box's
    // own x and y.
    create_blast_at(a, 3);
    ASSERT_EQ(running(), 3);
    for (int i = 0; i < 3; i++) {
        const Actor& b = blast_pool[i];
        EXPECT_EQ(b.x, 5000);
        EXPECT_EQ(b.y, -7000);
        EXPECT_EQ(b.w, 16);
        EXPECT_EQ(b.h, 16);
        EXPECT_EQ(b.anim, 0);
        EXPECT_EQ(b.alpha, 255);
        EXPECT_EQ(b.key, 1);
    }
    // Only the requested count is taken, so the record after the third stays free.
    EXPECT_EQ(blast_pool[3].state, ACTOR_FREE);

    clear_blasts();
    // Asking for the whole pool gives the direction check below 32 random speeds, so all four
    // signs are very likely to turn up.
    create_blast_at(a, BLAST_POOL_SIZE);
    int32_t farthest = 0;
    int directions = 0;
    // Steps the group until every record has ended, keeping the largest offset from the start on
    // either axis over the whole life.
    for (int life = 0; running() > 0; life++) {
        for (const Actor& b : blast_pool) {
            if (b.state != ACTOR_ACTIVE) continue;
            // y + 7000 is the distance from the start y of -7000.
            farthest = std::max({farthest, std::abs(b.x - 5000), std::abs(b.y + 7000)});
            // Bits 0 to 3 record a rightward, leftward, downward and upward speed, so 15 means all
            // four were seen in the first update.
            if (life == 0) directions |= (b.vx > 0) << 0 | (b.vx < 0) << 1 | (b.vy > 0) << 2 | (b.vy < 0) << 3;
        }
        move_blasts();
    }
    // 16 px in sub-pixels, the unit of x and y.
    EXPECT_LE(farthest, 16 * SUBPIXELS_PER_PIXEL);
    EXPECT_EQ(directions, 15); // some go each way on each axis
}

TEST_F(Blasts, SpeedsReachBothEnds)
{
    bool low = false, high = false;
    Actor a = box_at(0, 0, 0, 0);
    // Speeds are random, so up to 400 groups of 32 give each end of the range many chances to
    // appear; the loop stops once both have.
    for (int round = 0; round < 400 && !(low && high); round++) {
        clear_blasts();
        create_blast_at(a, 32);
        for (const Actor& b : blast_pool) {
            low = low || b.vx == -256 || b.vy == -256;
            high = high || b.vx == 256 || b.vy == 256;
        }
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST_F(Blasts, FullPoolStartsNothingAndPartialPoolStartsWhatFits)
{
    create_blast_burst(1000, 1000);
    EXPECT_EQ(running(), 32);
    Actor before[BLAST_POOL_SIZE];
    // A byte copy, so the comparison below catches a change to any field and not just the state.
    memcpy(before, blast_pool, sizeof before);
    Actor a = box_at(0, 0, 4, 4);
    create_blast_at(a, 8);
    create_blast_in_box(a, 8);
    create_blast_burst(0, 0);
    EXPECT_EQ(memcmp(before, blast_pool, sizeof before), 0);

    // Opens two free holes: a request for 8 then fills just these two and drops the rest, and
    // their x of 0 shows they started at the box.
    blast_pool[5] = Actor{};
    blast_pool[20] = Actor{};
    create_blast_at(a, 8);
    EXPECT_EQ(running(), 32);
    EXPECT_EQ(blast_pool[5].x, 0);
    EXPECT_EQ(blast_pool[20].x, 0);
}

// The ending's burst: every free record, scattered on all sides of the point, none farther
// from it than a blast's own size.
TEST_F(Blasts, BurstFillsThePoolWithin16Pixels)
{
    create_blast_burst(40000, 20000);
    EXPECT_EQ(running(), 32);
    int sides = 0;
    for (const Actor& b : blast_pool) {
        EXPECT_LE(std::abs(b.x - 40000), 16 * SUBPIXELS_PER_PIXEL);
        EXPECT_LE(std::abs(b.y - 20000), 16 * SUBPIXELS_PER_PIXEL);
        // Same four-bit scheme as the speed check, applied to positions around the burst point.
        sides |= (b.x > 40000) << 0 | (b.x < 40000) << 1 | (b.y > 20000) << 2 | (b.y < 20000) << 3;
    }
    EXPECT_EQ(sides, 15);
}

TEST_F(Blasts, InBoxUsesTheCollisionBoxAndAZeroBoxIsTheCentre)
{
    Actor a = box_at(3000, 4000, 0, 0);
    // Only the draw box is widened while hit_w and hit_h stay 0, so the blasts must still start
    // exactly at the centre.
    a.w = a.h = 64; // the draw box does not count
    create_blast_in_box(a, 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(blast_pool[i].x, 3000);
        EXPECT_EQ(blast_pool[i].y, 4000);
    }
    clear_blasts();
    // A 54 x 10 px collision box, so starts may lie up to 27 px from the centre across and 5 px
    // down or up.
    a.hit_w = 54;
    a.hit_h = 10;
    create_blast_in_box(a, 32);
    for (const Actor& b : blast_pool) {
        EXPECT_GE(b.x, 3000 - 27 * SUBPIXELS_PER_PIXEL);
        EXPECT_LE(b.x, 3000 + 27 * SUBPIXELS_PER_PIXEL);
        EXPECT_GE(b.y, 4000 - 5 * SUBPIXELS_PER_PIXEL);
        EXPECT_LE(b.y, 4000 + 5 * SUBPIXELS_PER_PIXEL);
    }
}

TEST_F(Blasts, LiveForSixteenUpdates)
{
    Actor a = box_at(0, 0, 0, 0);
    // One blast from a zero box at the origin, so after i updates its position is simply i times
    // its speed.
    create_blast_at(a, 1);
    int32_t vx = blast_pool[0].vx, vy = blast_pool[0].vy;
    for (int i = 1; i <= 15; i++) {
        move_blasts();
        ASSERT_EQ(blast_pool[0].state, ACTOR_ACTIVE) << "update " << i;
        EXPECT_EQ(blast_pool[0].anim, 16 * i);
        EXPECT_EQ(blast_pool[0].x, vx * i);
        EXPECT_EQ(blast_pool[0].y, vy * i);
    }
    // The 16th update ends the record and leaves it equal, byte for byte, to a value-initialised
    // Actor.
    move_blasts();
    Actor empty{};
    EXPECT_EQ(memcmp(&blast_pool[0], &empty, sizeof empty), 0);
}

TEST_F(Blasts, DrawsTheCellOfItsAge)
{
    const uint32_t colours[4] = {0xF80000, 0x00FC00, 0x0000F8, 0xF8FCF8};
    // A 16 x 64 sheet of four stacked 16 x 16 cells, each a solid colour, so the colour drawn
    // tells which cell was used.
    dir.write("image/ef_blast.bmp", bmp_bytes(16, 64, [&](int, int y) { return colours[y / 16]; }));
    load_assets(BLAST_ASSETS);
    Actor a = box_at(100 * SUBPIXELS_PER_PIXEL, 100 * SUBPIXELS_PER_PIXEL, 0, 0);
    create_blast_at(a, 1);
    // Zero speed keeps the blast over the same pixels for every age.
    blast_pool[0].vx = blast_pool[0].vy = 0;
    for (int age = 0; age < 16; age++) {
        pf_clear_draw_screen();
        draw_blasts();
        // Four updates per cell: ages 0 to 3 draw cell 0 and ages 12 to 15 draw cell 3.
        uint32_t c = colours[age / 4];
        // The centre is at 100 px, and 100 minus half of 16 gives 92 for the cell's top-left; 91
        // lies just outside it.
        EXPECT_EQ(pixel_at(92, 92), pf_color(c >> 16, (c >> 8) & 255, c & 255)) << "age " << age;
        EXPECT_EQ(pixel_at(91, 92), 0);
        move_blasts();
    }
    pf_clear_draw_screen();
    // After 16 updates the record is free and nothing is drawn.
    draw_blasts();
    EXPECT_EQ(pixel_at(92, 92), 0);
    release_assets(BLAST_ASSETS);
    EXPECT_EQ(blast_cells[0], -1);
}

} // namespace
