// test_menu_boxes.cpp -- the pointer down columns at and beside the edges of every menu box: only the box
// that holds the pointer lights up (a press there takes that box and no other).
#include "records/config_scene.h"
#include "harness/scene_script.h"
#include "frame/layout.h"
#include "scenes/gameover.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Box { int x, y, half_w, half_h; const Actor* actor; };

// Runs until scene `scene` is shown, then moves the pointer one pixel a frame down each column
// from y0 to y1 and counts frames in which some box's highlight disagrees with the pointer.
int sweep(const TempDir& dir, int scene, const std::vector<Box>& boxes, const std::vector<int>& columns, int y0,
          int y1, std::function<void(Mouse&)> reach)
{
    Mouse mouse;
    size_t column = 0;
    int y = y0, wrong = 0, checked = 0;
    bool sweeping = false;
    run_game(dir.path, 20000, [&](int) {
        mouse.tick();
        if (scene_no != scene) {
            reach(mouse);
            return;
        }
        if (sweeping) {
            int x = columns[column];
            for (const Box& b : boxes) {
                bool inside = std::abs(x - b.x) <= b.half_w && std::abs(y - b.y) <= b.half_h;
                wrong += (b.actor->state == ACTOR_ACTIVE) != inside;
            }
            checked++;
            if (++y > y1) {
                y = y0;
                if (++column == columns.size()) {
                    hl_set_escape(true);
                    return;
                }
            }
        }
        sweeping = true;
        mouse.move(columns[column], y);
    });
    EXPECT_EQ(checked, int(columns.size()) * (y1 - y0 + 1));
    return wrong;
}

TEST(MenuBoxes, ConfigEntries)
{
    TempDir dir;
    write_scene_fixtures(dir);
    std::vector<Box> boxes;
    for (int i = 0; i < CONFIG_ENTRIES; i++)
        boxes.push_back({CONFIG_ENTRY_X, (i < CONFIG_APPLY ? i + 1 : i + 2) * CONFIG_ROW_STEP,
                         51, 5, &config_entries[i]});
    int wrong = sweep(dir, SCENE_CONFIG, boxes, {52, 53, 104, 155, 156}, 0, 172, [](Mouse& m) {
        if (!skip_to_title(m) && m.ready()) m.press(260, 200);
    });
    EXPECT_EQ(wrong, 0);
}

TEST(MenuBoxes, GameOverChoices)
{
    TempDir dir;
    write_scene_fixtures(dir);
    std::vector<Box> boxes = {{GAME_OVER_CONTINUE.x, GAME_OVER_CONTINUE.y, 28, 5, &continue_frame},
                              {GAME_OVER_TITLE.x, GAME_OVER_TITLE.y, 28, 5, &title_frame}};
    int wrong = sweep(dir, SCENE_GAME_OVER, boxes, {241, 242, 243, 244, 271, 298, 299, 300, 301}, 140, 180,
                      [](Mouse&) { scene_no = SCENE_GAME_OVER; });
    EXPECT_EQ(wrong, 0);
}

} // namespace
