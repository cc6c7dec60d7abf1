// test_handed_replay.cpp -- a replay file handed to the game is watched over the title, and the game goes on from its title as it was.
#include "scenes/handed_replay.h"
#include "replay_record.h"
#include "scenes/title.h"
#include "music_player/music.h"
#include "frame/buttons.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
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

// What a run from the title knows of itself: the run's state as the replay's table lists it, and
// besides it the mode, both high scores, and the pictures and sounds loaded.
struct TitleState {
    ReplayStart run;
    int game_mode, hiscore, assist_hiscore, live_images, live_sounds;
};
TitleState title_state()
{
    return {run_state_now(), game_mode, hiscore, assist_hiscore, hl_live_images(), hl_live_sounds()};
}

// Back at the title the game is as it was before the replay, field by field of the run's state that
// the game keeps. The random state and the buttons' guards go on from where they were: the title's
// own frames draw on the one and count the others down.
bool goes_on_at_the_title(const RunField& f)
{
    return f.value == &ReplayStart::random_state || f.value == &ReplayStart::guard_left ||
           f.value == &ReplayStart::guard_right;
}
void expect_as_before(const TitleState& after, const TitleState& before)
{
    for (const RunField& f : RUN_STATE) {
        if (f.put == RUN_NOT_PUT || goes_on_at_the_title(f)) continue;
        EXPECT_EQ(after.run.*f.value, before.run.*f.value) << f.name << " as before the replay";
    }
    EXPECT_EQ(after.game_mode, before.game_mode);
    EXPECT_EQ(after.hiscore, before.hiscore);
    EXPECT_EQ(after.assist_hiscore, before.assist_hiscore);
    EXPECT_EQ(after.live_images, before.live_images) << "the pictures loaded";
    EXPECT_EQ(after.live_sounds, before.live_sounds) << "the sounds loaded";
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
    std::string watched_tune;       // the tune loaded when the replay's first frame was shown
    bool menu_before_set = false;
    TitleState menu_before{}, menu_after{};
    std::vector<HlMessage> messages;
};

HandedRun hand_over(const GameFolder& dir, const std::string& file, int leave_after, int hand_at = 1)
{
    dir.write("save.dat", "1");
    // every aid chosen, at 80%: the demos were played without, and watching one must not take them
    // away; high scores of the player's own that no demo holds
    dir.write("assist.dat", "1,4321,1,1,1,1,1");
    dir.write("hiscore.dat", "12345");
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
        if (watching && ++run.watched == 1) run.watched_tune = loaded_tune();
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
    EXPECT_EQ(run.menu_before.run.aids,
              1 | REPLAY_AID_SPARE | REPLAY_AID_SOFT_MOON | REPLAY_AID_GENTLE_DAMP | REPLAY_AID_STRONG_BALL)
        << "the aids chosen were read";
    expect_as_before(run.menu_after, run.menu_before);
    EXPECT_EQ(run.watched_tune, "music/stage02.pttune") << "the stage's own tune, not the title's";
    EXPECT_EQ(run.play_stage, 1) << "the saved stage continues, not the watched one";
}

TEST(HandedReplay, EscapeLeavesInTheMiddleAndTheGameGoesOn)
{
    GameFolder dir;
    HandedRun run = hand_over(dir, demo_path(1), 60);
    EXPECT_EQ(run.printed.find("replay watched"), std::string::npos) << "left before the stage ended";
    EXPECT_GE(run.watched, 60);
    ASSERT_TRUE(run.back_at_title);
    expect_as_before(run.menu_after, run.menu_before);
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
