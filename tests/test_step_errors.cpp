// test_step_errors.cpp -- a scene found at a step it never reaches ends the program with its own message box.
#include "harness/harness.h"
#include "frame/scene_table.h"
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
        const char* caption;
        const char* text;
    } cases[] = {
        {SCENE_OPENING, "ERROR OPING_event()", "st_event_state error"},
        {SCENE_GOTO_TITLE, "ERROR GOTTL_progress()", "st_event_state error"},
        {SCENE_TITLE, "ERROR TITLE_progress()", "st_event_state error"},
        {SCENE_CONFIG, "ERROR", "st_event_state error"},
        {SCENE_SET_STAGE, "ERROR SETSG_progress()", "st_event_state error"},
        {SCENE_PLAY, "ERROR PLYNG_progress()", "st_prog_num error"},
        {SCENE_GAME_OVER, "ERROR", "st_event_state error"},
        {SCENE_ENDING, "ERROR", "st_event_state error"},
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
                    scene_step(c.scene) = IMPOSSIBLE;
                });
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), line);
    }
}

} // namespace
