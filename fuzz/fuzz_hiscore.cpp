// fuzz_hiscore.cpp -- hiscore.dat of any content: a high score in 0..999999, damage reported with 0, and a clean round trip.
#include "fuzz/fuzz_common.h"
#include "frame/run_vars.h"
#include "records/hiscore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_file("hiscore.dat", data, size);
    size_t shown = hl_messages().size();
    hiscore = 0; // read once, at program start
    read_hiscore();
    FUZZ_CHECK(hiscore >= 0 && hiscore <= 999999);
    FUZZ_CHECK(hl_messages().size() <= shown + 1);
    if (hl_messages().size() == shown + 1) {
        FUZZ_CHECK(hl_messages().back().text == "hiscore.dat が壊れています。ハイスコア 0 から始めます");
        FUZZ_CHECK(hiscore == 0);
    }

    // A game over below the high score writes it unchanged; it reads back the same.
    int read = hiscore;
    shown = hl_messages().size();
    score = read / 2;
    write_hiscore();
    FUZZ_CHECK(hiscore == read);
    hiscore = 0;
    read_hiscore();
    FUZZ_CHECK(hiscore == read);
    FUZZ_CHECK(hl_messages().size() == shown);
    return 0;
}
