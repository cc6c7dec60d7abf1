// test_assist.cpp -- the assist mode: its record, the slower frames, the high score kept apart.
#include "harness/harness.h"
#include "platform/platform.h"
#include "records/assist.h"
#include "records/hiscore.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <vector>

namespace {

// What assist.dat holds once read.
struct AssistState {
    int speed, score, more_hp = 0, spare = 0, soft_moon = 0, gentle_damp = 0, strong_ball = 0;
    bool operator==(const AssistState&) const = default;
};
void PrintTo(const AssistState& a, std::ostream* os)
{
    *os << a.speed << "," << a.score << "," << a.more_hp << "," << a.spare << "," << a.soft_moon << "," << a.gentle_damp
        << "," << a.strong_ball;
}
AssistState assist_state()
{
    return {assist_speed, assist_hiscore, assist_more_hp, assist_spare, assist_soft_moon, assist_gentle_damp, assist_strong_ball};
}
void set_assist(const AssistState& a)
{
    assist_speed = a.speed;
    assist_hiscore = a.score;
    assist_more_hp = a.more_hp;
    assist_spare = a.spare;
    assist_soft_moon = a.soft_moon;
    assist_gentle_damp = a.gentle_damp;
    assist_strong_ball = a.strong_ball;
}

TEST(AssistRecord, ReadsTheSpeedAndTheScoreOrNoAid)
{
    struct Case {
        const char* file; // nullptr: no assist.dat
        AssistState read;
    } cases[] = {
        {nullptr, 0, 0},
        {"2,1234", 2, 1234},
        {"1,0\n", 1, 0},
        {"3,50", 0, 50},           // no such speed: full speed
        {"-1,50", 0, 50},
        {"2,-7", 2, 0},
        {"2,1000000", 2, 0},       // past the six digits the panel shows
        {"abc", 0, 0},
        {"", 0, 0},
        {"2", 2, 0},
        // the two aids after the score; a file of the older layout has them off
        {"2,1234,1,0", 2, 1234, 1, 0},
        {"0,0,0,1", 0, 0, 0, 1},
        {"1,5,1,1\n", 1, 5, 1, 1},
        {"0,0,1", 0, 0, 1, 0},         // cut after the first aid
        {"2,1234,7,1", 2, 1234, 0, 0}, // an aid that is not 0 or 1: both off
        {"2,1234,1,x", 2, 1234, 0, 0},
        {"2,1234,-1,1", 2, 1234, 0, 0},
        {"0,9,0,1,1", 0, 9, 0, 1, 1},
        {"0,9,1,1,2", 0, 9, 0, 0, 0},
        {"1,0,2,0,1", 1, 0, 2, 0, 1},   // three times the hit points
        {"1,0,3,0,1", 1, 0, 3, 0, 1},   // hits that cost nothing
        {"1,0,4,0,1", 1, 0, 0, 0, 0},   // no fifth step
        // the gentler button and the harder strike after the Moon
        {"0,9,0,1,1,1", 0, 9, 0, 1, 1, 1, 0},   // cut after the button
        {"2,8,3,1,0,1,1", 2, 8, 3, 1, 0, 1, 1},
        {"0,0,0,0,0,0,1", 0, 0, 0, 0, 0, 0, 1},
        {"2,8,3,1,0,2,1", 2, 8, 0, 0, 0, 0, 0}, // a damaged later aid turns every aid off
        {"2,8,1,1,0,1,x", 2, 8, 0, 0, 0, 0, 0},
        // the line is read up to its 48th character: blanks may pad it that far, what lies past it is not there
        {"2,                1234,                3,1,1,1,1", 2, 1234, 3, 1, 1, 1, 1},
        {"2,                 1234,                 3,1,1,1,1", 2, 1234, 3, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        TempDir dir;
        start_headless(dir.path);
        if (c.file) dir.write("assist.dat", c.file);
        read_assist();
        EXPECT_EQ(assist_state(), c.read);
        const AssistState& r = c.read;
        EXPECT_EQ(assist_on(), r.speed != 0 || r.more_hp || r.spare || r.soft_moon || r.gentle_damp || r.strong_ball);
        EXPECT_TRUE(hl_messages().empty());
    }
}

TEST(AssistRecord, WrittenSafelyAndReadBack)
{
    TempDir dir;
    start_headless(dir.path);
    assist_speed = 1;
    assist_hiscore = 4321;
    write_assist();
    EXPECT_EQ(dir.read("assist.dat"), "1,4321");
    assist_speed = 0;
    assist_hiscore = 0;
    read_assist();
    EXPECT_EQ(assist_speed, 1);
    EXPECT_EQ(assist_hiscore, 4321);
    for (auto& entry : std::filesystem::directory_iterator(dir.path)) // no temporary file left behind
        EXPECT_EQ(entry.path().filename(), "assist.dat");
}

// Each layout is written only as long as the aids that are on need: an older layout otherwise.
TEST(AssistRecord, TheAidsAreWrittenOnlyWhileOneIsOn)
{
    struct Case { AssistState aids; const char* line; } cases[] = {
        {{0, 10, 1, 0, 0}, "0,10,1,0,0"}, {{2, 0, 0, 1, 0}, "2,0,0,1,0"}, {{1, 7, 1, 1, 1}, "1,7,1,1,1"},
        {{0, 3, 0, 0, 1}, "0,3,0,0,1"}, {{0, 3, 2, 1, 0}, "0,3,2,1,0"}, {{1, 7, 0, 0, 0}, "1,7"},
        {{0, 3, 3, 0, 0}, "0,3,3,0,0"}, {{2, 5, 0, 0, 0, 1, 0}, "2,5,0,0,0,1,0"},
        {{0, 5, 3, 1, 0, 0, 1}, "0,5,3,1,0,0,1"}, {{2, 5, 3, 1, 1, 1, 1}, "2,5,3,1,1,1,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir dir;
        start_headless(dir.path);
        set_assist(c.aids);
        write_assist();
        EXPECT_EQ(dir.read("assist.dat"), c.line);
        reset_assist_module();
        read_assist();
        EXPECT_EQ(assist_state(), c.aids);
    }
    reset_assist_module();
}

// The game slows down by lengthening each frame: the frames are the same, they come further apart.
TEST(AssistSpeed, FramesComeFurtherApart)
{
    struct Case {
        const char* file;
        int frame_ms;
    } cases[] = {{nullptr, 20}, {"0,0", 20}, {"1,0", 25}, {"2,0", 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        TempDir dir;
        if (c.file) dir.write("assist.dat", c.file);
        std::vector<int> presents;
        run_game(dir.path, 8, [&](int) { presents.push_back(pf_now_ms()); });
        ASSERT_EQ(presents.size(), 8u);
        for (size_t i = 3; i < presents.size(); i++) EXPECT_EQ(presents[i] - presents[i - 1], c.frame_ms) << i;
    }
}

// A run with assistance keeps its high score in assist.dat; hiscore.dat is left to the normal runs.
TEST(AssistScore, KeptApartFromTheNormalHighScore)
{
    TempDir dir;
    start_headless(dir.path);
    dir.write("hiscore.dat", "900");
    read_hiscore();
    assist_speed = 2;
    for (int s : {500, 300, 1200}) {
        score = s;
        write_hiscore();
    }
    EXPECT_EQ(hiscore, 900);
    EXPECT_EQ(dir.read("hiscore.dat"), "900");
    EXPECT_EQ(assist_hiscore, 1200);
    EXPECT_EQ(dir.read("assist.dat"), "2,1200");
    assist_speed = 0; // back to a normal run: its record again
    score = 950;
    write_hiscore();
    EXPECT_EQ(dir.read("hiscore.dat"), "950");
    EXPECT_EQ(dir.read("assist.dat"), "2,1200");
}

// Any aid, not only a slower game, keeps the run's score apart.
TEST(AssistScore, AnyAidKeepsTheScoreApart)
{
    struct Case { AssistState aids; bool apart; } cases[] = {
        {{0, 0, 0, 0, 0}, false}, {{0, 0, 1, 0, 0}, true}, {{0, 0, 2, 0, 0}, true}, {{0, 0, 3, 0, 0}, true},
        {{0, 0, 0, 1, 0}, true}, {{0, 0, 0, 0, 1}, true}, {{1, 0, 0, 0, 0}, true}, {{0, 0, 0, 0, 0, 1, 0}, true},
        {{0, 0, 0, 0, 0, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.aids));
        TempDir dir;
        start_headless(dir.path);
        set_assist(c.aids);
        score = 300;
        write_hiscore();
        EXPECT_EQ(hiscore, c.apart ? 0 : 300);
        EXPECT_EQ(assist_hiscore, c.apart ? 300 : 0);
        EXPECT_EQ(dir.exists("hiscore.dat"), !c.apart);
        reset_assist_module();
    }
}

} // namespace
