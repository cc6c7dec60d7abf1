// test_layering.cpp -- which folder may include which: the seams between the game's folders, and SDL kept in the platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every folder of sources (and the program's entry, which stands alone at the top), with the
// folders each may include from besides itself. Anything else is a back-edge.
const std::map<std::string, std::set<std::string>> ALLOWED_INCLUDES = {
    {"platform", {}},
    {"tune", {"platform"}},
    {"music_player", {"frame", "platform", "tune"}},
    {"frame", {"music_player", "platform", "records", "tune"}},
    {"play", {"frame", "music_player", "platform", "scenes", "tune"}},
    {"scenes", {"frame", "music_player", "platform", "play", "records", "tune"}},
    {"records", {"frame", "music_player", "platform", "play", "tune"}},
    {"main.cpp", {"frame"}},
    // the replay watcher, a program of its own on the game's code
    {"watcher", {"frame", "platform", "play", "records"}},
    // the headless harness drives the real game and looks at what it holds
    {"tools/harness", {"frame", "platform", "play", "records", "scenes"}},
    // the asset builder needs the platform's file writers and the tune library's loudness meter;
    // the autoplayer plays the game through the harness and looks at the play field
    {"tools", {"frame", "platform", "play", "records", "tools/harness", "tune"}},
    {"bench", {"frame", "platform", "play", "records", "scenes", "tune", "tools/harness"}},
    {"fuzz", {"frame", "platform", "play", "records", "tune", "tools/harness"}},
    {"tests", {"frame", "music_player", "platform", "play", "records", "scenes", "tune", "tools", "tools/harness", "watcher"}},
};

// The folder of ours a path starts with, the deepest one listed ("tools/harness/x.h" ->
// "tools/harness"), or "" when it starts with none.
std::string our_folder(const std::string& path)
{
    std::string best;
    for (const auto& [folder, allowed] : ALLOWED_INCLUDES)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

// The folder an include names, in either form ("play/actor.h", <play/actor.h> -> "play"); ""
// for a local header, a system header or no include at all; ".." for a quoted path that
// climbs out of the includer's folder, which is never allowed.
std::string included_folder(const std::string& line)
{
    std::string squeezed;
    for (char c : line)
        if (c != ' ' && c != '\t') squeezed += c;
    const std::string start = "#include";
    if (squeezed.rfind(start, 0) != 0 || squeezed.size() <= start.size()) return "";
    char open = squeezed[start.size()];
    char close = open == '"' ? '"' : open == '<' ? '>' : 0;
    if (!close) return "";
    std::string path = squeezed.substr(start.size() + 1);
    path = path.substr(0, path.find(close));
    if (open == '"' && path.find("..") != std::string::npos) return "..";
    return our_folder(path);
}

bool include_allowed(const std::string& folder, const std::string& line)
{
    std::string to = included_folder(line);
    return to.empty() || to == folder || ALLOWED_INCLUDES.at(folder).count(to) > 0;
}

// "#include <SDL.h>", "# include \"SDL2/SDL_ttf.h\"" and the like
bool includes_sdl(std::string line)
{
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; }), line.end());
    for (const char* start : {"#include<SDL", "#include\"SDL", "#include<SDL2/", "#include\"SDL2/"})
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

bool is_source(const fs::path& p)
{
    std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc" || ext == ".c";
}

// The listed folder a source file belongs to, by its path from the top of the tree: the
// deepest listed folder above it, or its own name at the top.
std::string folder_of(const std::string& relative)
{
    return relative.find('/') == std::string::npos ? relative : our_folder(relative);
}

struct SourceFile {
    std::string relative;
    std::string folder; // "" when the file is in no listed folder
};

// Every source file of the tree, but for build folders (they hold a CMakeCache.txt) and git's own.
std::vector<SourceFile> every_source()
{
    std::vector<SourceFile> files;
    fs::path top(TEST_SOURCE_DIR);
    for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (it->path().filename() == ".git" || fs::exists(it->path() / "CMakeCache.txt")) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !is_source(it->path())) continue;
        std::string relative = fs::relative(it->path(), top).generic_string();
        files.push_back({relative, folder_of(relative)});
    }
    return files;
}

TEST(Layering, TheCheckerSeesEveryFormOfABackEdge)
{
    const struct { const char* folder; const char* line; bool allowed; } cases[] = {
        {"tune", "#include \"frame/game.h\"", false},
        {"tune", "  #  include   \"frame/game.h\"  // for the reset", false},
        {"tune", "#include <frame/game.h>", false},
        {"platform", "#include\"play/actor.h\"", false},
        {"platform", "#include \"../play/actor.h\"", false},
        {"records", "#include \"scenes/title.h\"", false},
        {"tune", "#include \"platform/platform.h\"", true},
        {"tune", "#include \"tune/tune.h\"", true},
        {"tools", "#include \"scenes/title.h\"", false},
        {"tools", "#include \"tests/harness.h\"", false},
        {"fuzz", "#include <tests/harness.h>", false},
        {"tools", "#include \"tools/harness/harness.h\"", true},
        {"tools/harness", "#include \"tools/autoplayer.h\"", false},
        {"tools/harness", "#include \"harness.h\"", true},
        {"main.cpp", "#include \"scenes/title.h\"", false},
        {"tools", "#include \"canvas.h\"", true},
        {"tools", "#include <vector>", true},
        {"tests", "#include <sys/stat.h>", true},
        {"scenes", "// #include \"tools/canvas.h\" is not an include", true},
    };
    for (const auto& c : cases) EXPECT_EQ(include_allowed(c.folder, c.line), c.allowed) << c.folder << ": " << c.line;

    const struct { const char* relative; const char* folder; } places[] = {
        {"main.cpp", "main.cpp"},       {"tools/harness/harness.h", "tools/harness"},
        {"tools/canvas.h", "tools"},    {"play/actor.h", "play"},
        {"assets/x/y.cpp", ""},         {"other.cpp", "other.cpp"},
    };
    for (const auto& p : places) EXPECT_EQ(folder_of(p.relative), p.folder) << p.relative;
}

TEST(Layering, FoldersIncludeOnlyAlongTheAllowedEdges)
{
    std::map<std::string, int> scanned;
    for (const SourceFile& f : every_source()) {
        if (!ALLOWED_INCLUDES.count(f.folder)) {
            ADD_FAILURE() << f.relative << " is in no folder this test knows; give its folder its allowed includes";
            continue;
        }
        std::ifstream in(fs::path(TEST_SOURCE_DIR) / f.relative);
        std::string line;
        for (int n = 1; std::getline(in, line); n++)
            EXPECT_TRUE(include_allowed(f.folder, line)) << f.relative << ":" << n << ": " << line;
        scanned[f.folder]++;
    }
    for (const auto& [folder, allowed] : ALLOWED_INCLUDES)
        EXPECT_GT(scanned[folder], 0) << "no source found in " << folder;
}

// Only the platform layer may include SDL; every other folder goes through it.
TEST(Layering, NoSdlIncludeOutsidePlatform)
{
    std::map<std::string, int> scanned;
    for (const SourceFile& f : every_source()) {
        if (f.folder == "platform") continue;
        std::ifstream in(fs::path(TEST_SOURCE_DIR) / f.relative);
        std::string line;
        for (int n = 1; std::getline(in, line); n++)
            EXPECT_FALSE(includes_sdl(line)) << f.relative << ":" << n << ": " << line;
        scanned[f.folder]++;
    }
    for (const auto& [folder, allowed] : ALLOWED_INCLUDES) {
        if (folder == "platform") continue;
        EXPECT_GT(scanned[folder], 0) << "no source found in " << folder;
    }
}

TEST(Layering, TheSdlCheckerSeesEveryForm)
{
    const struct { const char* line; bool sdl; } cases[] = {
        {"#include <SDL.h>", true},         {"  #  include \"SDL2/SDL_ttf.h\"", true},
        {"#include <SDL2/SDL_mixer.h>", true}, {"#include \"SDL_audio.h\"", true},
        {"#include <string>", false},       {"// #include <SDL.h> is not an include", false},
    };
    for (const auto& c : cases) EXPECT_EQ(includes_sdl(c.line), c.sdl) << c.line;
}

} // namespace
