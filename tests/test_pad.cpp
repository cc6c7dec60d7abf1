// test_pad.cpp -- the gamepad's mapping: a dead zone, speed growing with the tilt, no drift, the buttons, a pulled pad.
#include "platform/in_pad.h"
#include <gtest/gtest.h>

namespace {

PadReading stick(int x, int y, int buttons = 0)
{
    PadReading r;
    r.connected = true;
    r.stick_x = x;
    r.stick_y = y;
    r.buttons = buttons;
    return r;
}

// The pointer's way over a number of steps with the stick held.
void hold(const PadReading& r, int steps, int field_per_pointer, int* x, int* y)
{
    *x = *y = 0;
    for (int i = 0; i < steps; i++) {
        PadStep s = in_pad_step(r, field_per_pointer);
        *x += s.dx;
        *y += s.dy;
    }
}

TEST(Pad, SpeedIsNothingInTheDeadZoneAndGrowsWithTheTiltToTheTop)
{
    struct Case { int x, y, vx, vy; } cases[] = {
        {0, 0, 0, 0},
        {PAD_DEAD_ZONE, 0, 0, 0},                        // the edge of the dead zone: still nothing
        {0, -PAD_DEAD_ZONE, 0, 0},
        {5000, 5000, 0, 0},                              // 7071 from the middle: a worn stick at rest
        {PAD_AXIS_MAX, 0, PAD_TOP_SPEED, 0},
        {-32768, 0, -PAD_TOP_SPEED, 0},                  // the far end of the axis reads one further
        {0, PAD_AXIS_MAX, 0, PAD_TOP_SPEED},
    };
    for (const Case& c : cases) {
        int vx, vy;
        in_pad_velocity(c.x, c.y, 0, &vx, &vy);
        EXPECT_EQ(vx, c.vx) << c.x << "," << c.y;
        EXPECT_EQ(vy, c.vy) << c.x << "," << c.y;
    }
    // from the dead zone out the speed rises ever faster: a small tilt places finely, a full one crosses
    int last = 0, last_step = 0;
    for (int t = PAD_DEAD_ZONE + 2000; t <= PAD_AXIS_MAX; t += 2000) {
        int vx, vy;
        in_pad_velocity(t, 0, 0, &vx, &vy);
        EXPECT_GT(vx, last) << t;
        EXPECT_GE(vx - last, last_step) << t;
        last_step = vx - last;
        last = vx;
    }
    // diagonal at full tilt: the same top speed, not more
    int vx, vy;
    in_pad_velocity(23170, 23170, 0, &vx, &vy);
    EXPECT_NEAR(vx * vx + vy * vy, PAD_TOP_SPEED * PAD_TOP_SPEED, PAD_TOP_SPEED * 8);
}

TEST(Pad, ThePointerMovesByTheSpeedOverTheWindowsFactorAndNeverDrifts)
{
    in_pad_reset();
    int x, y;
    hold(stick(PAD_AXIS_MAX, 0), 10, 1, &x, &y);
    EXPECT_EQ(x, 10 * PAD_TOP_SPEED / PAD_SUBPIXELS);
    EXPECT_EQ(y, 0);
    hold(stick(PAD_AXIS_MAX, 0), 10, 2, &x, &y); // a 2x window: the hero goes twice as far as the pointer
    EXPECT_EQ(x, 10 * PAD_TOP_SPEED / PAD_SUBPIXELS / 2);
    // a slight tilt moves less than a pixel a step; let go, the fraction is dropped: no creeping on
    in_pad_reset();
    PadStep s = in_pad_step(stick(PAD_DEAD_ZONE + 3000, 0), 1);
    EXPECT_EQ(s.dx, 0);
    for (int i = 0; i < 500; i++) {
        s = in_pad_step(stick(PAD_DEAD_ZONE / 2, -PAD_DEAD_ZONE / 2), 1);
        EXPECT_EQ(s.dx, 0);
        EXPECT_EQ(s.dy, 0);
    }
    // the arrows move slowly and evenly, for placing the pointer on a menu entry
    hold(stick(0, 0, PAD_LEFT | PAD_DOWN), 8, 1, &x, &y);
    EXPECT_EQ(x, -8 * PAD_DPAD_SPEED / PAD_SUBPIXELS);
    EXPECT_EQ(y, 8 * PAD_DPAD_SPEED / PAD_SUBPIXELS);
}

TEST(Pad, ButtonsAreTheGamesLeftAndRightAndAPulledPadIsNoticedOnce)
{
    in_pad_reset();
    struct Case { int buttons, word; } cases[] = {
        {0, 0}, {PAD_SOUTH, 1}, {PAD_RIGHT_SHOULDER, 1}, {PAD_RIGHT_TRIGGER, 1}, {PAD_START, 2},
        {PAD_SOUTH | PAD_START, 3}, {PAD_EAST | PAD_WEST | PAD_NORTH | PAD_LEFT_SHOULDER, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(in_pad_step(stick(0, 0, c.buttons), 1).buttons, c.word) << c.buttons;
    PadReading gone; // pulled out while the south button was held: nothing stays held
    PadStep s = in_pad_step(gone, 1);
    EXPECT_TRUE(s.pulled);
    EXPECT_EQ(s.buttons, 0);
    EXPECT_FALSE(in_pad_step(gone, 1).pulled);
    EXPECT_FALSE(in_pad_step(stick(0, 0), 1).pulled); // plugged in again
}

} // namespace
