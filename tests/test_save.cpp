// test_save.cpp -- save.dat: what each content reads as, the exact bytes written, the messages.
#include "error_box.h"
#include "harness/harness.h"
#include "platform/platform.h"
#include "records/save.h"
#include <gtest/gtest.h>

namespace {

// The error read_save shows once for every damaged content, each of which sets the stage to 1.
const char* const DAMAGED = "save.dat が壊れています。stage 1 から始めます";

// Each test points the headless harness at its own temporary folder, so save.dat is read and
// written there alone.
struct SaveFile : ::testing::Test {
    TempDir dir;
    void SetUp() override { start_headless(dir.path); }
};

// stage_before is put into stage_no before reading, so a case shows whether the earlier stage
// survives or is replaced.
struct ReadCase {
    const char* name;
    std::string bytes;
    int stage_before;
    int stage_after;
    bool damaged;
};

TEST_F(SaveFile, ReadsEachContent)
{
    // Only the first seven characters count: "00000012" becomes "0000001", which reads as 1, and
    // ten blanks then "5" leave only blanks, so that case is damaged.
    const ReadCase cases[] = {
        {"boss stage", "21", 0, 21, false},
        {"zero", "0", 5, 0, false},
        {"special 99", "99", 0, 99, false},
        {"twelve", "12", 0, 12, false},
        {"leading blanks", "  7", 0, 7, false},
        {"explicit plus", "+5", 0, 5, false},
        {"trailing letters", "12abc", 0, 12, false},
        {"only the first line", "7\n15", 0, 7, false},
        {"CR LF line end", "3\r\n", 0, 3, false},
        {"first seven characters", "00000012", 0, 1, false},
        {"empty", "", 9, 1, true},
        {"blanks only", "   \t ", 9, 1, true},
        {"empty first line", "\n12", 9, 1, true},
        {"22", "22", 9, 1, true},
        {"-1", "-1", 9, 1, true},
        {"100", "100", 9, 1, true},
        {"letters", "abc", 9, 1, true},    // not kept at the earlier stage
        {"letters at start", "abc", 0, 1, true},
        {"a lone sign", "-", 9, 1, true},
        {"binary", std::string("\x00\x07\xff\xfe", 4), 9, 1, true},
        {"long digits", std::string(5000, '1'), 9, 1, true},
        {"long blanks", std::string(10, ' ') + "5", 9, 1, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The harness is reset so each case's messages are checked alone, and the base folder is
        // set again after it.
        hl_reset();
        hl_set_base_dir(dir.path);
        dir.write("save.dat", c.bytes);
        stage_no = c.stage_before;
        read_save();
        EXPECT_EQ(stage_no, c.stage_after);
        if (c.damaged)
            expect_one_error_box(DAMAGED);
        else
            EXPECT_TRUE(hl_messages().empty());
    }
}

TEST_F(SaveFile, MissingFileOrFolderGivesStageOneSilently)
{
    stage_no = 14;
    read_save();
    EXPECT_EQ(stage_no, 1);

    // A folder named save.dat cannot be read as a file, yet it gives stage 1 with no message, as a
    // missing file does.
    std::filesystem::create_directory(dir.file("save.dat"));
    stage_no = 14;
    read_save();
    EXPECT_EQ(stage_no, 1);
    EXPECT_TRUE(hl_messages().empty());
}

TEST_F(SaveFile, WritesTheDigitsAndNothingElse)
{
    const struct { int stage; const char* bytes; } cases[] = {{2, "2"}, {12, "12"}, {21, "21"}, {0, "0"}};
    // Starting from longer old content shows that each write replaces the whole file and leaves no
    // tail behind.
    dir.write("save.dat", "123456789 old and longer");
    for (const auto& c : cases) {
        stage_no = c.stage;
        write_save();
        EXPECT_EQ(dir.read("save.dat"), c.bytes);
    }
    EXPECT_TRUE(hl_messages().empty());
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename(), "save.dat"); // no temporary file left behind
}

TEST_F(SaveFile, WrittenStageReadsBack)
{
    for (int stage : {0, 1, 9, 20, 21, 99}) {
        stage_no = stage;
        write_save();
        // An impossible value shows that read_save really set the stage rather than leaving it as
        // it was.
        stage_no = -5;
        read_save();
        EXPECT_EQ(stage_no, stage);
    }
}

TEST_F(SaveFile, UnwritableFolderSaysItCannotOpen)
{
    // A base folder that does not exist makes the write fail to open.
    hl_set_base_dir(dir.file("no/such/folder"));
    stage_no = 4;
    write_save();
    expect_one_error_box("save.dat が開けません");
}

} // namespace
