// fuzz_config.cpp -- config.dat of any content: every setting but se_flag in range, and what was read survives a save.
#include "fuzz/fuzz_common.h"
#include "records/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_file("config.dat", data, size);
    int v[5];
    load_config(&v[0], &v[1], &v[2], &v[3], &v[4]);
    FUZZ_CHECK(v[0] >= 0 && v[0] <= 3);
    FUZZ_CHECK(v[2] >= 0 && v[2] <= 2);
    FUZZ_CHECK(v[3] >= 0 && v[3] <= 2);
    FUZZ_CHECK(v[4] >= 0 && v[4] <= 1);

    // Whatever was read, written back and read again, gives the same five values.
    SETCF_save_config(v[0], v[1], v[2], v[3], v[4]);
    int again[5];
    load_config(&again[0], &again[1], &again[2], &again[3], &again[4]);
    for (int i = 0; i < 5; i++) FUZZ_CHECK(again[i] == v[i]);
    FUZZ_CHECK(hl_messages().empty());
    return 0;
}
