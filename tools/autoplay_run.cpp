// autoplay_run.cpp -- plays a start of the game headless with the autoplayer and records its input as a script.
#include "tools/autoplayer.h"
#include "frame/game.h"
#include "frame/layout.h"
#include "platform/headless.h"
#include "play/player.h"
#include "play/playing.h"
#include "tools/harness/harness.h"
#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

// The title's click waits this many title frames.
constexpr int TITLE_SETTLE = 2;      // title frames before its menu takes a press

// Watches a run: play frames, losses, hits and combos, and how the stage ended.
struct RunWatch {
    StageRun run;
    int last_combo = 0;
    // Once over is set, frame() changes nothing more.
    bool over = false;   // cleared or lost

    // Play frames are counted up to, but not including, the frame whose step shows a clear or a
    // loss.
    void frame()
    {
        if (over || scene_no != SCENE_PLAY) return;
        if (st_prog_num == PLAY_STEP_BLOCK_CLEAR || st_prog_num == PLAY_STEP_BOSS_CLEAR) {
            run.cleared = true;
            over = true;
        } else if (st_prog_num == PLAY_STEP_PLAYER_LOST || st_prog_num == PLAY_STEP_WEAPON_EXPIRED) {
            over = true;
        } else {
            run.frames++;
        }
        // combo grows with each chained hit. If it drops to a smaller positive value, a new chain
        // has begun. For example, going from 3 to 1 adds 1 hit and ends one combo. A drop to 0
        // adds no hits.
        if (combo > last_combo) run.hits += combo - last_combo;
        if (combo < last_combo && combo > 0) run.hits += combo;
        if (combo < last_combo && last_combo >= 2) run.combos++;
        run.best_combo = std::max(run.best_combo, combo);
        // A chain of two or more that is still going when the stage ends is counted as a combo.
        if (over && combo >= 2) run.combos++;
        last_combo = combo;
        run.stage = stage_no;
        // Losses are read as the shortfall from a full stock and full hit points on the latest
        // frame.
        run.stocks_lost = WEAPON_FULL_STOCK - p_weapon.hp;
        run.hp_lost = PLAYER_FULL_HP - player.hp;
    }
};

// Puts the record files of a start into game_dir and takes away those of earlier runs.
void write_start_files(const std::string& game_dir, const char* save)
{
    // The old record files are removed so that every run starts from the same state. When
    // continuing, save.dat holds only the stage number as text.
    for (const char* f : {"save.dat", "config.dat", "hiscore.dat"})
        std::filesystem::remove(game_dir + "/" + f);
    if (save) std::ofstream(game_dir + "/save.dat") << save;
}

void apply(const ScriptFrame& f)
{
    hl_set_mouse(f.x, f.y);
    hl_set_buttons(f.buttons);
}

} // namespace

std::string built_asset_root()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // If the executable's path cannot be read, the parent of the current folder is used.
    if (n <= 0) return "..";
    buf[n] = '\0';
    return (std::filesystem::path(buf).parent_path() / "..").string();
}

void copy_game_assets(const std::string& asset_root, const std::string& game_dir)
{
    namespace fs = std::filesystem;
    // Only these four asset folders are copied. Files already in game_dir are overwritten.
    for (const char* folder : {"image", "sound", "music", "stage"})
        fs::copy(fs::path(asset_root) / folder, fs::path(game_dir) / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

StageRun autoplay_run(const std::string& game_dir, int stage, AutoplayStyle style, int max_frames,
                      std::vector<ScriptFrame>* record)
{
    // The style is captured, and autoplay_hand is asked for input once on every play frame.
    return autoplay_run_with(game_dir, stage, max_frames, [style] { return autoplay_hand(style); }, nullptr, record);
}

StageRun autoplay_run_with(const std::string& game_dir, int stage, int max_frames,
                           const std::function<HandInput()>& play_hand, const std::function<void()>& at_start,
                           std::vector<ScriptFrame>* record)
{
    write_start_files(game_dir, stage < 0 ? nullptr : std::to_string(stage).c_str());
    RunWatch watch;
    ScriptFrame hand{0, 0, 0, 0};
    PressGuard guard;
    int title_frames = 0;
    bool entry_chosen = false;
    ScreenPoint entry = TITLE_ENTRY_CENTRE[stage < 0 ? 0 : 1]; // new game, or continue
    run_game(game_dir, max_frames, [&](int frame) {
        // at_start runs only on the first frame, before any input is applied.
        if (frame == 1 && at_start) at_start();
        watch.frame();
        // On the frame the run ends, no input is applied or recorded.
        if (watch.over) {
            hl_request_close();
            return;
        }
        // a press lasts one frame, then the button is let go for at least the press guard
        bool was_down = hand.buttons != 0;
        guard.frame(was_down);
        // Outside play the buttons are let go on every frame, so each menu click lasts only one
        // frame.
        if (scene_no != SCENE_PLAY) hand.buttons = 0;
        bool ready = guard.ready(was_down);
        if (scene_no < SCENE_TITLE) {
            // Before the title, the button is clicked at (10, 10) each time the guard allows, to
            // get through the opening scenes.
            if (ready) hand = ScriptFrame{10, 10, 1, 0};
        } else if (scene_no == SCENE_TITLE) {
            // The entry is clicked only once, and only after the title has settled.
            if (++title_frames >= TITLE_SETTLE && ready && !entry_chosen) {
                hand = ScriptFrame{entry.x, entry.y, 1, 0};
                entry_chosen = true;
            }
        } else if (scene_no == SCENE_SET_STAGE) {
            int scale = window_factor();
            // While the stage is being set up, the pointer rests on the hero's start point,
            // divided by the window factor, with no button held.
            hand = ScriptFrame{HERO_START.x / scale, HERO_START.y / scale, 0, 0};
        } else if (scene_no == SCENE_PLAY) {
            HandInput h = play_hand();
            hand = ScriptFrame{h.x, h.y, h.buttons, 0};
        }
        apply(hand);
        // Menu frames are recorded as well as play frames, so a script replays the run from the
        // opening onward.
        if (record) record->push_back(hand);
    });
    return watch.run;
}
