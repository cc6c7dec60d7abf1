// test_record_files.cpp -- what save.dat and hiscore.dat accept in their place: a device is no file for one, a file for the other.
#include "error_box.h"
#include "harness/harness.h"
#include "records/hiscore.h"
#include "records/save.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(RecordFiles, ADeviceIsNoSaveFileButAnEmptyHiscoreFile)
{
    const struct {
        const char* file;
        void (*read)();
        int* value;
        int value_after;
        const char* message; // nullptr: read silently
    } cases[] = {
        {"save.dat", read_save, &stage_no, 1, nullptr},
        {"hiscore.dat", read_hiscore, &hiscore, 0, "hiscore.dat が壊れています。ハイスコア 0 から始めます"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        start_headless(dir.path);
        std::filesystem::create_symlink("/dev/null", dir.file(c.file));
        *c.value = 7;
        c.read();
        EXPECT_EQ(*c.value, c.value_after);
        if (c.message)
            expect_one_error_box(c.message);
        else
            EXPECT_TRUE(hl_messages().empty());
    }
}

} // namespace
