// test_layering.cpp -- which folder may include which: the seams between the game's folders, and SDL kept in the platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders from the bottom up: each may include only the folders below it, so no
// include runs back up and no two folders lean on each other. The platform knows nothing of the
// game; the frame (loop, scene table's shape, start-up, helpers) knows no scene, record or replay:
// those are lent to it by the game's table (scenes/game_table.cpp).
const std::vector<std::string> GAME_LAYERS = {
    "platform", "tune", "music_player", "frame", "records", "play", "replay", "scenes",
};

// Every folder of sources with the folders it may include from besides itself: a game layer
// those below it, the programs and tools what they drive. Anything else is a back-edge.
std::map<std::string, std::set<std::string>> allowed_includes()
{
    std::map<std::string, std::set<std::string>> allowed;
    std::set<std::string> below;
    for (const std::string& layer : GAME_LAYERS) {
        allowed[layer] = below;
        below.insert(layer);
    }
    const std::set<std::string>& game = below;
    auto game_and = [&](std::set<std::string> more) {
        more.insert(game.begin(), game.end());
        return more;
    };
    allowed["main.cpp"] = {"frame", "scenes"};
    // the replay watcher, a program of its own on the game's code
    allowed["watcher"] = game;
    // the headless harness drives the real game and looks at what it holds
    allowed["harness"] = game;
    // the tools' drawing kit reads the platform's font and image files; the asset builder also needs
    // the tune library's loudness meter and draws to the game's layout and the hero's rules (their
    // headers alone); the bots play the game through the harness
    allowed["tools/draw"] = {"platform"};
    allowed["tools/assets"] = {"platform", "tune", "frame", "play", "tools/draw"};
    allowed["tools/bots"] = game_and({"harness", "tools/draw"});
    allowed["tools/pictures"] = game_and({"harness", "tools/bots", "tools/draw"});
    allowed["bench"] = game_and({"harness"});
    allowed["fuzz"] = game_and({"harness"});
    allowed["tests"] = game_and({"harness", "tools/assets", "tools/bots", "tools/draw", "tools/pictures", "watcher"});
    return allowed;
}
const std::map<std::string, std::set<std::string>> ALLOWED_INCLUDES = allowed_includes();

// The folder of ours a path starts with, the deepest one listed ("tools/bots/x.h" ->
// "tools/bots"), or "" when it starts with none.
std::string our_folder(const std::string& path)
{
    std::string best;
    for (const auto& [folder, allowed] : ALLOWED_INCLUDES)
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    return best;
}

// The folder an include names, in either form ("frame/actor.h", <frame/actor.h> -> "frame"); ""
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
        {"tune", "#include \"frame/settings.h\"", false},
        {"tune", "  #  include   \"frame/settings.h\"  // for the reset", false},
        {"tune", "#include <frame/settings.h>", false},
        {"platform", "#include\"frame/actor.h\"", false},
        {"platform", "#include \"../frame/actor.h\"", false},
        {"music_player", "#include \"frame/settings.h\"", false},
        {"frame", "#include \"records/config.h\"", false},
        {"frame", "#include \"scenes/title.h\"", false},
        {"records", "#include \"play/player.h\"", false},
        {"records", "#include \"replay/replay_run.h\"", false},
        {"play", "#include \"scenes/title.h\"", false},
        {"replay", "#include \"scenes/title.h\"", false},
        {"scenes", "#include \"replay/replay_run.h\"", true},
        {"play", "#include \"records/hiscore.h\"", true},
        {"tune", "#include \"platform/platform.h\"", true},
        {"tune", "#include \"tune/tune.h\"", true},
        {"tools/bots", "#include \"tools/pictures/x.h\"", false},
        {"tools/draw", "#include \"frame/settings.h\"", false},
        {"tools/assets", "#include \"harness/harness.h\"", false},
        {"tools/bots", "#include \"tests/harness.h\"", false},
        {"fuzz", "#include <tests/harness.h>", false},
        {"tools/bots", "#include \"harness/harness.h\"", true},
        {"harness", "#include \"tools/bots/autoplayer.h\"", false},
        {"harness", "#include \"harness.h\"", true},
        {"main.cpp", "#include \"scenes/title.h\"", true},
        {"main.cpp", "#include \"tools/draw/canvas.h\"", false},
        {"tools/draw", "#include \"canvas.h\"", true},
        {"tools/bots", "#include <vector>", true},
        {"tests", "#include <sys/stat.h>", true},
        {"frame", "// #include \"scenes/title.h\" is not an include", true},
    };
    for (const auto& c : cases) EXPECT_EQ(include_allowed(c.folder, c.line), c.allowed) << c.folder << ": " << c.line;

    const struct { const char* relative; const char* folder; } places[] = {
        {"main.cpp", "main.cpp"},      {"harness/harness.h", "harness"},
        {"tools/draw/canvas.h", "tools/draw"}, {"frame/actor.h", "frame"},
        {"assets/x/y.cpp", ""},        {"other.cpp", "other.cpp"},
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

// What each object of the game's library defines and uses, as nm lists them ("member.cpp.o:
// T symbol"), by the layer the member's source lies in.
struct LinkedSymbols {
    std::map<std::string, int> defined_in; // symbol -> layer index
    std::map<std::string, std::set<std::string>> used_by_file;
};

int layer_of_member(const std::string& member)
{
    std::string source = member.substr(0, member.size() - std::string(".o").size());
    for (size_t i = 0; i < GAME_LAYERS.size(); i++)
        if (fs::exists(fs::path(TEST_SOURCE_DIR) / GAME_LAYERS[i] / source)) return int(i);
    return -1;
}

LinkedSymbols read_library_symbols(const std::string& library)
{
    LinkedSymbols out;
    std::string command = "nm -A --format=posix \"" + library + "\" 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        // "lib.a[member.cpp.o]: symbol T 0 0" or "lib.a:member.cpp.o: symbol U"
        std::string l(line);
        size_t open = l.find('['), close = l.find("]: ");
        size_t name_at;
        std::string member;
        if (open != std::string::npos && close != std::string::npos) {
            member = l.substr(open + 1, close - open - 1);
            name_at = close + 3;
        } else {
            continue;
        }
        size_t space = l.find(' ', name_at);
        if (space == std::string::npos || space + 1 >= l.size()) continue;
        std::string symbol = l.substr(name_at, space - name_at);
        char kind = l[space + 1];
        if (kind == 'U') out.used_by_file[member].insert(symbol);
        else if (kind != 'w' && kind != 'V' && kind != 'W' && kind != 'v') {
            int layer = layer_of_member(member);
            if (layer >= 0 && !out.defined_in.count(symbol)) out.defined_in[symbol] = layer;
        }
    }
    pclose(pipe);
    return out;
}

// The include rule leaves one way up open: a routine declared low and defined high. The linked
// library shows it: no object calls or reads what only a higher layer defines.
TEST(Layering, NoLayerUsesWhatOnlyAHigherOneDefines)
{
    std::string library = std::string(TEST_BINARY_DIR) + "/libporonchika_core.a";
    ASSERT_TRUE(fs::exists(library)) << library;
    LinkedSymbols symbols = read_library_symbols(library);
    ASSERT_GT(symbols.defined_in.size(), 100u) << "nm listed too little of " << library;
    int checked = 0;
    for (const auto& [member, used] : symbols.used_by_file) {
        int layer = layer_of_member(member);
        if (layer < 0) continue;
        checked++;
        for (const std::string& symbol : used) {
            auto at = symbols.defined_in.find(symbol);
            if (at == symbols.defined_in.end()) continue;
            EXPECT_LE(at->second, layer) << member << " (" << GAME_LAYERS[layer] << ") uses " << symbol
                                         << ", defined in " << GAME_LAYERS[at->second];
        }
    }
    EXPECT_GT(checked, 50);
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
