// fuzz_save.cpp -- save.dat of any content: a stage the game accepts, damage reported with stage 1, and a clean round trip.
#include "fuzz/fuzz_common.h"
#include "frame/run_vars.h"
#include "records/save.h"

static bool accepted(int n) { return (n >= 0 && n <= STAGE_BOSS) || n == SAVE_STAGE_SPECIAL; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_file("save.dat", data, size);
    size_t shown = hl_messages().size();
    stage_no = 5; // the stage of an earlier run
    read_save();
    FUZZ_CHECK(accepted(stage_no));
    FUZZ_CHECK(hl_messages().size() <= shown + 1);
    if (hl_messages().size() == shown + 1) {
        FUZZ_CHECK(hl_messages().back().text == "save.dat が壊れています。stage 1 から始めます");
        FUZZ_CHECK(stage_no == 1);
    }

    // What was read, written and read again, is the same stage, with nothing to report.
    int read = stage_no;
    shown = hl_messages().size();
    write_save();
    stage_no = -1;
    read_save();
    FUZZ_CHECK(stage_no == read);
    FUZZ_CHECK(hl_messages().size() == shown);
    return 0;
}
