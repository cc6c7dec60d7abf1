// make_assets.cpp -- builds the game's pictures and sounds from their text sources and copies tunes and maps.
//   make_assets <assets dir> <build dir>          writes image/, sound/, music/ (tunes checked), stage/ under the build dir
//   make_assets --sheet <assets dir> <build dir> <out.bmp> [name...]   a contact sheet at 3x of every built
//                                                                       picture, or of the named ones
//   make_assets --mock <assets dir> <build dir> <out.bmp>   the pictures put together into mock screens at 3x
//   make_assets --wavs <assets dir> <out dir>     every tune of <assets dir>/music as a WAV file, to listen to
// The picture modes letter with the glyphs of <assets dir>/image/glyphs.txt.
#include "tools/draw/lettering.h"
#include "tools/assets/mockups.h"
#include "tools/assets/pictures.h"
#include "tools/assets/synth.h"
#include "tune/tune.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

// Pictures at 3x on a grey-blue ground (so the key shows as black), in rows, each with its name:
// the named ones, or all when no name is given.
static int make_sheet(const std::string& build, const std::string& out, const std::vector<std::string>& names) {
    const int S = 3, W = 1400, GAP = 12;
    std::vector<std::pair<std::string, Canvas>> pics;
    for (const Picture& p : PICTURES)
        if (names.empty() || std::find(names.begin(), names.end(), p.name) != names.end())
            pics.push_back({p.name, read_bmp(build + "/image/" + p.name + ".bmp")});
    int x = GAP, y = GAP, row_h = 0, H = GAP;
    std::vector<std::pair<int, int>> at;
    for (auto& [name, c] : pics) {
        int w = c.w * S, h = c.h * S + 10;
        if (x + w > W - GAP) { x = GAP; y += row_h + GAP; row_h = 0; }
        at.push_back({x, y});
        x += w + GAP;
        row_h = std::max(row_h, h);
        H = y + row_h + GAP;
    }
    Canvas sheet(W, H, 0x404858);
    for (size_t i = 0; i < pics.size(); i++) {
        blit(sheet, scaled(pics[i].second, S, S), at[i].first, at[i].second + 10, false);
        std::string label = pics[i].first;
        for (char& ch : label) ch = ch == '_' ? '-' : (char)toupper(ch);
        draw_text(sheet, at[i].first, at[i].second, label.c_str(), LT);
    }
    return write_bmp(out, sheet) ? 0 : 1;
}

// Copies the files of one kind; a tune is checked first, and one that does not check stops the build.
static void copy_folder(const fs::path& from, const fs::path& to, const std::string& ext) {
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        if (!e.is_regular_file() || e.path().extension() != ext) continue;
        std::string error;
        if (ext == ".pttune" && !tune_check_file(e.path().c_str(), &error))
            throw std::runtime_error(e.path().filename().string() + ": " + error);
        fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
    }
}

// Seconds from the start to the end of one pass after the loop point: the longest track's.
static double tune_seconds(const Tune& tune) {
    const double TICKS_PER_BEAT = TUNE_TICKS_WHOLE / 4;
    double longest = 0;
    for (const TuneTrack& track : tune.tracks) {
        int tempo = tune.tempo;
        double seconds = 0;
        for (const TuneEvent& ev : track.events) {
            if (ev.kind == EV_TEMPO) tempo = ev.a;
            if (ev.kind == EV_NOTE || ev.kind == EV_REST) seconds += ev.ticks * 60.0 / (tempo * TICKS_PER_BEAT);
        }
        longest = std::max(longest, seconds);
    }
    return longest;
}

// Every tune as a WAV file to listen to or measure with sox: once through, a second pass of the
// loop, and three seconds more.
static int write_tune_wavs(const fs::path& music, const fs::path& out) {
    const int TAIL_SECONDS = 3;
    fs::create_directories(out);
    int failed = 0;
    for (const auto& e : fs::directory_iterator(music)) {
        if (e.path().extension() != ".pttune") continue;
        Tune tune;
        std::string error;
        fs::path wav = out / (e.path().stem().string() + ".wav");
        bool ok = tune_load_file(e.path().c_str(), &tune, &error) &&
                  tune_write_wav(e.path().c_str(), wav.c_str(), int(std::ceil(tune_seconds(tune))) + TAIL_SECONDS, &error);
        if (!ok) fprintf(stderr, "make_assets: %s: %s\n", e.path().filename().c_str(), error.c_str());
        failed += !ok;
    }
    return failed ? 1 : 0;
}

int main(int argc, char** argv) {
    try {
        bool sheet = argc >= 5 && !strcmp(argv[1], "--sheet"), mock = argc == 5 && !strcmp(argv[1], "--mock");
        bool wavs = argc == 4 && !strcmp(argv[1], "--wavs");
        if (argc != 3 && !sheet && !mock && !wavs) {
            fprintf(stderr, "usage: make_assets <assets dir> <build dir>"
                            " | --sheet <assets dir> <build dir> <out.bmp> [name...]"
                            " | --mock <assets dir> <build dir> <out.bmp>"
                            " | --wavs <assets dir> <out dir>\n");
            return 2;
        }
        if (wavs) return write_tune_wavs(fs::path(argv[2]) / "music", argv[3]);
        fs::path src = argv[sheet || mock ? 2 : 1];
        load_lettering((src / "image" / "glyphs.txt").string());
        if (sheet) return make_sheet(argv[3], argv[4], std::vector<std::string>(argv + 5, argv + argc));
        if (mock) return make_mockups(argv[3], argv[4]);
        fs::path out = argv[2];
        fs::create_directories(out / "image");
        fs::create_directories(out / "sound");
        for (const Picture& p : PICTURES) {
            Canvas c = p.build((src / "image").string());
            for (rgb px : c.px)
                if (!in_palette(px)) throw std::runtime_error(std::string(p.name) + ": a colour outside the palette");
            if (!write_bmp((out / "image" / (std::string(p.name) + ".bmp")).string(), c))
                throw std::runtime_error(std::string("cannot write ") + p.name);
        }
        for (const auto& e : fs::directory_iterator(src / "sound")) {
            if (e.path().extension() != ".txt" || e.path().stem() == "README") continue;
            std::vector<int16_t> s = synth_file(e.path().string());
            if (!write_wav((out / "sound" / (e.path().stem().string() + ".wav")).string(), s, SYNTH_RATE))
                throw std::runtime_error("cannot write " + e.path().stem().string());
        }
        copy_folder(src / "music", out / "music", ".pttune");
        copy_folder(src / "stage", out / "stage", ".csv");
    } catch (const std::exception& e) {
        fprintf(stderr, "make_assets: %s\n", e.what());
        return 1;
    }
    return 0;
}
