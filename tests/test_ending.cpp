// test_ending.cpp -- the ending's time line, its staff roll, and the won game's score recorded.
#include "harness/scene_script.h"
#include "scenes/ending.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include <gtest/gtest.h>
#include <map>

namespace {

struct Seen {
    int level; int history, roll, peace; int roll_y;
    int change, end; bool cursor;
    unsigned planet_pixel, hero_pixel, peace_pixel;
};

// Enters the ending right after start-up; seen[k] is what the ending's k-th frame showed.
std::map<int, Seen> watch_ending(const TempDir& dir, int frames, int start_score)
{
    std::map<int, Seen> seen;
    run_game(dir.path, frames + 1, [&](int frame) {
        if (frame == 1) {
            scene_no = SCENE_ENDING;
            score = start_score;
            pf_show_cursor(false);
            return;
        }
        seen[frame - 1] = {history_text.anim, history_text.state, staff_roll.state, peace.state, staff_roll.y,
                           times_played("ending_change.wav"), times_played("end.wav"), hl_cursor_shown(),
                           pixel_at(60, 50), pixel_at(110, 100), pixel_at(60, 110)};
    });
    return seen;
}

TEST(Ending, TimeLineAndHighScore)
{
    TempDir dir;
    write_scene_fixtures(dir);
    dir.write("hiscore.dat", "1000");
    auto seen = watch_ending(dir, 2810, 4321);
    EXPECT_EQ(dir.read("hiscore.dat"), "4321"); // a won game counts too
    EXPECT_EQ(hiscore, 4321);

    // the line fades in over frames 2..161 and out over 162..321
    EXPECT_EQ(seen[1].history, 1);
    EXPECT_EQ(seen[1].level, 0);
    EXPECT_EQ(seen[2].level, 1);
    EXPECT_EQ(seen[161].level, 159);
    EXPECT_EQ(seen[162].level, 158);
    EXPECT_EQ(seen[320].history, 1);
    EXPECT_EQ(seen[321].history, 6);

    const unsigned bg = COLOR_BG;
    EXPECT_EQ(seen[401].planet_pixel, bg);
    EXPECT_EQ(seen[402].planet_pixel, fixture_color(PLANET_RGB));

    EXPECT_EQ(seen[642].change, 0);
    EXPECT_EQ(seen[643].change, 1);
    EXPECT_EQ(seen[642].hero_pixel, bg);
    EXPECT_EQ(seen[700].hero_pixel, fixture_color(fixture_rgb(200, 8, 8))); // once the burst has died down
    EXPECT_EQ(seen[963].planet_pixel, fixture_color(PLANET_RGB));
    EXPECT_EQ(seen[964].planet_pixel, bg);
    EXPECT_EQ(seen[964].hero_pixel, bg);

    // the staff roll climbs a quarter pixel a frame from y 240 until it is past -160
    EXPECT_EQ(seen[963].roll, 6);
    EXPECT_EQ(seen[964].roll, 1);
    EXPECT_EQ(seen[964].roll_y, 240 * SUBPIXELS_PER_PIXEL);
    EXPECT_EQ(seen[965].roll_y, 240 * SUBPIXELS_PER_PIXEL - 64);
    EXPECT_EQ(seen[2564].roll, 1);
    EXPECT_EQ(seen[2565].roll, 6);

    EXPECT_EQ(seen[2805].peace, 6);
    EXPECT_FALSE(seen[2805].cursor);
    EXPECT_EQ(seen[2805].end, 0);
    EXPECT_EQ(seen[2806].peace, 1);
    EXPECT_TRUE(seen[2806].cursor);
    EXPECT_EQ(seen[2806].end, 1);
    EXPECT_EQ(seen[2806].peace_pixel, fixture_color(PEACE_RGB));
    EXPECT_EQ(seen[2810].peace, 1); // and it stays
    EXPECT_EQ(scene_no, SCENE_ENDING);
}

TEST(Ending, WithoutSoundEffectsTheTimingHolds)
{
    TempDir dir;
    write_scene_fixtures(dir);
    dir.write("config.dat", "1,0,0,2,1");
    auto seen = watch_ending(dir, 2810, 0);
    EXPECT_EQ(seen[964].roll, 1);
    EXPECT_EQ(seen[2806].peace, 1);
    EXPECT_TRUE(hl_sounds_played().empty());
    EXPECT_EQ(dir.read("hiscore.dat"), "0");
}

} // namespace
