// test_opening.cpp -- the opening's time line from the program's start, its skip, and the high score read.
#include "harness/scene_script.h"
#include "scenes/opening.h"
#include <gtest/gtest.h>
#include <map>

namespace {

struct Seen { int scene; int cell; int y_px; int foot, splay, jump; unsigned logo_pixel; };

// Runs the program for n frames and notes what each presented frame showed.
std::map<int, Seen> watch_opening(const TempDir& dir, int n, std::function<void(int)> extra = nullptr)
{
    std::map<int, Seen> seen;
    run_game(dir.path, n, [&](int frame) {
        seen[frame] = {scene_no, op_bier.anim, op_bier.y / SUBPIXELS_PER_PIXEL, times_played("foot.wav"), times_played("splay.wav"),
                       times_played("jump.wav"), pixel_at(112, 120)};
        if (extra) extra(frame);
    });
    return seen;
}

TEST(Opening, TimeLine)
{
    TempDir dir;
    write_scene_fixtures(dir);
    auto seen = watch_opening(dir, 262);

    // op_bier falls, lands at frame 49 with the foot sound, then poses and wobbles
    EXPECT_EQ(seen[48].cell, 0);
    EXPECT_LT(seen[48].y_px, 120);
    EXPECT_EQ(seen[48].foot, 0);
    EXPECT_EQ(seen[49].cell, 1);
    EXPECT_EQ(seen[49].y_px, 120);
    EXPECT_EQ(seen[49].foot, 1);
    const int cell_changes[][2] = {{70, 2}, {91, 3}, {95, 4}, {99, 5}, {103, 6}, {119, 7}, {123, 8}, {127, 7},
                                   {131, 8}, {135, 7}, {139, 8}, {143, 7}, {147, 8}, {194, 9}};
    for (auto [frame, cell] : cell_changes) {
        EXPECT_EQ(seen[frame].cell, cell) << "frame " << frame;
        EXPECT_NE(seen[frame - 1].cell, cell) << "frame " << frame - 1;
    }
    EXPECT_EQ(seen[126].splay, 0);
    EXPECT_EQ(seen[127].splay, 1);
    EXPECT_EQ(seen[147].splay, 3); // one with each change back to 7
    EXPECT_EQ(seen[193].jump, 0);
    EXPECT_EQ(seen[194].jump, 1);

    // the logo stands at its first cell until frame 162, then steps once a frame to the last
    EXPECT_EQ(seen[161].logo_pixel, fixture_color(logo_cell_rgb(0)));
    for (int i = 1; i <= 11; i++) EXPECT_EQ(seen[161 + i].logo_pixel, fixture_color(logo_cell_rgb(i))) << i;
    EXPECT_EQ(seen[200].logo_pixel, fixture_color(logo_cell_rgb(11)));

    // op_bier leaves the screen and the scene ends at frame 261 without being drawn
    EXPECT_EQ(seen[260].scene, SCENE_OPENING);
    EXPECT_GT(seen[260].y_px, 200);
    EXPECT_EQ(seen[261].scene, SCENE_GOTO_TITLE);
}

TEST(Opening, WithoutSoundEffectsNothingPlaysAndTheTimingHolds)
{
    TempDir dir;
    write_scene_fixtures(dir);
    dir.write("config.dat", "1,0,2,2,1");
    auto seen = watch_opening(dir, 262);
    EXPECT_EQ(seen[49].cell, 1);
    EXPECT_EQ(seen[194].cell, 9);
    EXPECT_EQ(seen[261].scene, SCENE_GOTO_TITLE);
    EXPECT_TRUE(hl_sounds_played().empty());
    EXPECT_EQ(hl_live_sounds(), 0);
}

TEST(Opening, FirstCountedPressSkipsAndTheHighScoreIsStillRead)
{
    TempDir dir;
    write_scene_fixtures(dir);
    dir.write("hiscore.dat", "777");
    Mouse mouse;
    int pressed_before = 0;
    auto seen = watch_opening(dir, 8, [&](int frame) {
        mouse.tick();
        if (frame == 5) {
            pressed_before = frame;
            mouse.press(10, 10); // the first press the guard lets through after start-up
        }
    });
    EXPECT_EQ(pressed_before, 5);
    EXPECT_EQ(seen[5].scene, SCENE_OPENING);
    EXPECT_EQ(seen[6].scene, SCENE_GOTO_TITLE); // frame 6 ended the opening; the go-to-title scene drew it
    EXPECT_EQ(hiscore, 777);
    EXPECT_EQ(times_played("foot.wav"), 0); // still in the air: the skip's last fall lands nowhere
}

TEST(Opening, ButtonHeldFromTheStartNeverSkips)
{
    TempDir dir;
    write_scene_fixtures(dir);
    auto seen = watch_opening(dir, 262, [](int frame) {
        if (frame == 1) hl_set_buttons(1);
    });
    EXPECT_EQ(seen[260].scene, SCENE_OPENING);
    EXPECT_EQ(seen[261].scene, SCENE_GOTO_TITLE);
}

TEST(Opening, SkipLeavesNoPictureOrSoundBehind)
{
    TempDir dir;
    write_scene_fixtures(dir);
    int images_in_opening = 0, images_after = -1, sounds_after = -1;
    Mouse mouse;
    run_game(dir.path, 7, [&](int frame) {
        mouse.tick();
        if (frame == 2) images_in_opening = hl_live_images();
        if (frame == 5) mouse.press(10, 10);
        if (frame == 6) {
            images_after = hl_live_images();
            sounds_after = hl_live_sounds();
        }
    });
    EXPECT_EQ(images_in_opening, 2 + 12 + 10);
    // what is left is the go-to-title scene's own: skins, badge, logo cell, hero cells, blast cells
    EXPECT_EQ(images_after, 4 + 8 + 4 + 2 + 4);
    EXPECT_EQ(sounds_after, 1); // the title hero's sound
}

} // namespace
