// harness.h -- runs the real program headless in a temporary folder with scripted input.
#pragma once
#include "frame/buttons.h"
#include "frame/main_loop.h"
#include "frame/run_vars.h"
#include "platform/headless.h"
#include "platform/media_bytes.h"
#include "scenes/game_table.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include <string>

// A temporary folder that stands in for the program's folder, under TMPDIR (else /tmp); removed at the end.
struct TempDir {
    std::string path;
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "poronchika-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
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

// Little-endian bytes of a file header field.
inline constexpr auto& le32 = le32_bytes;
inline constexpr auto& le16 = le16_bytes;

// A 16-bit mono 22050 Hz PCM WAV file of n samples of a quiet square wave.
inline std::string wav_bytes(int n)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < n; i++) samples.push_back(int16_t((i / 25) % 2 ? 3000 : -3000));
    return wav_file_bytes(samples.data(), samples.size(), 1, 22050);
}

// A 24-bit BMP file of w x h pixels; pixel(x, y) gives 0xRRGGBB.
inline std::string bmp_bytes(int w, int h, std::function<uint32_t(int, int)> pixel)
{
    return bmp_file_bytes(w, h, pixel);
}

// How often a sound whose file name ends in name has been played so far.
inline int times_played(const std::string& name)
{
    int n = 0;
    for (const std::string& s : hl_sounds_played())
        if (s.size() >= name.size() && s.compare(s.size() - name.size(), name.size(), name) == 0) n++;
    return n;
}

// A stage map with one weak block in the middle of an empty wall.
inline std::string one_block_map()
{
    std::string map;
    for (int i = 0; i < 132; i++) map += std::string(i == 60 ? "0" : "255") + (i % 11 == 10 ? "\n" : ",");
    return map;
}

// The file of stage map n.
inline std::string stage_file(int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "stage/No%02d.csv", n);
    return name;
}

// Every stage map (No00 to No21) in dir, each holding map.
template <class Folder>
inline void write_stage_maps(const Folder& dir, const std::string& map = one_block_map())
{
    for (int n = 0; n <= STAGE_BOSS; n++) dir.write(stage_file(n), map);
}

// Puts the headless platform and every module back as at program start, in folder dir.
inline void start_headless(const std::string& dir)
{
    hl_enable(true);
    hl_reset();
    hl_set_base_dir(dir);
    reset_all_modules();
}

// The press guard seen from a script: a press lasts one frame, and the next one counts as new only
// after the button was up for SCRIPT_PRESS_UP_FRAMES frames (the game wants BUTTON_PRESS_GUARD
// checks up; one frame more leaves no doubt).
enum { SCRIPT_PRESS_UP_FRAMES = BUTTON_PRESS_GUARD + 1 };
struct PressGuard {
    int up_frames = 0;
    // once a presented frame, with whether the button was held for it
    void frame(bool was_down) { up_frames = was_down ? 0 : up_frames + 1; }
    bool ready(bool down_now) const { return !down_now && up_frames >= SCRIPT_PRESS_UP_FRAMES; }
};

// A scripted mouse for the frame hook: press(x, y) holds a button from the next frame for one
// frame, once the press guard lets a new press through.
struct Mouse {
    PressGuard guard;
    bool down = false;
    // call once per presented frame, before asking for a press
    void tick()
    {
        guard.frame(down);
        if (down) hl_set_buttons(0);
        down = false;
    }
    bool ready() const { return guard.ready(down); }
    void move(int x, int y) { hl_set_mouse(x, y); }
    void press(int x, int y, int button = 1)
    {
        hl_set_mouse(x, y);
        hl_set_buttons(button);
        down = true;
    }
};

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
