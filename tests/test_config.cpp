// test_config.cpp -- reading and writing config.dat, and the crash-safe record write.
#include "harness/harness.h"
#include "platform/platform.h"
#include "records/config.h"
#include "records/safe_write.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The five values load_config writes, in its argument order, so whole results can be compared in
// one step.
struct Settings { int screen, se, channel, sps, bps; };
bool operator==(const Settings& a, const Settings& b)
{
    return a.screen == b.screen && a.se == b.se && a.channel == b.channel && a.sps == b.sps && a.bps == b.bps;
}
std::ostream& operator<<(std::ostream& o, const Settings& s)
{
    return o << s.screen << ',' << s.se << ',' << s.channel << ',' << s.sps << ',' << s.bps;
}

Settings load_from(const TempDir& dir)
{
    start_headless(dir.path);
    // Starting every field at -7 shows that load_config writes all five, even when the file is
    // missing.
    Settings s{-7, -7, -7, -7, -7};
    load_config(&s.screen, &s.se, &s.channel, &s.sps, &s.bps);
    return s;
}

TEST(LoadConfig, Table)
{
    // Each value keeps its file value only when in range, otherwise it takes its default (1, 1, 2,
    // 2, 1); the second value is taken unchecked (7 stays 7). Empty fields take no slot, digits
    // end at the first other character, a field with no number or with an overflowing one takes
    // the default, and only the first line and its first 31 characters are read.
    struct Case { const char* name; std::string content; Settings expected; } cases[] = {
        {"plain", "2,0,1,0,0", {2, 0, 1, 0, 0}},
        {"full screen, silent", "3,0,0,1,0", {3, 0, 0, 1, 0}},
        {"out of range", "1,1,9,-1,7", {1, 1, 2, 2, 1}},
        {"empty field skipped", "0,1,,1,1,0", {0, 1, 1, 1, 0}},
        {"only the first value", "2", {2, 1, 2, 2, 1}},
        {"screen mode out of range", "4,1,2,2,1", {1, 1, 2, 2, 1}},
        {"sound switch unchecked", "0,7,2,2,1", {0, 7, 2, 2, 1}},
        {"blanks and letters after numbers", " 2 ,0abc, 1x,0,0", {2, 0, 1, 0, 0}},
        {"a field with no number", "x,0,1,0,0", {1, 0, 1, 0, 0}},
        {"empty file", "", {1, 1, 2, 2, 1}},
        {"line end after the values", "0,0,1,1,0\r\n", {0, 0, 1, 1, 0}},
        {"only the first line counts", "\n2,0,1,0,0", {1, 1, 2, 2, 1}},
        {"too large for 32 bits", "99999999999,0,1,0,0", {1, 0, 1, 0, 0}},
        {"binary", std::string("\x00\xff\x01,\x02", 5), {1, 1, 2, 2, 1}},
        {"longer than 31 characters", "0,0,0,0,                        0", {0, 0, 0, 0, 1}},
        {"commas only", ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,", {1, 1, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("config.dat", c.content);
        EXPECT_EQ(load_from(dir), c.expected) << c.name;
    }
}

TEST(LoadConfig, MissingFileGivesDefaultsAndCreatesNothing)
{
    TempDir dir;
    // A missing file yields the defaults and is not created.
    EXPECT_EQ(load_from(dir), (Settings{1, 1, 2, 2, 1}));
    EXPECT_FALSE(dir.exists("config.dat"));
}

TEST(SaveConfig, WritesExactlyTheLineWithNoLineEnd)
{
    TempDir dir;
    start_headless(dir.path);
    // The old text is longer than the new line, so any leftover tail would show in the comparison.
    dir.write("config.dat", "1,1,2,2,1 and some old text that is longer");
    SETCF_save_config(2, 0, 1, 0, 0);
    EXPECT_EQ(dir.read("config.dat"), "2,0,1,0,0");
    EXPECT_EQ(load_from(dir), (Settings{2, 0, 1, 0, 0}));
    EXPECT_TRUE(hl_messages().empty());
    int files = 0;
    // Only config.dat is left, so the temporary used for the write was removed.
    for (auto& e : std::filesystem::directory_iterator(dir.path)) files += e.is_regular_file();
    EXPECT_EQ(files, 1); // no temporary file left behind
}

TEST(SaveConfig, FailuresShowTheirMessageAndKeepTheOldFile)
{
    TempDir dir;
    start_headless(dir.path);
    // A directory at config.dat's path makes the open fail, which shows a message with this text
    // and caption.
    std::filesystem::create_directory(dir.file("config.dat"));
    SETCF_save_config(0, 0, 0, 0, 0);
    ASSERT_EQ(hl_messages().size(), 1u);
    EXPECT_EQ(hl_messages()[0].text, "config.dat が開けません");
    EXPECT_EQ(hl_messages()[0].caption, "ERROR SETCF_save_config()");

    if (getuid() != 0) { // root writes through any file mode
        TempDir ro;
        start_headless(ro.path);
        ro.write("config.dat", "0,1,2,2,1");
        // A read-only file must keep its old content after the save attempt.
        chmod(ro.file("config.dat").c_str(), 0444);
        SETCF_save_config(2, 0, 0, 0, 0);
        EXPECT_EQ(ro.read("config.dat"), "0,1,2,2,1");
        EXPECT_EQ(hl_messages().size(), 1u);
    }
}

TEST(SafeWrite, ReplacesTheFileOrRefusesBeforeTouchingIt)
{
    // A file in a folder that does not exist cannot be opened, so the write refuses.
    EXPECT_EQ(write_file_safely("/nonexistent-folder/x.dat", "1"), SAFE_WRITE_OPEN_FAILED);
    TempDir dir;
    dir.write("hiscore.dat", "1234");
    EXPECT_EQ(write_file_safely(dir.file("hiscore.dat"), "99999"), SAFE_WRITE_OK);
    EXPECT_EQ(dir.read("hiscore.dat"), "99999");
}

TEST(SafeWrite, SweepsTemporariesLeftByAKilledWrite)
{
    TempDir dir;
    // Leftovers named after the record plus .tmp. and six characters are swept on that record's
    // next write; a longer suffix, or another record's temporary, is kept.
    dir.write("save.dat.tmp.a1B2c3", "1");
    dir.write("save.dat.tmp.zzzzzz", "");
    dir.write("save.dat.tmp.keep-me-longer", "x"); // not one of ours
    dir.write("hiscore.dat.tmp.a1B2c3", "2");     // another record's write may be under way
    EXPECT_EQ(write_file_safely(dir.file("save.dat"), "5"), SAFE_WRITE_OK);
    EXPECT_FALSE(dir.exists("save.dat.tmp.a1B2c3"));
    EXPECT_FALSE(dir.exists("save.dat.tmp.zzzzzz"));
    EXPECT_TRUE(dir.exists("save.dat.tmp.keep-me-longer"));
    EXPECT_TRUE(dir.exists("hiscore.dat.tmp.a1B2c3"));
    EXPECT_EQ(dir.read("save.dat"), "5");
}

} // namespace
