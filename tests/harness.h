// harness.h -- runs the real program headless in a temporary folder with scripted input.
#pragma once
#include "frame/game.h"
#include "platform/headless.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// A temporary folder that stands in for the program's folder; removed at the end.
struct TempDir {
    std::string path;
    TempDir()
    {
        char tmpl[] = "/tmp/poronchika-test-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string file(const std::string& rel) const { return path + "/" + rel; }
    void write(const std::string& rel, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(file(rel)).parent_path());
        std::ofstream(file(rel), std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const
    {
        std::ifstream in(file(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& rel) const { return std::filesystem::exists(file(rel)); }
};

// Puts the headless platform and every module back as at program start, in folder dir.
inline void start_headless(const std::string& dir)
{
    hl_enable(true);
    hl_reset();
    hl_set_base_dir(dir);
    reset_all_modules();
}

// Runs WinMain in dir. script(frame) is called at each presented frame (1 = the first) to
// set the input for the frames that follow; the run is closed after max_frames presents.
// Returns WinMain's result.
inline int run_game(const std::string& dir, int max_frames, std::function<void(int)> script = nullptr)
{
    start_headless(dir);
    hl_set_frame_hook([=](int frame) {
        if (script) script(frame);
        return frame < max_frames;
    });
    int rc = WinMain(nullptr, nullptr, nullptr, 0);
    hl_set_frame_hook(nullptr);
    return rc;
}
