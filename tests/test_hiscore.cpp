// test_hiscore.cpp -- reading and writing hiscore.dat: good numbers, damaged files, unwritable files.
#include "error_box.h"
#include "harness/harness.h"
#include "records/hiscore.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const DAMAGED = "hiscore.dat が壊れています。ハイスコア 0 から始めます";

// One file's content with the value read_hiscore must leave behind, and whether reading it must
// raise exactly one error box with the damage message or raise none.
struct ReadCase {
    const char* name;
    std::string content;
    int expected;
    bool damaged;
};

// Lets the test framework show a failing case by its name rather than by its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class HiscoreRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(HiscoreRead, GivesTheNumberOrReportsDamage)
{
    const ReadCase& c = GetParam();
    TempDir dir;
    start_headless(dir.path);
    dir.write("hiscore.dat", c.content);
    // A value no case expects, so that a read which left hiscore untouched would fail for good and
    // damaged files alike.
    hiscore = 4321; // whatever an earlier run left: the file decides
    read_hiscore();
    EXPECT_EQ(hiscore, c.expected);
    if (c.damaged)
        expect_one_error_box(DAMAGED);
    else
        EXPECT_TRUE(hl_messages().empty());
    // The file is compared byte for byte after the read, damaged or not.
    EXPECT_EQ(dir.read("hiscore.dat"), c.content); // reading never repairs the file
}

// The expected values pin the reading rules: leading blanks and a plus sign pass, text after the
// digits and lines after the first are ignored, while a missing number, a sign without digits, a
// negative or anything above 999999 counts as damage and gives 0. Thirty-one zeros then 42 read as
// 0 without a complaint, yet 300 nines are damage. The generator turns each case's name into the
// test's name.
INSTANTIATE_TEST_SUITE_P(
    Files, HiscoreRead,
    ::testing::Values(
        ReadCase{"Zero", "0", 0, false},
        ReadCase{"Top", "999999", 999999, false},
        ReadCase{"Plain", "1234", 1234, false},
        ReadCase{"LeadingBlanks", " \t 77", 77, false},
        ReadCase{"TrailingLetters", "1234abc", 1234, false},
        ReadCase{"PlusSign", "+50", 50, false},
        ReadCase{"OnlyFirstLineCounts", "12\n999", 12, false},
        ReadCase{"WindowsLineEnd", "5000\r\n", 5000, false},
        ReadCase{"ThirtyOneZerosThenDigits", std::string(31, '0') + "42", 0, false},
        ReadCase{"Empty", "", 0, true},
        ReadCase{"OnlyBlanks", "   ", 0, true},
        ReadCase{"EmptyFirstLine", "\n123", 0, true},
        ReadCase{"TooHigh", "1000000", 0, true},
        ReadCase{"Negative", "-5", 0, true},
        ReadCase{"Letters", "abc", 0, true},
        ReadCase{"SignWithoutDigits", "-x", 0, true},
        ReadCase{"Binary", std::string("\x00\xff\x01" "123", 6), 0, true},
        ReadCase{"HugeNumber", std::string(300, '9'), 0, true}),
    [](const auto& info) { return info.param.name; });

// A missing file differs from a damaged one: no message, and reading does not create it.
TEST(Hiscore, NoFileGivesZeroSilentlyAndCreatesNothing)
{
    TempDir dir;
    start_headless(dir.path);
    hiscore = 10;
    read_hiscore();
    EXPECT_EQ(hiscore, 0);
    EXPECT_TRUE(hl_messages().empty());
    EXPECT_FALSE(dir.exists("hiscore.dat"));
}

TEST(Hiscore, FolderOfThatNameIsUnreadableAndUnwritable)
{
    TempDir dir;
    start_headless(dir.path);
    // A folder in the file's place reads as silently as a missing file, but writing to it fails.
    std::filesystem::create_directory(dir.file("hiscore.dat"));
    read_hiscore();
    EXPECT_EQ(hiscore, 0);
    EXPECT_TRUE(hl_messages().empty());

    score = 300;
    write_hiscore();
    // Score 300 beats the hiscore of 0 just read, so the raise stays in memory even though the
    // write reports it cannot open the file.
    EXPECT_EQ(hiscore, 300);
    expect_one_error_box("hiscore.dat が開けません");
}

TEST(Hiscore, WriteRaisesAndAlwaysRewrites)
{
    TempDir dir;
    start_headless(dir.path);
    struct Step { int score; int expected; };
    // Traced: 0 stays 0, 150 raises to 150, 90 keeps 150 yet the file is still rewritten with 150,
    // and 999999 is the top.
    for (Step s : {Step{0, 0}, Step{150, 150}, Step{90, 150}, Step{999999, 999999}}) {
        score = s.score;
        write_hiscore();
        EXPECT_EQ(hiscore, s.expected);
        EXPECT_EQ(dir.read("hiscore.dat"), std::to_string(s.expected)); // the digits alone, no line end
    }
    EXPECT_TRUE(hl_messages().empty());
    for (auto& entry : std::filesystem::directory_iterator(dir.path)) // no temporary file left behind
        EXPECT_EQ(entry.path().filename(), "hiscore.dat");
}

TEST(Hiscore, DamagedFileIsOverwrittenByTheNextWrite)
{
    TempDir dir;
    start_headless(dir.path);
    // Read as damaged, leaving 0; the later read of 40 shows the write replaced the garbage.
    dir.write("hiscore.dat", "garbage");
    read_hiscore();
    score = 40;
    write_hiscore();
    EXPECT_EQ(dir.read("hiscore.dat"), "40");
    hiscore = 0;
    read_hiscore();
    EXPECT_EQ(hiscore, 40);
}

// The file holds 100, so 500 and then 1000 each raise the hiscore; each failed write must add
// exactly one message.
void write_twice_to_protected_file(const TempDir& dir)
{
    start_headless(dir.path);
    read_hiscore();
    for (int i = 1; i <= 2; i++) {
        score = 500 * i;
        write_hiscore();
        EXPECT_EQ(hiscore, 500 * i);
        ASSERT_EQ(hl_messages().size(), size_t(i));
        EXPECT_EQ(hl_messages().back().text, "hiscore.dat が開けません");
    }
}

// Root writes through any file mode, so as root the writes are made by a child that has become
// the user nobody: the file's mode then means to the game what it means to a player. The folder
// stays open to new files, as a player's own folder is.
TEST(Hiscore, WriteProtectedFileKeepsTheRaisedScoreAndComplainsEachTime)
{
    const uid_t NOBODY = 65534;
    const int CANNOT_CHANGE_USER = 77;
    TempDir dir;
    dir.write("hiscore.dat", "100");
    chmod(dir.file("hiscore.dat").c_str(), 0444);
    if (getuid() != 0) {
        write_twice_to_protected_file(dir);
    } else {
        chmod(dir.path.c_str(), 0777);
        // Flushed before the fork so that output still buffered is not written twice, once by each
        // process.
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is changed before the user, since once it is nobody the process can no
            // longer change its group.
            if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(CANNOT_CHANGE_USER);
            write_twice_to_protected_file(dir);
            std::fflush(nullptr);
            // _exit leaves the framework's own exit work undone; the parent learns the child's
            // result only from this status.
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), CANNOT_CHANGE_USER) << "root could not become nobody";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";
    }
    // After both failed writes the file still holds what the test wrote.
    EXPECT_EQ(dir.read("hiscore.dat"), "100");
    for (auto& entry : std::filesystem::directory_iterator(dir.path)) // no temporary file left behind
        EXPECT_EQ(entry.path().filename(), "hiscore.dat");
}

} // namespace
