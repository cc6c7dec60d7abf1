// test_scene_frames.cpp -- saves one frame of each scene under the build folder, to be looked at.
#include "scene_script.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The built pictures, sounds and maps when the asset builder has made them, else the fixtures.
void use_game_assets(const TempDir& dir)
{
    write_scene_fixtures(dir);
    for (const char* folder : {"image", "sound", "stage", "music"}) {
        fs::path built = fs::path(TEST_BINARY_DIR) / folder;
        if (fs::is_directory(built))
            fs::copy(built, dir.file(folder), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

std::string frame_file(const std::string& name)
{
    fs::path out = fs::path(TEST_BINARY_DIR) / "scene_frames";
    fs::create_directories(out);
    return (out / (name + ".bmp")).string();
}

TEST(SceneFrames, MenusAndTheirWayIn)
{
    TempDir dir;
    use_game_assets(dir);
    Mouse mouse;
    SceneFrames frames;
    int saved = 0;
    auto save = [&](const char* name) { saved += hl_save_frame(frame_file(name)); };
    run_game(dir.path, 3000, [&](int) {
        int n = frames.tick();
        mouse.tick();
        switch (scene_no) {
        case SCENE_OPENING:
            if (n == 60) save("opening_landing");
            if (n == 166) save("opening_logo");
            break;
        case SCENE_GOTO_TITLE:
            if (n == 40) save("gototitle");
            break;
        case SCENE_TITLE:
            if (frames.visits[SCENE_TITLE] == 1) {
                if (n == 20) mouse.move(268, 152);
                if (n == 30) save("title");
                if (n == 35) mouse.press(260, 200); // config
            } else {
                if (n == 10) mouse.press(268, 152); // new game
                if (n == 60) save("title_farewell");
            }
            break;
        case SCENE_CONFIG:
            if (n == 5) mouse.move(104, 48);
            if (n == 15) save("config");
            if (n == 20) mouse.press(104, 128); // cancel
            break;
        case SCENE_SET_STAGE:
            if (n == 30) save("setstage");
            if (n == 31) hl_set_escape(true);
            break;
        }
    });
    EXPECT_EQ(saved, 7);
}

TEST(SceneFrames, GameOverAndEnding)
{
    int saved = 0;
    auto save = [&](const char* name) { saved += hl_save_frame(frame_file(name)); };
    for (int scene : {SCENE_GAME_OVER, SCENE_ENDING}) {
        TempDir dir;
        use_game_assets(dir);
        run_game(dir.path, 2900, [&](int frame) {
            if (frame == 1) {
                scene_no = scene;
                score = 12340;
            }
            if (scene == SCENE_GAME_OVER) {
                if (frame == 5) hl_set_mouse(272, 152);
                if (frame == 10) save("gameover");
                if (frame == 11) hl_set_escape(true);
            } else {
                const std::pair<int, const char*> shots[] = {{120, "ending_history"}, {500, "ending_planet"},
                                                             {700, "ending_hero"}, {1500, "ending_staff_roll"},
                                                             {2850, "ending_peace"}};
                for (auto [at, name] : shots)
                    if (frame == at + 1) save(name);
            }
        });
    }
    EXPECT_EQ(saved, 6);
}

} // namespace
