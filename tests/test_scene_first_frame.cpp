// test_scene_first_frame.cpp -- a press counted in a scene's set-up frame neither skips it nor chooses an entry.
#include "frame/layout.h"
#include "records/config_scene.h"
#include "harness/scene_script.h"
#include "scenes/gototitle.h"
#include "scenes/opening.h"
#include "scenes/title.h"
#include "frame/buttons.h"
#include "frame/startup.h"
#include <gtest/gtest.h>

namespace {

// Calls a scene's progress routine once per frame until it reports its end; the left
// button is down in the first call with the press guard already run out.
int calls_until_done(bool (*progress)(), bool press_in_first_call)
{
    if (press_in_first_call) {
        buttons[BUTTON_LEFT].guard = 0;
        hl_set_buttons(1);
    }
    for (int call = 1; call <= 1000; call++) {
        if (progress()) return call;
        hl_set_buttons(0);
    }
    return -1;
}

TEST(SceneFirstFrame, PressInTheSetUpFrameDoesNotSkip)
{
    struct Scene { const char* name; bool (*progress)(); };
    for (Scene s : {Scene{"opening", OPING_event}, Scene{"go-to-title", GOTTL_progress}}) {
        SCOPED_TRACE(s.name);
        int calls[2];
        for (bool press : {false, true}) {
            TempDir dir;
            write_scene_fixtures(dir);
            start_headless(dir.path);
            init_system(nullptr);
            calls[press] = calls_until_done(s.progress, press);
            shutdown_system();
        }
        EXPECT_GT(calls[0], 20);
        EXPECT_EQ(calls[1], calls[0]);
    }
}

} // namespace

namespace {

bool title_left() { return TITLE_progress() != TITLE_STAYS; }

// A menu scene whose first frame sees a fresh press over an entry takes no entry: the set-up
// frame does not look at the menu, and the press is spent.
TEST(SceneFirstFrame, PressInAMenuSetUpFrameChoosesNothing)
{
    struct Scene { const char* name; bool (*progress)(); int x, y; };
    for (Scene s : {Scene{"title", title_left, TITLE_ENTRY_CENTRE[0].x, TITLE_ENTRY_CENTRE[0].y},
                    Scene{"config", SETCF_progress, config_entry_centre(CONFIG_APPLY, CONFIG_APPLY).x,
                          config_entry_centre(CONFIG_APPLY, CONFIG_APPLY).y}}) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        write_scene_fixtures(dir);
        start_headless(dir.path);
        init_system(nullptr);
        hl_set_mouse(s.x, s.y); // over new game / apply
        EXPECT_EQ(calls_until_done(s.progress, true), -1);
        EXPECT_FALSE(dir.exists("config.dat"));
        shutdown_system();
    }
}

} // namespace
