// fuzz_stage.cpp -- a stage map of any content: every cell empty or a whole standing block, the same from file or text.
#include "fuzz/fuzz_common.h"
#include "frame/run_vars.h"
#include "play/blocks.h"
#include <cstring>

static Actor read_from_file[BLOCK_COUNT];

static void check_cell(int cell, const Actor& b)
{
    if (b.state == ACTOR_FREE) {
        static const Actor empty{};
        FUZZ_CHECK(std::memcmp(&b, &empty, sizeof b) == 0);
        return;
    }
    FUZZ_CHECK(b.kind >= 0 && b.kind <= BLOCK_KIND_GUARD);
    const Actor expected = standing_block(cell, b.kind);
    FUZZ_CHECK(std::memcmp(&b, &expected, sizeof b) == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_file("stage/No07.csv", data, size);
    reset_blocks_module();
    stage_no = 7;
    load_stage_map();
    bool breakable = false;
    for (int i = 0; i < BLOCK_COUNT; i++) {
        check_cell(i, blocks[i]);
        breakable |= blocks[i].state == ACTOR_ACTIVE && blocks[i].kind != BLOCK_KIND_GUARD;
    }
    std::memcpy(read_from_file, blocks, sizeof blocks);

    // The same text handed over at once fills the grid the same way.
    parse_stage_map(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(std::memcmp(read_from_file, blocks, sizeof blocks) == 0);

    // The first update reports block clear exactly when no breakable block stands.
    FUZZ_CHECK(update_blocks() == !breakable);
    return 0;
}
