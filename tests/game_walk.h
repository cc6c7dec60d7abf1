// game_walk.h -- a game folder with every asset in a chosen state, and a scripted walk through the scenes.
#pragma once
#include "harness/harness.h"
#include "frame/layout.h"
#include <cctype>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

// Every picture, sound and tune the game opens, read from its own sources, so a file added
// to a scene is covered without a change here.
inline std::set<std::string> asset_names()
{
    namespace fs = std::filesystem;
    std::set<std::string> names;
    auto name_char = [](char c) { return std::isalnum((unsigned char)c) || c == '_' || c == '%' || c == '.'; };
    std::istringstream game_folders(TEST_GAME_FOLDERS);
    for (std::string folder; game_folders >> folder;) {
        for (const auto& e : fs::directory_iterator(fs::path(TEST_SOURCE_DIR) / folder)) {
            if (e.path().extension() != ".cpp") continue;
            std::ifstream in(e.path());
            std::string text(std::istreambuf_iterator<char>(in), {});
            for (const char* kind : {"\"image/", "\"sound/", "\"music/"}) {
                for (size_t at = text.find(kind); at != std::string::npos; at = text.find(kind, at + 1)) {
                    size_t end = at + std::strlen(kind);
                    while (end < text.size() && name_char(text[end])) end++;
                    if (end >= text.size() || text[end] != '"') continue;
                    std::string name = text.substr(at + 1, end - at - 1);
                    if (!name.ends_with(".bmp") && !name.ends_with(".wav") && !name.ends_with(".pttune")) continue;
                    size_t pct = name.find("%02d");
                    if (pct == std::string::npos) {
                        names.insert(name);
                        continue;
                    }
                    for (int n = 0; n <= 99; n = n == STAGE_BOSS ? 99 : n + 1) { // save.dat may also give 0 or 99
                        char num[8];
                        std::snprintf(num, sizeof num, "%02d", n);
                        names.insert(name.substr(0, pct) + num + name.substr(pct + 4));
                    }
                }
            }
        }
    }
    return names;
}

enum AssetState { ASSETS_GOOD, ASSETS_MISSING, ASSETS_NOISE, ASSETS_TORN };

// A plain stand-in: one 320 x 240 sheet serves every cut, a short tone every sound, a short
// looping tune every tune.
inline std::string stand_in_asset(const std::string& name)
{
    if (name.ends_with(".bmp"))
        return bmp_bytes(320, 240, [](int x, int y) { return (x / 16 + y / 8) % 3 ? 0x8060a0u + uint32_t(x) : 0u; });
    if (name.ends_with(".wav")) return wav_bytes(400);
    return "#tempo 150\nA @2 v10 o5 l8 L c e g e\nB @3 v12 o3 l4 L c g\n";
}

// The game's own asset as built beside the test program, or else its stand-in. NOISE replaces
// every byte; TORN keeps the file header (a picture keeps its size) and replaces the rest.
inline std::string asset_bytes(const std::string& name, AssetState state, std::mt19937& noise)
{
    std::ifstream built(std::string(TEST_BINARY_DIR) + "/" + name, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(built), {});
    if (bytes.empty()) bytes = stand_in_asset(name);
    if (state == ASSETS_NOISE || state == ASSETS_TORN) {
        size_t keep = state == ASSETS_NOISE ? 0 : name.ends_with(".bmp") ? 26 : name.ends_with(".wav") ? 36 : 12;
        for (size_t i = keep; i < bytes.size(); i++) bytes[i] = char(noise());
    }
    return bytes;
}

// The assets in the given state, the stage maps (one weak block in an empty wall) and a
// config at 1x with sound effects and stereo music.
inline void write_game_folder(const TempDir& dir, AssetState state)
{
    for (const char* sub : {"image", "sound", "music", "stage"}) std::filesystem::create_directories(dir.file(sub));
    std::mt19937 noise(21);
    for (const std::string& name : asset_names())
        if (state != ASSETS_MISSING) dir.write(name, asset_bytes(name, state, noise));
    write_stage_maps(dir);
    dir.write("config.dat", "0,1,2,2,1");
}

// Where the scenes take their clicks (logical pixels).
enum {
    TITLE_NEW_GAME_X = TITLE_ENTRY_CENTRE[0].x, TITLE_NEW_GAME_Y = TITLE_ENTRY_CENTRE[0].y,
    TITLE_CONFIG_X = TITLE_ENTRY_CENTRE[3].x, TITLE_CONFIG_Y = TITLE_ENTRY_CENTRE[3].y
};
enum { CONFIG_SE_Y = CONFIG_ROW_STEP * 2, CONFIG_APPLY_Y = CONFIG_ROW_STEP * 7 }; // the second row; apply after a gap
enum {
    GAMEOVER_CONTINUE_X = GAME_OVER_CONTINUE.x, GAMEOVER_CONTINUE_Y = GAME_OVER_CONTINUE.y,
    GAMEOVER_TITLE_X = GAME_OVER_TITLE.x, GAMEOVER_TITLE_Y = GAME_OVER_TITLE.y
};

// Keeps count of scene visits and the frames of each, and makes clicks that the press
// guard lets through: a button is held for one frame after at least five frames up.
struct SceneWalk {
    std::vector<std::pair<int, int>> visits; // (scene, frames presented in the visit)
    int visit_count[9] = {};
    Mouse mouse;

    // First in the frame hook: the frame number within the current visit (1 = its first).
    int frame()
    {
        if (visits.empty() || visits.back().first != scene_no) {
            visits.push_back({scene_no, 0});
            visit_count[scene_no]++;
        }
        mouse.tick();
        return ++visits.back().second;
    }
    int visit() const { return visit_count[scene_no]; }
    bool can_click() const { return mouse.ready(); }
    void click(int x, int y, int button = 1) { mouse.press(x, y, button); }
    std::string describe() const
    {
        std::string s;
        for (auto [scene, frames] : visits) s += std::to_string(scene) + ":" + std::to_string(frames) + " ";
        return s;
    }
};
