// test_scene_first_frame.cpp -- a press already counted in a skippable scene's set-up frame does not skip it.
#include "scene_script.h"
#include "scenes/gototitle.h"
#include "scenes/opening.h"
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
