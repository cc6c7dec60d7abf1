// harness.h -- runs the real program headless in a temporary folder with scripted input.
#pragma once
#include "frame/game.h"
#include "platform/headless.h"
#include <cstdint>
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

// A 16-bit mono 22050 Hz PCM WAV file of n samples of a quiet square wave.
inline std::string wav_bytes(int n)
{
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (int i = 0; i < n; i++) data += u16(uint16_t((i / 25) % 2 ? 3000 : -3000));
    return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
           u32(44100) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

// A 24-bit BMP file of w x h pixels; pixel(x, y) gives 0xRRGGBB.
inline std::string bmp_bytes(int w, int h, std::function<uint32_t(int, int)> pixel)
{
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    int row = (w * 3 + 3) / 4 * 4;
    std::string img;
    for (int y = h - 1; y >= 0; y--) {
        std::string r;
        for (int x = 0; x < w; x++) {
            uint32_t c = pixel(x, y);
            r += char(c & 255);
            r += char((c >> 8) & 255);
            r += char((c >> 16) & 255);
        }
        r.resize(size_t(row), '\0');
        img += r;
    }
    return "BM" + u32(54 + uint32_t(img.size())) + u32(0) + u32(54) + u32(40) + u32(uint32_t(w)) + u32(uint32_t(h)) +
           u16(1) + u16(24) + u32(0) + u32(uint32_t(img.size())) + u32(2835) + u32(2835) + u32(0) + u32(0) + img;
}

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
