// make_demos.cpp -- a demo replay of a clear of every stage, played on the built maps by the panel's casual persona.
// make_demos OUT_FOLDER [STAGE...]: writes OUT_FOLDER/stageNN.replay for each stage (all of 0..21 and 99 by default).
// make_demos --check FOLDER: watches every demo in FOLDER headless and says whether each still plays to its clear.
// make_demos --hash FILE...: watches each replay headless and prints its play frames and last frame's hash.
#include "frame/layout.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "replay/replay.h"
#include "replay/replay_run.h"
#include "replay/replay_watch.h"
#include "harness/harness.h"
#include "tools/bots/persona.h"
#include "frame/buttons.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int STAGES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 99};
constexpr int SEEDS = 20;               // tries of a persona before the next is asked
constexpr int FRAME_LIMIT = 20000;      // presented frames a try may take, title included
constexpr int PRESS_GUARD = 5, TITLE_SETTLE = 2, KEEP_AWAY_SPREADS = 2;

// Plays stage from the title's continue entry with the persona until play is left; true when the
// run was kept as a clear (last.replay in dir).
bool play_stage(const TempDir& dir, int stage, const HumanLimits& limits, uint32_t seed)
{
    std::filesystem::remove(dir.file(REPLAY_LAST_FILE));
    for (const char* f : {"config.dat", "hiscore.dat"}) std::filesystem::remove(dir.file(f));
    dir.write("save.dat", std::to_string(stage));
    human_start(limits, seed);
    int play_frames = 0, up_frames = 0, title_frames = 0;
    bool chosen = false, down = false;
    run_game(dir.path, FRAME_LIMIT, [&](int frame) {
        if (frame == 1) {
            pf_seed(seed * 2654435761u + 7);
            autoplay_keep_away(KEEP_AWAY_SPREADS * limits.hand_spread);
            autoplay_seek_slots(limits.seeks_slots);
        }
        if (scene_no == SCENE_PLAY) {
            play_frames++;
        } else if (play_frames > 0) {
            hl_request_close();
            return;
        }
        up_frames = down ? 0 : up_frames + 1;
        bool ready = !down && up_frames >= PRESS_GUARD;
        int buttons = 0;
        if (scene_no < SCENE_TITLE) {
            if (ready) hl_set_mouse(10, 10), buttons = 1;
        } else if (scene_no == SCENE_TITLE) {
            if (++title_frames >= TITLE_SETTLE && ready && !chosen) {
                hl_set_mouse(TITLE_ENTRY_CENTRE[1].x, TITLE_ENTRY_CENTRE[1].y); // continue
                buttons = 1;
                chosen = true;
            }
        } else if (scene_no == SCENE_SET_STAGE) {
            int scale = screen_mode >= 0 && screen_mode <= 2 ? screen_mode + 1 : 1;
            hl_set_mouse(HERO_START.x / scale, HERO_START.y / scale);
        } else if (scene_no == SCENE_PLAY) {
            HandInput h = human_hand();
            hl_set_mouse(h.x, h.y);
            buttons = h.buttons;
        }
        down = buttons != 0;
        hl_set_buttons(buttons);
    });
    hl_reset();
    Replay r;
    return replay_load(dir.file(REPLAY_LAST_FILE), &r, nullptr) && r.end.outcome == REPLAY_CLEARED;
}

// What a replay watched headless to its end drew: the play frames run (the one that left the
// stage counted) and the hash of the last frame drawn.
struct Watched {
    bool started = false;
    uint32_t frames = 0, last_hash = 0, last_unlettered_hash = 0;
    int scene_after = SCENE_PLAY;
};

Watched watch_headless(const TempDir& dir, const Replay& r)
{
    start_headless(dir.path);
    init_system(nullptr);
    Watched w;
    w.started = replay_prepare_stage(r).empty();
    uint32_t i = 0;
    while (w.started && i < r.frames.size() && replay_watch_frame(r, i)) {
        w.last_hash = replay_frame_hash(pf_drawn_pixels(), PF_SCREEN_W * PF_SCREEN_H);
        w.last_unlettered_hash = unlettered_frame_hash();
        i++;
    }
    w.frames = i + 1;
    w.scene_after = scene_no;
    shutdown_system();
    hl_reset();
    return w;
}

// Watches the demo headless to its end: true when play left the stage in its last frame, cleared,
// on the frame it was recorded to end on.
bool plays_to_its_clear(const TempDir& dir, const Replay& r)
{
    Watched w = watch_headless(dir, r);
    return w.started && w.frames == r.end.frames && w.scene_after != SCENE_GAME_OVER && w.last_hash == r.end.last_frame_hash;
}

// Watches each replay file headless and says what it drew beside what was recorded; 1 when any
// could not be read or drew another last frame than the one recorded.
int hash_replays(char** files, int count)
{
    TempDir dir;
    copy_game_assets(built_asset_root(), dir.path);
    int failed = 0;
    for (int f = 0; f < count; f++) {
        Replay r;
        std::string said;
        if (!replay_load(files[f], &r, &said)) {
            std::printf("%s\n", said.c_str());
            failed++;
            continue;
        }
        Watched w = watch_headless(dir, r);
        std::printf("%s: stage %d, %u play frames, last frame %08x, recorded %08x, without lettering %08x\n", files[f],
                    int(r.start.stage), unsigned(w.frames), unsigned(w.last_hash), unsigned(r.end.last_frame_hash),
                    unsigned(w.last_unlettered_hash));
        failed += !w.started || w.last_hash != r.end.last_frame_hash;
    }
    return failed ? 1 : 0;
}

int check_demos(const std::string& folder)
{
    TempDir dir;
    copy_game_assets(built_asset_root(), dir.path);
    int failed = 0;
    for (int stage : STAGES) {
        std::string path = folder + "/" + std::filesystem::path(replay_demo_file(stage)).filename().string();
        Replay r;
        std::string said;
        bool ok = replay_load(path, &r, &said) && plays_to_its_clear(dir, r);
        std::printf("stage %d: %s\n", stage, ok ? "plays to its clear" : said.empty() ? "does not play to its clear" : said.c_str());
        failed += !ok;
    }
    return failed ? 1 : 0;
}

const Persona* persona(const char* name)
{
    for (int i = 0; i < PANEL_SIZE; i++)
        if (std::strcmp(PANEL[i].name, name) == 0) return &PANEL[i];
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_FOLDER [STAGE...]\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "--check") == 0) return argc == 3 ? check_demos(argv[2]) : 2;
    if (std::strcmp(argv[1], "--hash") == 0) return hash_replays(argv + 2, argc - 2);
    std::string out = argv[1];
    std::filesystem::create_directories(out);
    std::vector<int> stages;
    for (int i = 2; i < argc; i++) stages.push_back(std::atoi(argv[i]));
    if (stages.empty()) stages.assign(std::begin(STAGES), std::end(STAGES));

    TempDir dir;
    copy_game_assets(built_asset_root(), dir.path);
    // the casual player first; a stage it never clears is shown by the skilled one
    const Persona* players[] = {persona("casual"), persona("skilled")};
    int failed = 0;
    for (int stage : stages) {
        bool made = false;
        for (const Persona* p : players) {
            for (uint32_t seed = 1; seed <= SEEDS && !made; seed++) {
                if (!play_stage(dir, stage, p->limits, seed)) continue;
                std::string bytes = dir.read(REPLAY_LAST_FILE);
                std::string name = std::filesystem::path(replay_demo_file(stage)).filename().string();
                std::ofstream(out + "/" + name, std::ios::binary) << bytes;
                Replay r;
                replay_parse(bytes, &r);
                std::printf("%s: stage %d cleared by the %s persona (seed %u) in %u frames, %zu bytes\n", name.c_str(),
                            stage, p->name, seed, r.end.frames, bytes.size());
                made = true;
            }
            if (made) break;
        }
        if (!made) {
            std::fprintf(stderr, "stage %d: no persona cleared it in %d tries\n", stage, SEEDS);
            failed++;
        }
    }
    return failed ? 1 : 0;
}
