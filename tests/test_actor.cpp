// test_actor.cpp -- the overlap test, the bounce, drawing centred on the position, and the hit score.
#include "field_fixture.h"
#include "scenes/game_table.h"
#include <cstring>

namespace {

// Positions are in subpixels, 256 to the pixel here (6 px is 1536), and two boxes overlap only
// while each centre distance is under half their summed sizes: for 6 and 6 that is 6 px, so 1536
// touches and 1535 overlaps.
TEST(Overlap, EdgesTouchingDoNotOverlap)
{
    struct Case { int aw, bw, dx, dy; bool overlap; } cases[] = {
        {6, 6, 1536, 0, false},   // 6 px apart: edges touch
        {6, 6, 1535, 0, true},
        {6, 6, -1536, 0, false},
        {6, 6, 0, 1536, false},
        {6, 6, 0, -1535, true},
        {12, 13, 3199, 0, true},  // odd sum 25: overlap while |dx| < 12.5 px
        {12, 13, 3200, 0, false},
        {12, 13, 0, 3199, true},
        {12, 13, 0, 3200, false},
        {6, 6, 1535, 1535, true},
        {0, 0, 0, 0, true},       // two points at one place
        {0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        Actor a = box_at(1000, 2000, c.aw, c.aw);
        Actor b = box_at(1000 + c.dx, 2000 + c.dy, c.bw, c.bw);
        EXPECT_EQ(actors_overlap(a, b), c.overlap) << c.aw << "+" << c.bw << " at " << c.dx << "," << c.dy;
        // Overlap must not depend on which actor is passed first, so every case is checked both
        // ways round.
        EXPECT_EQ(actors_overlap(b, a), c.overlap) << "not symmetric";
    }
}

// A 12 x 6 block at (10000, 10000) and a 6 x 6 ball: Sw = 4608 (qw 2303), Sh = 3072 (qh 1535).
TEST(Bounce, PutsTheMoverBackOnTheSideItCameFrom)
{
    struct Case {
        const char* name;
        int old_dx, old_dy, dx, dy, vx, vy;
        int want_dx, want_dy, want_vx, want_vy;
    } cases[] = {
        {"from the left", -2400, 0, -2200, 0, 200, 5, -2304, 0, -200, 5},
        {"from the right", 2303, 100, 2000, 100, -303, 0, 2304, 100, 303, 0},
        {"from below", 10, 1600, 10, 1400, 0, -200, 10, 1536, 0, 200},
        {"from above", 0, -1535, 0, -1000, 7, 535, 0, -1536, 7, -535},
        {"corner: horizontal only", -2400, -1600, -2200, -1400, 200, 200, -2304, -1400, -200, 200},
        {"deep inside: untouched", -100, 100, -50, 50, 50, -50, -50, 50, 50, -50},
        {"inside on x only, from below", -2000, 1600, -2000, 1500, 0, -100, -2000, 1536, 0, 100},
        {"equal centres count as -1: from above", 0, -1600, 0, 0, 0, 1600, 0, -1536, 0, -1600},
        {"equal centres count as -1: from below untouched", 0, 1600, 0, 0, 0, -1600, 0, 0, 0, -1600},
    };
    // The ball's old position says which side it came from; only the axis it crossed is corrected,
    // and the matching velocity is flipped.
    for (const Case& c : cases) {
        Actor block = box_at(10000, 10000, 12, 6);
        Actor ball = box_at(10000 + c.dx, 10000 + c.dy, 6, 6);
        ball.old_x = 10000 + c.old_dx;
        ball.old_y = 10000 + c.old_dy;
        ball.vx = c.vx;
        ball.vy = c.vy;
        Actor before = block;
        // From the left: old -2400 lies beyond qw, new -2200 lies inside, so the ball is put one
        // subpixel past qw at -2304 and vx 200 becomes -200, with vy 5 kept.
        bounce_off(block, ball);
        EXPECT_EQ(ball.x - 10000, c.want_dx) << c.name;
        EXPECT_EQ(ball.y - 10000, c.want_dy) << c.name;
        EXPECT_EQ(ball.vx, c.want_vx) << c.name;
        EXPECT_EQ(ball.vy, c.want_vy) << c.name;
        // The obstacle is compared byte for byte, so any field bounce_off writes to it fails the
        // case.
        EXPECT_EQ(memcmp(&before, &block, sizeof block), 0) << c.name << ": the obstacle changed";
    }
}

TEST(HitScore, SeriesAndCap)
{
    reset_all_modules();
    // hits in frames 0, 10, 20, 30, 40 and 80, one tick per frame
    int hits[] = {0, 10, 20, 30, 40, 80};
    // The points expected for each hit: the series grows through frame 40, but the 40-frame gap
    // before frame 80 ends it, so that hit scores 10 again.
    int want[] = {10, 20, 20, 20, 30, 10};
    int h = 0;
    for (int frame = 0; frame <= 80; frame++) {
        if (frame == hits[h]) {
            int before = score;
            add_hit_score();
            EXPECT_EQ(score - before, want[h]) << "hit in frame " << frame;
            h++;
        }
        tick_combo();
    }
    // All six listed hits were reached, so none was skipped by the frame check.
    EXPECT_EQ(h, 6);

    // points by position in one frame's series
    reset_all_modules();
    int last = 0;
    for (int n = 1; n <= 25; n++) {
        add_hit_score();
        int points = score - last;
        last = score;
        // Points by the hit's place in the series: the first 10, the second to fourth 20, the
        // fifth to ninth 30, the tenth to nineteenth 40, then 60.
        int expected = n == 1 ? 10 : n < 5 ? 20 : n < 10 ? 30 : n < 20 ? 40 : 60;
        EXPECT_EQ(points, expected) << "hit " << n;
    }
    EXPECT_EQ(combo, 25);

    // a series survives 39 frames, not 40
    reset_all_modules();
    add_hit_score();
    // 39 ticks leave the series alive; the fortieth tick ends it.
    for (int i = 0; i < 39; i++) tick_combo();
    EXPECT_EQ(combo, 1);
    tick_combo();
    EXPECT_EQ(combo, 0);

    // With combo 1 the next hit is the second of its series and earns 20, so 999990 would pass
    // 999999; the score stops at that cap.
    score = 999990;
    combo = 1;
    combo_timer = 5;
    add_hit_score();
    EXPECT_EQ(score, 999999);
}

struct ActorDrawing : FieldTest {};

TEST_F(ActorDrawing, CentresWithTruncationTowardZero)
{
    dir.write("image/dot.bmp", bmp_bytes(2, 2, [](int, int) { return 0xF8FC00u; }));
    int img = pf_load_image("image/dot.bmp");
    ASSERT_NE(img, -1);
    const unsigned yellow = pf_color(0xF8, 0xFC, 0x00);
    pf_clear_draw_screen();

    Actor a{};
    // Subpixel -1 divides to pixel 0, not -1, because the division truncates toward zero.
    a.x = -1; // pixel 0, not -1
    a.y = -1;
    a.alpha = 255;
    a.key = 1;
    draw_actor(a, img);
    EXPECT_EQ(pixel_at(0, 0), yellow);
    EXPECT_EQ(pixel_at(1, 1), yellow);
    EXPECT_EQ(pixel_at(2, 2), 0);

    // 255 subpixels past 100 px still truncate to 100 px; half of 8 x 4 is taken off each axis,
    // giving the corner (96, 48).
    a.x = 100 * SUBPIXELS_PER_PIXEL + 255; // 100 px, draw box 8 x 4: corner (96, 48)
    a.y = 50 * SUBPIXELS_PER_PIXEL;
    a.w = 8;
    a.h = 4;
    draw_actor_nearest(a, img);
    EXPECT_EQ(pixel_at(96, 48), yellow);
    EXPECT_EQ(pixel_at(97, 49), yellow);
    // The unlit pixels just left of and just above the corner show the picture starts exactly
    // there.
    EXPECT_EQ(pixel_at(95, 48), 0);
    EXPECT_EQ(pixel_at(96, 47), 0);
    pf_delete_image(img);
}

TEST_F(ActorDrawing, RectangleRightAndBottomEdgesExclusive)
{
    const unsigned white = pf_color(255, 255, 255);
    pf_clear_draw_screen();
    Actor r{};
    r.x = 50 * SUBPIXELS_PER_PIXEL;
    r.y = 60 * SUBPIXELS_PER_PIXEL;
    r.alpha = 255;
    // A rectangle with zero width and height fills nothing around its centre.
    draw_actor_rect(r, white); // 0 x 0: no area
    for (int y = 58; y <= 62; y++)
        for (int x = 48; x <= 52; x++) EXPECT_EQ(pixel_at(x, y), 0) << x << "," << y;

    r.w = 4;
    r.h = 2;
    // A 4 x 2 box centred on (50, 60) covers x 48 to 51 and y 59 to 60.
    draw_actor_rect(r, white); // filled (48, 59) - (52, 61)
    EXPECT_EQ(pixel_at(48, 59), white);
    EXPECT_EQ(pixel_at(51, 60), white);
    // Column 52 and row 61 stay empty: the right and bottom edges are exclusive.
    EXPECT_EQ(pixel_at(52, 60), 0);
    EXPECT_EQ(pixel_at(51, 61), 0);
}

} // namespace
