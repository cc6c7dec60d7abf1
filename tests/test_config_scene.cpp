// test_config_scene.cpp -- the settings screen from the title: stepping, apply, cancel, the way back.
#include "records/assist.h"
#include "records/config_scene.h"
#include "harness/scene_script.h"
#include "music_player/music.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// rows of 16 px: the five settings, an empty row, apply and cancel, then the assist's six
int entry_y(int entry) { return entry < CONFIG_APPLY ? (entry + 1) * 16 : (entry + 2) * 16; }

struct ConfigRun {
    std::vector<std::string> labels_after_click; // the label of the clicked entry after each click
    std::vector<int> values_after_click;
    int frames_after_last_click = 0;             // config frames presented from the apply/cancel click on
    bool back_in_title = false;
    int live_sounds_in_title = -1;
};

// From the program's start: title, config entry, then one click per listed entry (the last
// one apply or cancel), then back to the title. each_frame, if given, runs first at every present.
ConfigRun run_config(const TempDir& dir, std::vector<int> clicks, int press_x = 104,
                     std::function<void(int frame)> each_frame = nullptr)
{
    ConfigRun out;
    Mouse mouse;
    SceneFrames frames;
    size_t next = 0;
    int last_click_entry = -1;
    bool finished_clicking = false;
    run_game(dir.path, 3000, [&](int frame) {
        if (each_frame) each_frame(frame);
        frames.tick();
        mouse.tick();
        if (skip_to_title(mouse)) return;
        if (scene_no == SCENE_TITLE && frames.visits[SCENE_CONFIG] == 0 && mouse.ready()) mouse.press(260, 200);
        if (scene_no == SCENE_CONFIG) {
            if (last_click_entry >= 0 && !mouse.down && out.labels_after_click.size() < next) {
                out.labels_after_click.push_back(SETCF_label(last_click_entry));
                out.values_after_click.push_back(config_entries[last_click_entry].kind);
            }
            if (finished_clicking) out.frames_after_last_click++;
            if (!finished_clicking && next < clicks.size() && mouse.ready()) {
                last_click_entry = clicks[next++];
                mouse.press(press_x, entry_y(last_click_entry));
                if (next == clicks.size()) finished_clicking = true;
            }
        }
        if (scene_no == SCENE_TITLE && frames.visits[SCENE_CONFIG] == 1) {
            out.back_in_title = true;
            out.live_sounds_in_title = hl_live_sounds();
            hl_set_escape(true);
        }
    });
    return out;
}

// The settings chosen by clicks over a game folder whose assist.dat holds `assist_before` ("": none).
ConfigRun run_config_over(const TempDir& dir, const char* assist_before, const std::vector<int>& clicks)
{
    write_scene_fixtures(dir);
    if (*assist_before) dir.write("assist.dat", assist_before);
    return run_config(dir, clicks);
}

TEST(ConfigScene, EveryEntryStepsAndWraps)
{
    struct Case { int entry; std::vector<std::string> labels; };
    const Case cases[] = {
        {0, {"960×720", "フルスクリーン", "320×240", "640×480"}},
        {1, {"効果音 OFF", "効果音 ON"}},
        {2, {"BGM OFF", "BGM モノラル", "BGM ステレオ"}},
        {3, {"SPS 11025Hz", "SPS 22050Hz", "SPS 44100Hz"}},
        {4, {"BPS 8bit", "BPS 16bit"}},
        {CONFIG_GAME_SPEED, {"ゲーム速度 80%", "ゲーム速度 60%", "ゲーム速度 100%"}},
        {CONFIG_MORE_HP, {"体力 ×2", "体力 ×3", "体力 ∞", "体力 ×1"}},
        {CONFIG_SPARE, {"ピルカ 4個", "ピルカ 3個"}},
        {CONFIG_SOFT_MOON, {"月 体力-8", "月 一撃"}},
        {CONFIG_GENTLE_DAMP, {"ブレーキ 弱", "ブレーキ 普通"}},
        {CONFIG_STRONG_BALL, {"攻撃 ×2", "攻撃 ×1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TempDir dir;
        write_scene_fixtures(dir);
        std::vector<int> clicks(c.labels.size(), c.entry);
        clicks.push_back(CONFIG_CANCEL);
        ConfigRun r = run_config(dir, clicks);
        ASSERT_GE(r.labels_after_click.size(), c.labels.size());
        for (size_t i = 0; i < c.labels.size(); i++) EXPECT_EQ(r.labels_after_click[i], c.labels[i]) << i;
        EXPECT_TRUE(r.back_in_title);
    }
}

TEST(ConfigScene, ApplyWritesTheChosenLineAndAppliesItAtOnce)
{
    TempDir dir;
    write_scene_fixtures(dir);
    // from the defaults 1,1,2,2,1: one click on each setting
    ConfigRun r = run_config(dir, {0, 1, 2, 3, 4, CONFIG_APPLY});
    EXPECT_EQ(dir.read("config.dat"), "2,0,0,0,0");
    EXPECT_EQ(screen_mode, 2);
    EXPECT_DOUBLE_EQ(hl_window_scale(), 3.0);
    EXPECT_EQ(se_flag, 0);
    EXPECT_FALSE(music_available);
    EXPECT_EQ(r.frames_after_last_click, 21); // the click's frame and twenty more
    ASSERT_TRUE(r.back_in_title);
    EXPECT_EQ(r.live_sounds_in_title, 0); // the cursor and decide sounds went with the scene
    EXPECT_TRUE(hl_messages().empty());
}

TEST(ConfigScene, ApplyWithNothingChangedRewritesTheSameLine)
{
    TempDir dir;
    write_scene_fixtures(dir);
    dir.write("config.dat", "0,1,1,1,1");
    ConfigRun r = run_config(dir, {CONFIG_APPLY});
    EXPECT_EQ(dir.read("config.dat"), "0,1,1,1,1");
    EXPECT_DOUBLE_EQ(hl_window_scale(), 1.0);
    EXPECT_EQ(r.frames_after_last_click, 21); // the click's frame and twenty more
}

// The game speed is the assist's: kept in assist.dat beside the high score of assisted runs, while
// config.dat keeps its five settings as before. Written on apply only when the speed changed.
TEST(ConfigScene, TheGameSpeedIsAppliedIntoItsOwnRecord)
{
    struct Case {
        const char* before;         // assist.dat before, "" for none
        std::vector<int> clicks;
        const char* after;          // nullptr: no assist.dat afterwards
        int speed;
    } cases[] = {
        {"", {CONFIG_GAME_SPEED, CONFIG_GAME_SPEED, CONFIG_APPLY}, "2,0", 2},
        {"2,750", {CONFIG_GAME_SPEED, CONFIG_APPLY}, "0,750", 0}, // back to full speed, the score kept
        {"", {0, CONFIG_APPLY}, nullptr, 0},                  // nothing asked of the assist
        {"1,40", {CONFIG_GAME_SPEED, CONFIG_CANCEL}, "1,40", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        TempDir dir;
        ASSERT_TRUE(run_config_over(dir, c.before, c.clicks).back_in_title);
        EXPECT_EQ(dir.exists("assist.dat"), c.after != nullptr);
        if (c.after) {
            EXPECT_EQ(dir.read("assist.dat"), c.after);
        }
        EXPECT_EQ(assist_speed, c.speed);
        if (c.clicks.back() == CONFIG_APPLY) {
            EXPECT_EQ(dir.read("config.dat").size(), 9u); // its five numbers only
        }
    }
}

// The other aids go into assist.dat beside the speed, in an older layout again once the aids it
// adds are off.
TEST(ConfigScene, TheAidsAreAppliedIntoTheAssistRecord)
{
    struct Case {
        const char* before; // assist.dat before, "" for none
        std::vector<int> clicks;
        const char* after;
        int more_hp, spare, soft_moon, gentle_damp = 0, strong_ball = 0;
    } cases[] = {
        {"", {CONFIG_MORE_HP, CONFIG_APPLY}, "0,0,1,0,0", 1, 0, 0},
        {"2,750", {CONFIG_SPARE, CONFIG_APPLY}, "2,750,0,1,0", 0, 1, 0},
        {"", {CONFIG_SOFT_MOON, CONFIG_APPLY}, "0,0,0,0,1", 0, 0, 1},
        {"", {CONFIG_MORE_HP, CONFIG_MORE_HP, CONFIG_APPLY}, "0,0,2,0,0", 2, 0, 0},
        {"1,40,1,1,1", {CONFIG_MORE_HP, CONFIG_MORE_HP, CONFIG_MORE_HP, CONFIG_SPARE, CONFIG_SOFT_MOON, CONFIG_APPLY}, "1,40", 0, 0, 0},
        {"0,5,1,0", {CONFIG_SPARE, CONFIG_CANCEL}, "0,5,1,0", 1, 0, 0}, // the older layout, untouched
        {"", {CONFIG_MORE_HP, CONFIG_MORE_HP, CONFIG_MORE_HP, CONFIG_APPLY}, "0,0,3,0,0", 3, 0, 0},
        {"1,40", {CONFIG_GENTLE_DAMP, CONFIG_APPLY}, "1,40,0,0,0,1,0", 0, 0, 0, 1, 0},
        {"", {CONFIG_STRONG_BALL, CONFIG_SPARE, CONFIG_APPLY}, "0,0,0,1,0,0,1", 0, 1, 0, 0, 1},
        {"2,9,3,1,1,1,1", {CONFIG_GENTLE_DAMP, CONFIG_STRONG_BALL, CONFIG_APPLY}, "2,9,3,1,1", 3, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        TempDir dir;
        ASSERT_TRUE(run_config_over(dir, c.before, c.clicks).back_in_title);
        EXPECT_EQ(dir.read("assist.dat"), c.after);
        EXPECT_EQ(assist_more_hp, c.more_hp);
        EXPECT_EQ(assist_spare, c.spare);
        EXPECT_EQ(assist_soft_moon, c.soft_moon);
        EXPECT_EQ(assist_gentle_damp, c.gentle_damp);
        EXPECT_EQ(assist_strong_ball, c.strong_ball);
    }
}

TEST(ConfigScene, CancelChangesNothing)
{
    TempDir dir;
    write_scene_fixtures(dir);
    ConfigRun r = run_config(dir, {0, 1, 2, CONFIG_CANCEL});
    EXPECT_FALSE(dir.exists("config.dat"));
    EXPECT_EQ(screen_mode, 1);
    EXPECT_DOUBLE_EQ(hl_window_scale(), 2.0);
    EXPECT_EQ(se_flag, 1);
    EXPECT_EQ(r.frames_after_last_click, 21); // the click's frame and twenty more
    EXPECT_TRUE(r.back_in_title);
}

// Only play pauses for a lost focus: the way through the opening, the title and the settings
// screen, an apply that changes the window included, looks and sounds the same without it.
TEST(ConfigScene, LostFocusChangesNothingHereOrOnTheWay)
{
    struct Case { const char* name; bool (*focused)(int frame); } cases[] = {
        {"focused", [](int) { return true; }},
        {"never focused", [](int) { return false; }},
        {"focus coming and going", [](int frame) { return frame % 3 != 0; }},
    };
    struct Seen {
        std::vector<uint64_t> frames; // a fingerprint of every presented frame
        std::vector<bool> cursor;
        std::vector<std::string> sounds;
        std::string config;
        double scale = 0;
        bool operator==(const Seen&) const = default;
    };
    const uint64_t FNV_OFFSET = 1469598103934665603u, FNV_PRIME = 1099511628211u;
    Seen first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        write_scene_fixtures(dir);
        Seen seen;
        run_config(dir, {0, 0, CONFIG_APPLY}, 104, [&](int frame) {
            uint64_t h = FNV_OFFSET;
            for (int i = 0; i < 320 * 240; i++) h = (h ^ hl_frame_buffer()[i]) * FNV_PRIME;
            seen.frames.push_back(h);
            seen.cursor.push_back(hl_cursor_shown());
            hl_set_focus(c.focused(frame));
        });
        seen.sounds = hl_sounds_played();
        seen.config = dir.read("config.dat");
        seen.scale = hl_window_scale();
        EXPECT_EQ(seen.config, "3,1,2,2,1");
        EXPECT_GT(seen.frames.size(), 50u); // opening, title and settings screen all went by
        if (&c == &cases[0]) first = seen;
        else EXPECT_TRUE(seen == first);
    }
}

TEST(ConfigScene, UnknownSoundEffectValueShowsOffAndAClickTurnsItOn)
{
    TempDir dir;
    write_scene_fixtures(dir);
    dir.write("config.dat", "1,7,2,2,1");
    ConfigRun r = run_config(dir, {1, CONFIG_APPLY});
    ASSERT_FALSE(r.labels_after_click.empty());
    EXPECT_EQ(r.labels_after_click[0], "効果音 ON");
    EXPECT_EQ(r.values_after_click[0], 1);
    EXPECT_EQ(dir.read("config.dat"), "1,1,2,2,1");
}

TEST(ConfigScene, PressesBesideTheEntriesChangeNothing)
{
    TempDir dir;
    write_scene_fixtures(dir);
    for (int x : {52, 156}) { // one pixel outside the 53..155 columns
        SCOPED_TRACE(x);
        ConfigRun r = run_config(dir, {0, 1, 2}, x);
        EXPECT_FALSE(r.back_in_title);
        const int defaults[3] = {1, 1, 2};
        ASSERT_EQ(r.values_after_click.size(), 3u);
        for (size_t i = 0; i < 3; i++) EXPECT_EQ(r.values_after_click[i], defaults[i]);
    }
}

} // namespace
