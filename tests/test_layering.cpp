// test_layering.cpp -- which folder may include which: the seams between the game's folders.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// The folders each folder may include from, besides itself. Anything else is a back-edge.
const std::map<std::string, std::set<std::string>> ALLOWED_INCLUDES = {
    {"platform", {}},
    {"tune", {"platform"}},
    {"music_player", {"frame", "platform", "tune"}},
    {"frame", {"music_player", "platform", "records", "tune"}},
    {"play", {"frame", "music_player", "platform", "scenes", "tune"}},
    {"scenes", {"frame", "music_player", "platform", "play", "records", "tune"}},
    {"records", {"frame", "music_player", "platform", "play", "tune"}},
    // the asset builder needs the platform's file writers and the tune library's loudness meter;
    // the autoplayer plays the game through the headless harness and looks at the play field
    {"tools", {"frame", "platform", "play", "tests", "tune"}},
};

// The folder a quoted include names ("play/actor.h" -> "play"), or "" for a local or system header.
std::string included_folder(std::string line)
{
    std::string squeezed;
    for (char c : line)
        if (c != ' ' && c != '\t') squeezed += c;
    const char* start = "#include\"";
    if (squeezed.rfind(start, 0) != 0) return "";
    std::string path = squeezed.substr(std::strlen(start));
    size_t slash = path.find('/'), quote = path.find('"');
    if (slash == std::string::npos || slash > quote) return "";
    return path.substr(0, slash);
}

bool include_allowed(const std::string& folder, const std::string& line)
{
    std::string to = included_folder(line);
    return to.empty() || to == folder || ALLOWED_INCLUDES.at(folder).count(to) > 0;
}

TEST(Layering, TheCheckerSeesEveryFormOfABackEdge)
{
    const struct { const char* folder; const char* line; bool allowed; } cases[] = {
        {"tune", "#include \"frame/game.h\"", false},
        {"tune", "  #  include   \"frame/game.h\"  // for the reset", false},
        {"platform", "#include\"play/actor.h\"", false},
        {"records", "#include \"scenes/title.h\"", false},
        {"tune", "#include \"platform/platform.h\"", true},
        {"tune", "#include \"tune/tune.h\"", true},
        {"tools", "#include \"scenes/title.h\"", false},
        {"tools", "#include \"canvas.h\"", true},
        {"tools", "#include <vector>", true},
        {"scenes", "// #include \"tools/canvas.h\" is not an include", true},
    };
    for (const auto& c : cases) EXPECT_EQ(include_allowed(c.folder, c.line), c.allowed) << c.folder << ": " << c.line;
}

TEST(Layering, FoldersIncludeOnlyAlongTheAllowedEdges)
{
    namespace fs = std::filesystem;
    int scanned = 0;
    for (const auto& [folder, allowed] : ALLOWED_INCLUDES) {
        fs::path root = fs::path(TEST_SOURCE_DIR) / folder;
        ASSERT_TRUE(fs::exists(root)) << root;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); n++)
                EXPECT_TRUE(include_allowed(folder, line)) << entry.path() << ":" << n << ": " << line;
            scanned++;
        }
    }
    EXPECT_GT(scanned, 50);
}

} // namespace
