// web_reference.cpp -- what the browser test holds the page to: the autoplayer's stage 1 run from a fresh
// start as an input script, the headless frames (with their lettering boxes) of its title and its end,
// the replay the desktop kept of the run, and the same run on a gamepad as the pad's readings.
#include "frame/run_vars.h"
#include "harness/game_script.h"
#include "tools/bots/autoplayer.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int RUN_FRAMES = 6000;   // presented frames at most: the opening, the title and stage 1
constexpr int SETTLE_FRAMES = 500; // after the script, untouched, until the next stage's record is written


std::string boxes_json(const std::vector<HlBox>& boxes)
{
    std::string s = "[";
    for (const HlBox& b : boxes) {
        char item[64];
        std::snprintf(item, sizeof item, "%s[%d,%d,%d,%d]", s.size() > 1 ? "," : "", b.x1, b.y1, b.x2, b.y2);
        s += item;
    }
    return s + "]";
}

// Takes away the records of an earlier run, as a page opened for the first time has none.
void fresh_start(const TempDir& dir)
{
    for (const char* file : {"config.dat", "save.dat", "hiscore.dat", "last.replay", "best-01.replay"})
        std::filesystem::remove(dir.file(file));
}

// What the replay saw: the last title frame before the way into play, and the end.
struct Replay {
    int title_frame = 0, end_frame = 0;
    std::vector<HlBox> title_boxes, end_boxes;
};

// The script played again from a fresh start as the page plays it, the title's and the end's frames
// saved into out.
Replay replay_as_page(const TempDir& dir, const std::vector<ScriptFrame>& frames, const std::string& out)
{
    fresh_start(dir);
    int count = int(frames.size());
    Replay r;
    run_game(dir.path, count + SETTLE_FRAMES, [&](int presented) {
        if (scene_no == SCENE_TITLE) {
            r.title_frame = presented;
            r.title_boxes = hl_text_boxes();
            hl_save_frame(out + "/title.bmp");
        }
        if (presented > count) {
            if (!r.end_frame && dir.exists("save.dat")) {
                r.end_frame = presented;
                hl_save_frame(out + "/end.bmp");
                r.end_boxes = hl_text_boxes();
            }
            return;
        }
        ScriptFrame f = frames[size_t(presented - 1)];
        hl_set_mouse(f.x, f.y);
        hl_set_buttons(f.buttons & SCRIPT_BUTTONS);
    });
    return r;
}

// The pad's readings, one a frame as PAD_RECORD_BYTES little-endian bytes: the stick's x and y
// (signed) and the PadButton bits. The pad is plugged in on every frame.
constexpr int PAD_RECORD_BYTES = 6;

std::string pad_bytes(const std::vector<PadReading>& readings)
{
    std::string out;
    out.reserve(readings.size() * PAD_RECORD_BYTES);
    for (const PadReading& r : readings)
        for (int v : {r.stick_x, r.stick_y, r.buttons}) {
            out += char(v & 0xff);
            out += char((v >> 8) & 0xff);
        }
    return out;
}

// The pad's readings given again from a fresh start, as the page gives them; after the last one the
// pad stays plugged in, untouched. Returns the frame at which save.dat was first written (0: never).
int replay_pad(const TempDir& dir, const std::vector<PadReading>& readings)
{
    fresh_start(dir);
    int count = int(readings.size()), saved_at = 0;
    PadReading rest;
    rest.connected = true;
    run_game(dir.path, count + SETTLE_FRAMES, [&](int presented) {
        if (!saved_at && dir.exists("save.dat")) saved_at = presented;
        hl_set_pad(presented <= count ? readings[size_t(presented - 1)] : rest);
    });
    hl_set_pad(PadReading{});
    return saved_at;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_reference OUT_FOLDER\n");
        return 2;
    }
    std::string out = argv[1];
    std::filesystem::create_directories(out);
    TempDir dir;
    copy_game_assets(built_asset_root(), dir.path);
    std::vector<ScriptFrame> frames;
    StageRun run = autoplay_run(dir.path, -1, STYLE_NEWCOMER, RUN_FRAMES, &frames);
    if (!run.cleared) {
        std::fprintf(stderr, "the autoplayer did not clear stage 1\n");
        return 1;
    }
    std::string script = script_bytes(0, frames);
    std::ofstream(out + "/stage1.script", std::ios::binary) << script;

    Replay r = replay_as_page(dir, frames, out);
    // stage 1's clear as the desktop kept it, which the page's recording of the script must equal
    // (last.replay holds the next stage, cut short when the run was closed)
    if (dir.exists("best-01.replay"))
        std::filesystem::copy_file(dir.file("best-01.replay"), out + "/stage1.replay",
                                   std::filesystem::copy_options::overwrite_existing);
    int count = int(frames.size());
    std::string save = dir.read("save.dat");

    std::vector<PadReading> pad;
    fresh_start(dir);
    StageRun pad_run = autoplay_run_pad(dir.path, -1, STYLE_NEWCOMER, RUN_FRAMES, &pad);
    hl_set_pad(PadReading{});
    if (!pad_run.cleared) {
        std::fprintf(stderr, "the autoplayer on a pad did not clear stage 1\n");
        return 1;
    }
    std::ofstream(out + "/stage1.pad", std::ios::binary) << pad_bytes(pad);
    int pad_end = replay_pad(dir, pad);
    std::string pad_save = dir.read("save.dat");

    std::ofstream(out + "/reference.json")
        << "{\"frames\":" << count << ",\"titleFrame\":" << r.title_frame << ",\"endFrame\":" << r.end_frame
        << ",\"save\":\"" << save << "\",\"titleBoxes\":" << boxes_json(r.title_boxes)
        << ",\"endBoxes\":" << boxes_json(r.end_boxes) << ",\"padFrames\":" << pad.size()
        << ",\"padEndFrame\":" << pad_end << ",\"padSave\":\"" << pad_save << "\"}\n";
    if (!r.end_frame || !pad_end) {
        std::fprintf(stderr, "the replayed run wrote no save.dat\n");
        return 1;
    }
    std::printf("stage 1 cleared in %d frames of play; %d frames in the script, title at frame %d, save.dat %s\n",
                run.frames, count, r.title_frame, save.c_str());
    std::printf("on a pad: cleared in %d frames of play; %d readings, save.dat %s at frame %d\n", pad_run.frames,
                int(pad.size()), pad_save.c_str(), pad_end);
    return 0;
}
