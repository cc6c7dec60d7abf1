// test_p_weapon.cpp -- the ball against blocks (its 4 x 4 window and its order) and against the boss and its weapons.
#include "field_fixture.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/p_weapon.h"
#include "play/blast.h"
#include "frame/run_vars.h"
#include "frame/settings.h"

namespace {

// Fills the given cells (column, row) with blocks of one kind; the rest stays empty.
void blocks_at(std::initializer_list<std::pair<int, int>> cells, int kind)
{
    // The map lists cells in row-major order, column i % BLOCK_COLS and row i / BLOCK_COLS, one
    // comma-terminated number per cell; 255 marks an empty cell and the kind is written as its
    // decimal number.
    std::string map;
    for (int i = 0; i < BLOCK_COUNT; i++) {
        bool here = false;
        // Every listed pair is checked against each cell, so a pair given twice still fills its
        // cell only once.
        for (auto [c, r] : cells) here = here || (c == i % BLOCK_COLS && r == i / BLOCK_COLS);
        map += here ? std::to_string(kind) + "," : "255,";
    }
    parse_stage_map(map.data(), map.size());
    update_blocks(); // a frame has passed: the blocks' old positions are their positions
}

// The blocks array is column-major (c * BLOCK_ROWS + r), while the map above is row-major, so the
// tests reach blocks only through this helper; cell(5, 5) is blocks[5 * BLOCK_ROWS + 5].
Actor& cell(int c, int r) { return blocks[c * BLOCK_ROWS + r]; }

// A ball that was at (old_x, old_y) and moved by (vx, vy) this frame.
Actor ball_moving(int32_t old_x, int32_t old_y, int32_t vx, int32_t vy)
{
    // The 6 x 6 box stands at the new position, and old_x/old_y keep the previous one, so the hit
    // code sees the path the ball took in this frame.
    Actor b = box_at(old_x + vx, old_y + vy, 6, 6);
    b.old_x = old_x;
    b.old_y = old_y;
    b.vx = vx;
    b.vy = vy;
    return b;
}

// Block assets and sounds are loaded after the base setup and released before the base teardown,
// the reverse order.
struct BallOnBlocks : FieldTest {
    void SetUp() override
    {
        FieldTest::SetUp();
        load_assets(BLOCK_ASSETS, ASSETS_SOUNDS);
    }
    void TearDown() override
    {
        release_assets(BLOCK_ASSETS);
        FieldTest::TearDown();
    }
};

TEST_F(BallOnBlocks, RisingBetweenTwoBlocksHitsOnlyTheFirstInWindowOrder)
{
    // blocks in columns 4 and 5 of row 11, centres 24576 and 28672; the ball rises between them
    struct Case { int vx; int first; } cases[] = {{0, 5}, {-1, 5}, {1, 4}};
    // The blocks are laid out again in each case, so the hp values checked below start fresh every
    // time.
    for (const Case& c : cases) {
        blocks_at({{4, 11}, {5, 11}}, 1);
        // The ball ends at x 26624, which is 2048 from both centres; its y goes from 30720 + 1836
        // to 30720 + 1236, where it touches both blocks, and is then pushed back to 30720 + 1536.
        Actor ball = ball_moving(26624 - c.vx, 30720 + 1836, c.vx, -600);
        p_weapon_hit_blocks(ball);
        // The block that is not hit keeps hp 2, so a kind-1 block starts at 2 and a single hit
        // brings it to 1; the sign of vx alone decides which of the two is reached first.
        int other = c.first == 5 ? 4 : 5;
        EXPECT_EQ(cell(c.first, 11).hp, 1) << "vx " << c.vx;
        EXPECT_EQ(cell(other, 11).hp, 2) << "vx " << c.vx;
        EXPECT_EQ(ball.y, 30720 + 1536); // 6 px under the row: out of both
        EXPECT_EQ(ball.vy, 600);
        EXPECT_EQ(ball.vx, c.vx);
    }
    EXPECT_EQ(times_played("b_damage.wav"), 3);
}

// The combined half-sizes are 2304 across and 1536 up and down; e.g. from the left the ball goes
// from -2404 to -2102 of the centre, is set back to -2304 with vx reversed, while y moves freely
// by 27.
TEST_F(BallOnBlocks, SideAndUndersideBounces)
{
    // the block in column 5, row 5 is centred at (28672, 18432)
    struct Case { const char* name; int32_t old_x, old_y, vx, vy, want_x, want_y, want_vx, want_vy; } cases[] = {
        {"from the left", 28672 - 2404, 18432, 302, 27, 28672 - 2304, 18432 + 27, -302, 27},
        {"from the right", 28672 + 2310, 18432, -100, -5, 28672 + 2304, 18432 - 5, 100, -5},
        {"from below", 28672 + 500, 18432 + 1600, 0, -300, 28672 + 500, 18432 + 1536, 0, 300},
        {"from above", 28672, 18432 - 1536, 10, 400, 28682, 18432 - 1536, 10, -400},
    };
    for (const Case& c : cases) {
        blocks_at({{5, 5}}, 0);
        Actor ball = ball_moving(c.old_x, c.old_y, c.vx, c.vy);
        p_weapon_hit_blocks(ball);
        EXPECT_EQ(ball.x, c.want_x) << c.name;
        EXPECT_EQ(ball.y, c.want_y) << c.name;
        EXPECT_EQ(ball.vx, c.want_vx) << c.name;
        EXPECT_EQ(ball.vy, c.want_vy) << c.name;
        // A kind-0 block starts at hp 1, so one hit leaves 0.
        EXPECT_EQ(cell(5, 5).hp, 0) << c.name;
    }
}

TEST_F(BallOnBlocks, DeepInsideTwoBlocksHitsBoth)
{
    blocks_at({{5, 5}, {5, 6}}, 2);
    // Row centres are 2048 apart (row 5 at 18432, row 11 at 30720), so 1024 below row 5 is also
    // 1024 above row 6, inside both boxes; the ball does not move, so it has no direction to be
    // pushed out.
    Actor ball = ball_moving(28672, 18432 + 1024, 0, 0); // between the two rows, inside both boxes
    p_weapon_hit_blocks(ball);
    EXPECT_EQ(cell(5, 5).hp, 2);
    EXPECT_EQ(cell(5, 6).hp, 2);
    EXPECT_EQ(ball.y, 18432 + 1024);
    // Combo 2 shows that both blocks registered a hit in the same call.
    EXPECT_EQ(combo, 2);
}

TEST_F(BallOnBlocks, GuardBouncesWithoutScoring)
{
    // Kind 4 reflects the ball like any block, but hp, score and the sound show that it takes no
    // damage.
    blocks_at({{5, 5}}, 4);
    Actor ball = ball_moving(28672, 18432 + 1600, 0, -300);
    p_weapon_hit_blocks(ball);
    EXPECT_EQ(ball.vy, 300);
    EXPECT_EQ(cell(5, 5).hp, 5);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(times_played("b_guard.wav"), 1);
}

TEST_F(BallOnBlocks, FallingBlocksAndCellsOutsideTheGridAreNotHit)
{
    blocks_at({{5, 5}}, 0);
    // A block in the ACTOR_FINISHED state is skipped, so the ball keeps rising and the block keeps
    // its hp.
    cell(5, 5).state = ACTOR_FINISHED;
    Actor ball = ball_moving(28672, 18432 + 1600, 0, -300);
    p_weapon_hit_blocks(ball);
    EXPECT_EQ(ball.vy, -300);
    EXPECT_EQ(cell(5, 5).hp, 1);

    // Every cell holds a kind-0 block at hp 1, so any hit at all would show up at the final loop
    // as an hp below 1.
    std::string all; // a full field
    for (int i = 0; i < BLOCK_COUNT; i++) all += "0,";
    parse_stage_map(all.data(), all.size());
    // One point lies 14 block steps below the top row at the field centre, and the others are near
    // the limits of int32_t; a vx that stays 5 means no bounce took place.
    int32_t far[][2] = {{FIELD_CENTRE_X, BLOCK_TOP_Y + 14 * BLOCK_STEP_Y}, {-2000000000, 0}, {2000000000, 2000000000}, {0, -2000000000}};
    for (auto& p : far) {
        Actor b = ball_moving(p[0], p[1], 5, 5);
        p_weapon_hit_blocks(b);
        EXPECT_EQ(b.vx, 5);
    }
    for (const Actor& b : blocks) EXPECT_EQ(b.hp, 1);
}

using BallOnBoss = BossFieldTest;

TEST_F(BallOnBoss, ThirtyHitsDestroyTheBoss)
{
    for (int hit = 1; hit <= 30; hit++) {
        // The ball ends 100 inside the boss's bottom edge, at boss.y + 7680 - 100, and is pushed
        // back to that edge with vy reversed; each hit takes 2 from the starting 60.
        Actor ball = ball_moving(boss.x, boss.y + 7680 + 100, 0, -200);
        p_weapon_hit_boss_stage(ball);
        EXPECT_EQ(boss.hp, 60 - 2 * hit);
        EXPECT_EQ(boss.shake, 10);
        EXPECT_EQ(ball.y, boss.y + 7680);
        EXPECT_EQ(ball.vy, 200);
        EXPECT_EQ(combo, hit);
    }
    // The score per hit rises with the combo in steps: 1 hit scores 10, the next 3 score 20, 5
    // score 30, 10 score 40 and the last 11 score 60, for 1280 in all.
    EXPECT_EQ(score, 10 + 3 * 20 + 5 * 30 + 10 * 40 + 11 * 60);
    // At hp 0 the boss is still active; only the next update_boss, which returns true, finishes
    // it.
    EXPECT_EQ(boss.state, ACTOR_ACTIVE);
    EXPECT_TRUE(update_boss());
    EXPECT_EQ(boss.state, ACTOR_FINISHED);
    EXPECT_EQ(times_played("e_damage.wav"), 30);
}

// With the aid a hit takes twice as much: fifteen hits, each scored and sounded as before.
TEST_F(BallOnBoss, WithTheStrongBallAidFifteenHitsDestroyTheBoss)
{
    // assist_strong_ball is set back at the end so that it does not carry into other tests.
    assist_strong_ball = 1;
    for (int hit = 1; hit <= 15; hit++) {
        Actor ball = ball_moving(boss.x, boss.y + 7680 + 100, 0, -200);
        p_weapon_hit_boss_stage(ball);
        EXPECT_EQ(boss.hp, 60 - 4 * hit);
        EXPECT_EQ(ball.vy, 200);
        EXPECT_EQ(combo, hit);
    }
    EXPECT_TRUE(update_boss());
    EXPECT_EQ(times_played("e_damage.wav"), 15);
    assist_strong_ball = 0;
}

TEST_F(BallOnBoss, ShotsOfWeaponBAreDestroyedThoseOfCReflectTheBall)
{
    weapon_b[3] = box_at(20000, 40000, 6, 12);
    weapon_c[9] = box_at(20000, 30000, 12, 12);
    weapon_a[0] = box_at(20000, 42000, 2, 2); // where the ball ends up

    // The ball goes from 42400 to 42000, through the shot at 40000; the shot is freed and the ball
    // keeps its course, even where it now overlaps weapon_a[0].
    Actor ball = ball_moving(20000, 40000 + 2400, 0, -400);
    p_weapon_hit_boss_stage(ball);
    EXPECT_EQ(weapon_b[3].state, ACTOR_FREE);
    EXPECT_EQ(weapon_a[0].state, ACTOR_ACTIVE); // the ball passes through weapon a
    EXPECT_EQ(ball.vy, -400);
    EXPECT_EQ(ball.y, 40000 + 2000);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(times_played("b_dead.wav"), 1);

    // Against the weapon_c shot the ball is pushed back to 30000 + 2304 and reflected; the score
    // rises by 20 to 30, and eight blasts are active after the two hits together.
    ball = ball_moving(20000, 30000 + 2400, 0, -400);
    p_weapon_hit_boss_stage(ball);
    EXPECT_EQ(weapon_c[9].state, ACTOR_FREE);
    EXPECT_EQ(ball.vy, 400);
    EXPECT_EQ(ball.y, 30000 + 2304);
    EXPECT_EQ(score, 30);
    EXPECT_EQ(times_played("b_damage.wav"), 1);
    int blasts = 0;
    for (const Actor& b : blast_pool) blasts += b.state == ACTOR_ACTIVE;
    EXPECT_EQ(blasts, 8);
}

TEST_F(BallOnBoss, WeaponDReflectsWithoutHarmOrScore)
{
    // With old equal to new, weapon_d has not moved in this frame.
    weapon_d.x = weapon_d.old_x = FIELD_CENTRE_X + 36864;
    weapon_d.y = weapon_d.old_y = 12288;
    // The ball ends at weapon_d.x - 4152, inside the reach of 4352, and is set back to that edge
    // with vx reversed.
    Actor ball = ball_moving(weapon_d.x - 4352 - 100, weapon_d.y, 300, 0);
    p_weapon_hit_boss_stage(ball);
    EXPECT_EQ(ball.x, weapon_d.x - 4352);
    EXPECT_EQ(ball.vx, -300);
    EXPECT_EQ(weapon_d.hp, 9999);
    EXPECT_EQ(weapon_d.state, ACTOR_ACTIVE);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(times_played("m_hit.wav"), 1);
}

} // namespace
