// test_assets_damaged.cpp -- a whole game through every scene with the pictures, sounds and tunes missing or damaged.
#include "game_walk.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "tune/tune.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <set>

namespace {

// The whole game: opening and go-to-title play out; the title opens the settings, which
// apply; a new game; stage 1 is paused, resumed and cleared; stage 2 is lost; game over
// continues from save.dat, which now says 21; the boss is destroyed; the ending plays for a
// while; Escape. Returns the frames of every scene visit, the messages shown and what loaded.
struct GameRun {
    SceneWalk walk;
    std::string messages;
    int most_images = 0, most_sounds = 0, frames_with_music = 0;
};

GameRun play_whole_game(AssetState state)
{
    TempDir dir;
    write_game_folder(dir, state);
    GameRun out;
    SceneWalk& walk = out.walk;
    int rc = run_game(dir.path, 40000, [&](int) {
        out.most_images = std::max(out.most_images, hl_live_images());
        out.most_sounds = std::max(out.most_sounds, hl_live_sounds());
        out.frames_with_music += tune_library_playing();
        int f = walk.frame();
        int visit = walk.visit();
        switch (scene_no) {
        case SCENE_TITLE: // title: the settings on the first visit, a new game on the second
            if (walk.can_click() && f >= 60) {
                if (visit == 1) walk.click(TITLE_CONFIG_X, TITLE_CONFIG_Y);
                else walk.click(TITLE_NEW_GAME_X, TITLE_NEW_GAME_Y);
            }
            break;
        case SCENE_CONFIG:
            if (walk.can_click() && f >= 10) walk.click(CONFIG_ENTRY_X, CONFIG_APPLY_Y);
            break;
        case SCENE_PLAY:
            if (visit == 1) {
                if (f == 40 || f == 70) walk.click(100, 200, 2); // pause, resume
                if (f == 100)
                    for (Actor& b : blocks)
                        if (b.state == ACTOR_ACTIVE && b.kind != BLOCK_KIND_GUARD) b.hp = 0;
            } else if (visit == 2 && f == 60) {
                player.hp = 0;
            } else if (visit == 3 && f == 60) {
                boss.hp = 0;
            }
            break;
        case SCENE_GAME_OVER:
            if (f == 1) dir.write("save.dat", "21");
            if (walk.can_click() && f >= 10) walk.click(GAMEOVER_CONTINUE_X, GAMEOVER_CONTINUE_Y);
            break;
        case SCENE_ENDING:
            if (f == 1500) hl_set_escape(true);
            break;
        }
    });
    EXPECT_EQ(rc, 0);
    for (const HlMessage& m : hl_messages()) out.messages += m.caption + ": " + m.text + "\n";
    return out;
}

// The names read from the game's sources are exactly the assets there are: every picture the build
// makes, every sound with a source, every tune (stage00 and stage99 too: save.dat may lead there).
// A name the reading misses would leave its asset out of the damaged runs below.
TEST(AssetsDamaged, EveryAssetNameIsFoundInTheSources)
{
    namespace fs = std::filesystem;
    std::set<std::string> real;
    auto add = [&](const fs::path& folder, const char* ext, const std::string& as, const char* built_ext) {
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ext && e.path().stem() != "README")
                real.insert(as + "/" + e.path().stem().string() + built_ext);
    };
    add(fs::path(TEST_BINARY_DIR) / "image", ".bmp", "image", ".bmp");
    add(fs::path(TEST_SOURCE_DIR) / "assets/sound", ".txt", "sound", ".wav");
    add(fs::path(TEST_SOURCE_DIR) / "assets/music", ".pttune", "music", ".pttune");
    std::set<std::string> names = asset_names();
    names.insert("image/icon.bmp"); // the window's icon, which the platform opens
    EXPECT_EQ(names, real);
}

TEST(AssetsDamaged, WholeGameKeepsItsTimingWithAssetsMissingOrDamaged)
{
    GameRun good = play_whole_game(ASSETS_GOOD);
    EXPECT_EQ(good.messages, "");
    std::vector<int> scenes;
    for (auto [scene, frames] : good.walk.visits) scenes.push_back(scene);
    EXPECT_EQ(scenes, (std::vector<int>{0, 1, 2, 3, 2, 4, 5, 4, 5, 6, 4, 5, 7})) << good.walk.describe();
    EXPECT_GT(good.most_images, 0);
    EXPECT_GT(good.most_sounds, 0);
    EXPECT_GT(good.frames_with_music, 1000);

    const struct { AssetState state; const char* name; bool nothing_loads; } damaged[] = {
        {ASSETS_MISSING, "image/, sound/ and music/ empty", true},
        {ASSETS_NOISE, "every file replaced by noise", true},
        {ASSETS_TORN, "every file torn after its header", false},
    };
    for (const auto& d : damaged) {
        GameRun run = play_whole_game(d.state);
        EXPECT_EQ(run.walk.describe(), good.walk.describe()) << d.name;
        EXPECT_EQ(run.messages, "") << d.name;
        EXPECT_EQ(run.frames_with_music, 0) << d.name;
        if (d.nothing_loads) {
            EXPECT_EQ(run.most_images + run.most_sounds, 0) << d.name;
        }
    }
}

} // namespace
