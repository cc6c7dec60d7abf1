// autoplay.cpp -- plays every stage with the autoplayer: a table of the run, or input scripts for the game fuzzer.
#include "tools/autoplayer.h"
#include "tools/harness/harness.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Each stage may run for STAGE_BUDGET + RUN_OVERHEAD = 16000 presented frames in all. The budget
// covers the opening and title as well as play, so a slow clear can still run out.
constexpr int STAGE_BUDGET = 15000;   // play frames a stage may take
constexpr int RUN_OVERHEAD = 1000;    // presented frames of opening, title and count-down
constexpr int SEED_FRAMES = 6000;     // presented frames at most in a recorded script
// The last row is printed as "21 (boss)", not as a plain number.
constexpr int LAST_STAGE = 21;
// In write_seeds the fresh start has stage -1, so it is played the newcomer's way too.
constexpr int FIRST_HARD_STAGE = 4;   // stages before it are played the newcomer's way

std::string program_folder()
{
    char buf[4096];
    // readlink does not end the string with a null, so one byte is kept free for it. If the call
    // fails, the current folder is used.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    buf[n] = '\0';
    return std::filesystem::path(buf).parent_path().string();
}

// The built game's asset folders sit beside the tools folder.
std::string asset_root() { return (std::filesystem::path(program_folder()) / "..").string(); }

int write_table(const char* path)
{
    // The runs go in a scratch copy because each run deletes and rewrites save.dat, config.dat and
    // hiscore.dat in its game folder.
    TempDir dir;
    copy_game_assets(asset_root(), dir.path);
    std::string text = "# Stages played by the autoplayer\n\n"
                       "Written by `build/tools/autoplay --table docs/stages.md`. Each stage starts from the title's "
                       "continue entry in NORMAL mode with a fresh stock (3 weapons, 20 hit points); stages 1-3 are "
                       "played the newcomer's way (pump under the nearest block, damp on the way down, step away "
                       "from falling pieces), the rest by the full autoplayer. A frame is 20 ms.\n\n"
                       "| Stage | Cleared | Frames to clear | Seconds | Stocks lost | Hit points lost | Hits | Combos |\n"
                       "|---|---|---|---|---|---|---|---|\n";
    int failures = 0;
    for (int n = 1; n <= LAST_STAGE; n++) {
        AutoplayStyle style = n < FIRST_HARD_STAGE ? STYLE_NEWCOMER : STYLE_EXPERT;
        StageRun r = autoplay_run(dir.path, n, style, STAGE_BUDGET + RUN_OVERHEAD);
        char row[256];
        // A frame is 20 ms, so frames / 50 gives the whole seconds and (frames % 50) * 2 gives the
        // hundredths. For example, 1234 frames prints as 24.68.
        std::snprintf(row, sizeof row, "| %s | %s | %d | %d.%02d | %d | %d | %d | %d |\n",
                      n == LAST_STAGE ? "21 (boss)" : std::to_string(n).c_str(), r.cleared ? "yes" : "NO", r.frames,
                      r.frames / 50, r.frames % 50 * 2, r.stocks_lost, r.hp_lost, r.hits, r.combos);
        text += row;
        std::fputs(row, stdout);
        if (!r.cleared) failures++;
    }
    // The file is written once, after every stage has been played. The exit code is 1 if any stage
    // was not cleared.
    std::ofstream(path) << text;
    return failures ? 1 : 0;
}

int write_seeds(const char* folder)
{
    TempDir dir;
    copy_game_assets(asset_root(), dir.path);
    std::filesystem::create_directories(folder);
    for (int start = 0; start < SCRIPT_STARTS; start++) {
        const char* save = script_save(start);
        // script_save gives null for the fresh start. Stage -1 then makes autoplay_run choose the
        // new-game entry, and the map check below is skipped.
        int stage = save ? std::atoi(save) : -1;
        char map[32];
        std::snprintf(map, sizeof map, "stage/No%02d.csv", stage);
        if (save && !std::filesystem::exists(dir.file(map))) continue; // no map: nothing to play
        std::vector<ScriptFrame> frames;
        AutoplayStyle style = stage < FIRST_HARD_STAGE ? STYLE_NEWCOMER : STYLE_EXPERT;
        // One ScriptFrame is recorded for each presented frame, from the opening on, up to
        // SEED_FRAMES.
        StageRun r = autoplay_run(dir.path, stage, style, SEED_FRAMES, &frames);
        std::string name = save ? std::string("save") + save : "fresh";
        // The file is named save<stage>.script, or fresh.script for a new game.
        std::ofstream(std::string(folder) + "/" + name + ".script", std::ios::binary) << script_bytes(start, frames);
        std::printf("%s: %zu frames, stage %d %s\n", name.c_str(), frames.size(), r.stage,
                    r.cleared ? "cleared" : "not cleared yet");
    }
    // A script is kept even if the stage was not cleared, so the result is always 0.
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--table") == 0) return write_table(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0) return write_seeds(argv[2]);
    // Any other arguments print the usage and exit with 2.
    std::fprintf(stderr, "usage: autoplay --table FILE.md | --seeds FOLDER\n");
    return 2;
}
