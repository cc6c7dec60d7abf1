// fuzz_game.cpp -- the whole game played through any script of input frames; every rule checked after every frame.
#include "harness/game_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameWatch run = run_game_script(GAME_ASSET_DIR, data, size);
    if (!run.fault.empty()) {
        std::fprintf(stderr, "fuzz check failed: %s\n", run.fault.c_str());
        std::abort();
    }
    return 0;
}
