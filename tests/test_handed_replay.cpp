// test_handed_replay.cpp -- a replay file handed to the game is watched over the title, and the game goes on from its title as it was.
#include "scenes/handed_replay.h"
#include "replay_record.h"
#include "scenes/title.h"
#include <climits>
#include <cstdio>
#include <fstream>

namespace {

std::string demo_path(int stage)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s/assets/demo/stage%02d.replay", TEST_SOURCE_DIR, stage);
    return name;
}

// What a run from the title knows of itself.
struct TitleState {
    int stage_no, game_mode, screen_mode, score, hiscore, live_images, live_sounds;
    int assist_speed, assist_more_hp, assist_spare, assist_soft_moon;
    bool trial_mode;
    uint32_t random_state;
    bool operator==(const TitleState&) const = default;
};
TitleState title_state()
{
    return {stage_no, game_mode, screen_mode, score, hiscore, hl_live_images(), hl_live_sounds(),
            assist_speed, assist_more_hp, assist_spare, assist_soft_moon, trial_mode, hl_random_state()};
}

// One run: the opening clicked away, the file handed over at frame hand_at (it waits for the title
// menu), Escape held for two frames once leave_after frames of play were shown or the watched stage
// ended, then the title's continue entry taken once the game is back at its menu (or, when nothing
// was watched, at frame 600).
struct HandedRun {
    std::string printed;            // what the watch said on standard output
    int watched = 0;                // frames shown while the replay was watched
    bool back_at_title = false;     // the menu came back after the replay
    int play_stage = -1;            // the stage the continue entry started afterwards
    bool menu_before_set = false;
    TitleState menu_before{}, menu_after{};
    std::vector<HlMessage> messages;
};

HandedRun hand_over(const GameFolder& dir, const std::string& file, int leave_after, int hand_at = 1)
{
    dir.write("save.dat", "1");
    // every aid chosen: the demos were played without, and watching one must not take them away
    dir.write("assist.dat", "1,0,1,1,1");
    HandedRun run;
    bool down = false, watching_done = false, chosen = false;
    int up_frames = 0, escape_frames = 0;
    testing::internal::CaptureStdout();
    run_game(dir.path, FRAME_LIMIT, [&](int frame) {
        if (frame == hand_at) hl_hand_file(file);
        bool at_menu = scene_no == SCENE_TITLE && TITLE_waits_for_choice();
        if (at_menu && !run.menu_before_set) {
            run.menu_before = title_state();
            run.menu_before_set = true;
        }
        bool watching = scene_no == SCENE_PLAY && !chosen && !watching_done;
        if (watching) run.watched++;
        bool stage_left = run.watched > 0 && scene_no != SCENE_PLAY && !chosen && !watching_done;
        int buttons = 0;
        up_frames = down ? 0 : up_frames + 1;
        bool ready = !down && up_frames >= PRESS_GUARD;
        bool leave = escape_frames == 0 && (stage_left || (watching && run.watched >= leave_after));
        if (leave || escape_frames > 0) {
            if (escape_frames == 0) escape_frames = 3;
            hl_set_escape(--escape_frames > 0);
            if (escape_frames == 0) watching_done = true;
        }
        if (scene_no < SCENE_TITLE && !watching_done && ready) hl_set_mouse(10, 10), buttons = 1;
        if (at_menu && watching_done && !run.back_at_title) {
            run.back_at_title = true;
            run.menu_after = title_state();
        }
        if (at_menu && (watching_done || frame > 600) && ready && !chosen) {
            hl_set_mouse(TITLE_ENTRY_CENTRE[1].x, TITLE_ENTRY_CENTRE[1].y); // continue
            buttons = 1;
            chosen = true;
        }
        if (scene_no == SCENE_PLAY && chosen) {
            run.play_stage = stage_no;
            hl_request_close();
        }
            down = buttons != 0;
            hl_set_buttons(buttons);
    });
    run.printed = testing::internal::GetCapturedStdout();
    run.messages = hl_messages();
    hl_reset();
    return run;
}

TEST(HandedReplay, IsWatchedAtTheTitleToItsRecordedEndAndTheGameGoesOnAsItWas)
{
    GameFolder dir;
    // handed over during the opening: it waits for the title's menu
    Replay demo;
    ASSERT_TRUE(replay_load(demo_path(2), &demo, nullptr));
    HandedRun run = hand_over(dir, demo_path(2), INT_MAX);
    char expected[128];
    std::snprintf(expected, sizeof expected, "stage 2, %u play frames, last frame %08x, recorded %08x", demo.end.frames,
                  demo.end.last_frame_hash, demo.end.last_frame_hash);
    EXPECT_NE(run.printed.find(expected), std::string::npos) << run.printed;
    EXPECT_EQ(uint32_t(run.watched) + 1, demo.end.frames) << "every frame of play shown, the last one left the stage";
    EXPECT_TRUE(run.messages.empty());
    ASSERT_TRUE(run.back_at_title) << "Escape left the replay, not the game";
    ASSERT_TRUE(run.menu_before_set);
    // the random state goes on from where it was: the title's own frames draw on it
    run.menu_after.random_state = run.menu_before.random_state;
    EXPECT_EQ(run.menu_after, run.menu_before) << "the run, the settings and the loaded pictures and sounds as before";
    EXPECT_EQ(run.menu_before.assist_more_hp, 1) << "the aids chosen were read";
    EXPECT_EQ(run.play_stage, 1) << "the saved stage continues, not the watched one";
}

TEST(HandedReplay, EscapeLeavesInTheMiddleAndTheGameGoesOn)
{
    GameFolder dir;
    HandedRun run = hand_over(dir, demo_path(1), 60);
    EXPECT_EQ(run.printed.find("replay watched"), std::string::npos) << "left before the stage ended";
    EXPECT_GE(run.watched, 60);
    ASSERT_TRUE(run.back_at_title);
    run.menu_after.random_state = run.menu_before.random_state;
    EXPECT_EQ(run.menu_after, run.menu_before);
    EXPECT_EQ(run.play_stage, 1);
}

TEST(HandedReplay, ABadFileIsNamedWithWhatIsWrongAndTheTitleStays)
{
    GameFolder dir;
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"empty.replay", "", "empty.replay"},
        {"picture.replay", "\x89PNG\r\n\x1a\n and more", "picture.replay"},
    };
    for (const auto& c : cases) {
        dir.write(c.name, c.bytes);
        HandedRun run = hand_over(dir, dir.file(c.name), 1, 100);
        ASSERT_EQ(run.messages.size(), 1u) << c.name;
        EXPECT_NE(run.messages[0].text.find(c.said), std::string::npos) << run.messages[0].text;
        EXPECT_EQ(run.watched, 0) << c.name;
        EXPECT_EQ(run.play_stage, 1) << c.name << ": the title's menu goes on";
    }
}

} // namespace
