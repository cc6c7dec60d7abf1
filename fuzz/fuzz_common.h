// fuzz_common.h -- what every fuzz target shares: a scratch program folder and the headless platform.
#pragma once
#include "platform/headless.h"
#include "platform/platform.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A folder that stands in for the program's folder for the whole fuzz run; kept in memory
// (/dev/shm) when the machine has it, so writing a file per input costs little.
inline const std::string& fuzz_folder()
{
    static std::string folder = [] {
        char shm[] = "/dev/shm/poronchika-fuzz-XXXXXX";
        char tmp[] = "/tmp/poronchika-fuzz-XXXXXX";
        const char* made = mkdtemp(shm);
        if (!made) made = mkdtemp(tmp);
        if (!made) std::abort();
        std::string dir = std::string(made) + "/";
        static std::string to_remove = made;
        std::atexit([] { std::error_code ec; std::filesystem::remove_all(to_remove, ec); });
        for (const char* sub : {"image", "sound", "music", "stage"}) mkdir((dir + sub).c_str(), 0755);
        hl_enable(true);
        hl_reset();
        hl_set_base_dir(dir);
        if (pf_init() != 0) std::abort();
        return dir;
    }();
    return folder;
}

// The headless logs of messages and played sounds grow with every input; start the
// platform afresh now and then so a long run keeps a flat memory figure.
inline void fuzz_trim_logs()
{
    if (hl_messages().size() + hl_sounds_played().size() < 10000) return;
    hl_reset();
    hl_set_base_dir(fuzz_folder());
    if (pf_init() != 0) std::abort();
}

// Writes the input as the file rel (relative to the fuzz folder).
inline void fuzz_write_file(const char* rel, const uint8_t* data, size_t size)
{
    fuzz_trim_logs();
    std::string path = fuzz_folder() + rel;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Stops the run with a message libFuzzer shows beside the crashing input.
#define FUZZ_CHECK(cond)                                                               \
    do {                                                                               \
        if (!(cond)) {                                                                 \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                              \
        }                                                                              \
    } while (0)
