// test_step_errors.cpp -- a scene found at a step it never reaches ends the program with its own message box.
#include "tools/harness/harness.h"
#include "play/playing.h"
#include "records/config_scene.h"
#include "scenes/ending.h"
#include "scenes/gameover.h"
#include "scenes/gototitle.h"
#include "scenes/opening.h"
#include "scenes/setstage.h"
#include "scenes/title.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

// A pattern for the exact line among the program's error output: nothing before it on its
// line, nothing after it.
std::string whole_line_pattern(const std::string& line)
{
    std::string p = "(^|\n)";
    for (char ch : line) {
        if (std::strchr("\\^$.|?*+()[]{}", ch)) p += '\\';
        p += ch;
    }
    return p + "\n";
}

TEST(StepErrors, EachSceneAtAnImpossibleStepShowsItsCaptionAndExitsWithCode1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int IMPOSSIBLE = 99;
    struct Case {
        int scene;
        void (*set_step)(int);
        const char* caption;
        const char* text;
    } cases[] = {
        {0, OPING_set_step, "ERROR OPING_event()", "st_event_state error"},
        {1, GOTTL_set_step, "ERROR GOTTL_progress()", "st_event_state error"},
        {2, TITLE_set_step, "ERROR TITLE_progress()", "st_event_state error"},
        {3, SETCF_set_step, "ERROR", "st_event_state error"},
        {4, SETSG_set_step, "ERROR SETSG_progress()", "st_event_state error"},
        {5, [](int step) { st_prog_num = step; }, "ERROR PLYNG_progress()", "st_prog_num error"},
        {6, GMOVR_set_step, "ERROR", "st_event_state error"},
        {7, ENDNG_set_step, "ERROR", "st_event_state error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TempDir dir;
        std::string line = whole_line_pattern(std::string(c.caption) + ": " + c.text);
        EXPECT_EXIT(
            {
                // The scene is entered from the loop at a step it never reaches; it must stop there.
                run_game(dir.path, 50, [&](int frame) {
                    if (frame != 1) return;
                    scene_no = c.scene;
                    c.set_step(IMPOSSIBLE);
                });
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), line);
    }
}

} // namespace
