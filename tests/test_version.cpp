// test_version.cpp -- the manual pages, the changelog and the metainfo name the version the game is built as.
#include "frame/version.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// The first line of a source file that starts with start (after blanks); "" when none does.
std::string first_line_starting(const char* file, const std::string& start)
{
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/" + file);
    EXPECT_TRUE(in.good()) << file;
    for (std::string line; std::getline(in, line);) {
        size_t text = line.find_first_not_of(" \t");
        if (text != std::string::npos && line.compare(text, start.size(), start) == 0) return line.substr(text);
    }
    return "";
}

// The build makes the version from project(VERSION); what it writes into a replay is what it shows.
TEST(Version, TheNumbersAndTheTextAgree)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d", GAME_VERSION[0], GAME_VERSION[1], GAME_VERSION[2]);
    EXPECT_STREQ(text, GAME_VERSION_TEXT);
}

// The texts a release writes by hand: each names the version in its newest (first) entry.
TEST(Version, ThePackagingNamesTheGamesVersion)
{
    const std::string v = GAME_VERSION_TEXT;
    struct Case { const char* file; const char* line_start; std::string named; } cases[] = {
        {"packaging/changelog", "poronchika (", "poronchika (" + v + ")"},
        {"packaging/net.mugworks.poronchika.metainfo.xml", "<release ", "<release version=\"" + v + "\""},
        {"packaging/poronchika.6", ".TH ", "\"poronchika " + v + "\""},
        {"packaging/poronchika-replay.6", ".TH ", "\"poronchika " + v + "\""},
    };
    for (const Case& c : cases) {
        std::string line = first_line_starting(c.file, c.line_start);
        EXPECT_NE(line.find(c.named), std::string::npos) << c.file << ": " << line << "\nnames no " << c.named;
    }
}

} // namespace
