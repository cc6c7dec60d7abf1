// test_title.cpp -- the way into the title and its five entries, chosen by clicks from the program's start.
#include "harness/scene_script.h"
#include "frame/layout.h"
#include "scenes/title.h"
#include "frame/run_vars.h"
#include "frame/sine_tables.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

const auto& ENTRY = TITLE_ENTRY_CENTRE;
const int GOTO_TITLE_FRAMES = 175; // frames the go-to-title scene shows
const int FAREWELL_FRAMES = 195;   // frames drawn after the click's own, until the next scene

struct Title : ::testing::Test {
    TempDir dir;
    Mouse mouse;
    SceneFrames frames;
    void SetUp() override { write_scene_fixtures(dir); }
};

TEST_F(Title, ReachedThroughTheGoToTitleSceneWithoutSkipping)
{
    int gototitle_frames = 0, first_title_frame = 0;
    double hero_y_at_title = 0;
    run_game(dir.path, 600, [&](int frame) {
        frames.tick();
        if (scene_no == SCENE_GOTO_TITLE) gototitle_frames = frames.count[SCENE_GOTO_TITLE];
        if (scene_no == SCENE_TITLE && !first_title_frame) {
            first_title_frame = frame;
            hero_y_at_title = title_hero.y / double(SUBPIXELS_PER_PIXEL);
        }
    });
    EXPECT_EQ(frames.count[SCENE_OPENING], 260);
    // 20 still frames, then the title picture springs in from 160 px until it comes to rest
    EXPECT_EQ(gototitle_frames, GOTO_TITLE_FRAMES);
    EXPECT_EQ(hero_y_at_title, 120.0);
    EXPECT_GT(first_title_frame, 0);
}

struct EntryCase { int entry; int scene; int game_mode; bool farewell; };

TEST_F(Title, EachEntryChosenByAClickAtItsCentre)
{
    for (EntryCase c : {EntryCase{0, SCENE_SET_STAGE, MODE_NEW_GAME, true},
                        EntryCase{1, SCENE_SET_STAGE, MODE_CONTINUE, true},
                        EntryCase{2, SCENE_SET_STAGE, MODE_TRIAL, true},
                        EntryCase{3, SCENE_CONFIG, -1, false}, EntryCase{4, SCENE_QUIT, -1, false}}) {
        SCOPED_TRACE(c.entry);
        SceneFrames f;
        Mouse m;
        int click_frame = 0, left_frame = 0, mode_on_leaving = -1, farewell_frames = 0;
        int rc = run_game(dir.path, 1000, [&](int frame) {
            f.tick();
            m.tick();
            if (skip_to_title(m)) return;
            if (scene_no == SCENE_TITLE && click_frame && frame > click_frame + 1) farewell_frames++;
            if (scene_no == SCENE_TITLE && !click_frame && m.ready() && f.count[SCENE_TITLE] >= 2) {
                m.press(ENTRY[c.entry].x, ENTRY[c.entry].y);
                click_frame = frame;
            }
            if (scene_no != SCENE_TITLE && click_frame && !left_frame) {
                left_frame = frame;
                mode_on_leaving = game_mode;
                hl_set_escape(true);
            }
        });
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(scene_no, c.scene);
        if (c.game_mode >= 0) {
            EXPECT_EQ(mode_on_leaving, c.game_mode);
        }
        if (c.farewell) {
            // the hero blows up, about 40 frames of cry, then the shutter falls and the frame springs in
            EXPECT_EQ(times_played("title_start.wav"), 1);
            EXPECT_EQ(times_played("shutter.wav"), 1);
            EXPECT_EQ(farewell_frames, FAREWELL_FRAMES);
        } else if (c.scene == SCENE_CONFIG) {
            // the click's frame is still drawn; the next one releases and the config scene draws
            EXPECT_EQ(left_frame, click_frame + 2);
            EXPECT_EQ(times_played("title_start.wav"), 0);
        } else {
            EXPECT_EQ(left_frame, 0); // quit: nothing more is presented after the click's frame
            EXPECT_EQ(hl_frames_presented(), click_frame + 1);
        }
    }
}

TEST_F(Title, ClicksOutsideTheEntriesDoNothing)
{
    const int outside[][2] = {{268 - 24, 152}, {268 + 24, 152}, {268, 152 - 6}, {266, 160}, {255 + 24, 216},
                              {255, 222},      {100, 100},      {0, 0},        {319, 239}, {230, 176}};
    size_t next = 0;
    run_game(dir.path, 1500, [&](int) {
        frames.tick();
        mouse.tick();
        if (skip_to_title(mouse)) return;
        if (mouse.ready() && next < std::size(outside)) {
            mouse.press(outside[next][0], outside[next][1]);
            next++;
        }
        if (next == std::size(outside) && mouse.ready()) hl_set_escape(true);
    });
    EXPECT_EQ(next, std::size(outside));
    EXPECT_EQ(scene_no, SCENE_TITLE);
    EXPECT_EQ(frames.visits[SCENE_TITLE], 1);
    EXPECT_EQ(times_played("title_start.wav"), 0);
}

// The pointer down the columns at and just beside each entry's edges and centre highlights
// exactly the entry whose box holds it, which is also the one a click there would choose.
TEST_F(Title, HighlightFollowsTheEntryBoxesToThePixel)
{
    std::vector<int> columns;
    for (auto& e : ENTRY)
        for (int dx : {-24, -23, 0, 23, 24}) columns.push_back(e.x + dx);
    size_t column = 0;
    int y = 140, checked = 0, wrong = 0;
    bool sweeping = false;
    run_game(dir.path, 5000, [&](int) {
        mouse.tick();
        if (skip_to_title(mouse)) return;
        if (sweeping) {
            int x = columns[column];
            for (int i = 0; i < 5; i++) {
                bool inside = std::abs(x - ENTRY[i].x) <= 23 && std::abs(y - ENTRY[i].y) <= 5;
                wrong += (title_entries[i].state == ACTOR_ACTIVE) != inside;
            }
            checked++;
            if (++y == 226) {
                y = 140;
                if (++column == columns.size()) {
                    hl_set_escape(true);
                    return;
                }
            }
        }
        sweeping = true;
        mouse.move(columns[column], y);
    });
    EXPECT_EQ(checked, 25 * 86);
    EXPECT_EQ(wrong, 0);
}

TEST_F(Title, SwingAngleCarriesOverToTheNextVisit)
{
    int angle_left = -1, angle_back = -1;
    int weapon_x_back = 0, weapon_y_back = 0;
    int step = 0; // 0 in title, 1 in config, 2 back in title
    run_game(dir.path, 2000, [&](int) {
        frames.tick();
        mouse.tick();
        if (skip_to_title(mouse)) return;
        if (step == 0 && scene_no == SCENE_TITLE && mouse.ready() && frames.count[SCENE_TITLE] >= 30) {
            mouse.press(ENTRY[3].x, ENTRY[3].y);
            step = 1;
            angle_left = title_angle; // what the title shows in the frame of the click
        } else if (step == 1 && scene_no == SCENE_TITLE) {
            angle_left = title_angle;
        } else if (step == 1 && scene_no == SCENE_CONFIG && mouse.ready()) {
            mouse.press(104, 128); // cancel
            step = 2;
        } else if (step == 2 && scene_no == SCENE_TITLE) {
            angle_back = title_angle;
            weapon_x_back = title_weapon.x;
            weapon_y_back = title_weapon.y;
            hl_set_escape(true);
        }
    });
    ASSERT_EQ(step, 2);
    EXPECT_NE(angle_left, 0);
    EXPECT_EQ(angle_back, angle_left);
    EXPECT_EQ(weapon_x_back, 112 * SUBPIXELS_PER_PIXEL + int(8192 * std::sin(angle_back * DEG_TO_RAD)));
    EXPECT_EQ(weapon_y_back, 120 * SUBPIXELS_PER_PIXEL + int(8192 * std::cos(angle_back * DEG_TO_RAD)));
}

} // namespace
