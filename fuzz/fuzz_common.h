// fuzz_common.h -- what every fuzz target shares: a scratch program folder and the headless platform.
#pragma once
#include "platform/headless.h"
#include "platform/platform.h"
#include "scenes/game_table.h"
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A folder that stands in for the program's folder for the whole fuzz run, named after the
// process; under TMPDIR when it is set, else kept in memory (/dev/shm) when the machine has it,
// so writing a file per input costs little. Folders left by runs that crashed (their process is
// gone) are removed.
inline const std::string& fuzz_folder()
{
    static std::string folder = [] {
        namespace fs = std::filesystem;
        const char* tmpdir = std::getenv("TMPDIR");
        fs::path root = tmpdir && *tmpdir ? tmpdir : fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root, ec)) {
            std::string name = e.path().filename().string();
            if (name.rfind("poronchika-fuzz-", 0) != 0) continue;
            int pid = std::atoi(name.c_str() + 16);
            if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
        }
        static std::string made = (root / ("poronchika-fuzz-" + std::to_string(getpid()))).string();
        fs::remove_all(made, ec);
        if (mkdir(made.c_str(), 0700) != 0) std::abort();
        std::atexit([] { std::error_code ignored; fs::remove_all(made, ignored); });
        std::string dir = made + "/";
        for (const char* sub : {"image", "sound", "music", "stage"}) mkdir((dir + sub).c_str(), 0755);
        hl_enable(true);
        hl_reset();
        hl_set_base_dir(dir);
        reset_all_modules(); // as the program starts
        if (pf_init() != 0) std::abort();
        return dir;
    }();
    return folder;
}

// The headless logs of messages and played sounds grow with every input. An input that
// leaves more allocations than it frees makes libFuzzer run a full leak scan, so the
// platform starts afresh after any message (and after many sounds) to keep them balanced.
inline void fuzz_trim_logs()
{
    if (hl_messages().empty() && hl_sounds_played().size() < 10000) return;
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
