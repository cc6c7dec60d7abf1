// test_scene_frames.cpp -- one frame of each scene with the game's own pictures: drawn, distinct, the pointed choice lit.
#include "play/player.h"
#include "harness/scene_script.h"
#include "frame/layout.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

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

// The frames taken in a run: each is saved under the build folder to be looked at, and kept
// to be checked.
struct Shots {
    std::map<std::string, std::vector<uint16_t>> frames;
    void take(const std::string& name)
    {
        hl_save_frame(frame_file(name));
        const uint16_t* f = hl_frame_buffer();
        frames[name].assign(f, f + PF_SCREEN_W * PF_SCREEN_H);
    }
    unsigned at(const std::string& name, int x, int y) const { return frames.at(name)[size_t(y) * PF_SCREEN_W + x]; }

    // The pictures are drawn in the four shades, so every frame of a drawn scene shows all
    // four (a blank screen or a missing picture shows fewer), and no two frames are alike.
    void expect_drawn_and_distinct(size_t expected) const
    {
        EXPECT_EQ(frames.size(), expected);
        std::set<std::vector<uint16_t>> distinct;
        for (const auto& [name, f] : frames) {
            std::set<uint16_t> colours(f.begin(), f.end());
            for (unsigned shade : {COLOR_BG, COLOR_MID, COLOR_TEXT, COLOR_LIGHT})
                EXPECT_TRUE(colours.count(uint16_t(shade))) << name << " lacks shade " << shade;
            distinct.insert(f);
        }
        EXPECT_EQ(distinct.size(), frames.size()) << "two scenes show the same frame";
    }
};

TEST(SceneFrames, MenusAndTheirWayInAreDrawnAndLightThePointedEntry)
{
    TempDir dir;
    use_game_assets(dir);
    Mouse mouse;
    SceneFrames frames;
    Shots shots;
    auto save = [&](const char* name) { shots.take(name); };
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
                if (n == 20) mouse.move(TITLE_ENTRY_CENTRE[0].x, TITLE_ENTRY_CENTRE[0].y);
                if (n == 30) save("title");
                if (n == 35) mouse.press(260, 200); // config
            } else {
                if (n == 10) mouse.press(TITLE_ENTRY_CENTRE[0].x, TITLE_ENTRY_CENTRE[0].y); // new game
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
    shots.expect_drawn_and_distinct(7);
    // the title's first entry under the pointer wears its outline, 25 px either side of its centre
    EXPECT_EQ(shots.at("title", 268 - 25, 152), COLOR_LIGHT);
    EXPECT_EQ(shots.at("title", 268 + 24, 152), COLOR_LIGHT);
}

TEST(SceneFrames, GameOverAndEndingAreDrawnAndLightThePointedChoice)
{
    Shots shots;
    auto save = [&](const char* name) { shots.take(name); };
    for (int scene : {SCENE_GAME_OVER, SCENE_ENDING}) {
        TempDir dir;
        use_game_assets(dir);
        run_game(dir.path, 2900, [&](int frame) {
            if (frame == 1) {
                scene_no = scene;
                score = 12340;
            }
            if (scene == SCENE_GAME_OVER) {
                if (frame == 5) hl_set_mouse(GAME_OVER_CONTINUE.x, GAME_OVER_CONTINUE.y);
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
    shots.expect_drawn_and_distinct(6);
    // "continue" under the pointer wears its outline from x 242 to 301
    EXPECT_EQ(shots.at("gameover", 242, 152), COLOR_LIGHT);
    EXPECT_EQ(shots.at("gameover", 301, 152), COLOR_LIGHT);
}

} // namespace
