// replay_run.cpp -- records each stage from the end of its count-down to its end, and keeps the runs beside the records.
#include "replay/replay_run.h"

#include <cstdio>

#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/play_input.h"
#include "frame/scene_table.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "play/blocks.h"
#include "play/player.h"
#include "play/playing.h"
#include "play/stage_table.h"
#include "records/safe_write.h"
#include "replay/run_state.h"

const char* const REPLAY_LAST_FILE = "last.replay";
const char* const REPLAY_FAULT_FILE = "fault.replay";

std::string replay_best_file(int stage) { return stage_files(stage).best; }

std::string replay_demo_file(int stage) { return stage_files(stage).demo; }

uint32_t stage_map_check()
{
    uint32_t crc = 0;
    for (const Actor& b : blocks) {
        const int32_t cell[4] = {b.state, b.kind, b.hp, b.max_hp};
        crc = replay_crc32(reinterpret_cast<const uint8_t*>(cell), sizeof cell, crc);
    }
    return crc;
}

// The path of a replay file where the records live, "" when that folder cannot be written.
static std::string writable_path(const std::string& name)
{
    std::string path = pf_record_path(name.c_str());
    if (path.empty()) return "";
    std::string folder = path.substr(0, path.rfind('/') + 1);
    return pf_file_writable(folder.empty() ? "." : folder) ? path : "";
}

// A replay is kept quietly: a run that cannot be kept never stops play or asks the player anything.
static bool keep(const std::string& name, const std::string& bytes)
{
    std::string path = writable_path(name);
    return !path.empty() && !bytes.empty() && write_file_safely(path, bytes) == SAFE_WRITE_OK;
}

void replay_stage_starts()
{
    replay_record_stop();
    if (play_input_watched() || writable_path(REPLAY_LAST_FILE).empty()) return;
    replay_record_start(run_state_now());
}

static uint32_t shown_frame_hash() { return replay_frame_hash(pf_shown_pixels(), PF_SCREEN_W * PF_SCREEN_H); }

void replay_play_frame(int result)
{
    if (!replay_recording()) return;
    replay_record_frame(play_input_read());
    if (result == PLAY_GOES_ON) return;
    bool cleared = result != PLAY_GAME_OVER;
    std::string bytes = replay_record_bytes(cleared ? REPLAY_CLEARED : REPLAY_LOST, shown_frame_hash());
    uint32_t frames = replay_recorded_frames();
    replay_record_stop();
    keep(REPLAY_LAST_FILE, bytes);
    if (!cleared) return;
    std::string best = replay_best_file(stage_no);
    Replay kept;
    std::string path = pf_record_path(best.c_str());
    bool loaded = !path.empty() && replay_load(path, &kept, nullptr);
    const ReplayStart& now = replay_recorded_start();
    // a best of another map or another version of the game is replaced: it may not replay here
    bool same_game = kept.start.map_check == now.map_check && kept.start.version == now.version;
    if (loaded && same_game && kept.end.outcome == REPLAY_CLEARED && kept.end.frames <= frames) return;
    keep(best, bytes);
}

int replay_play_progress()
{
    int result = PLYNG_progress();
    replay_play_frame(result);
    return result;
}

void replay_keep_unfinished()
{
    if (!replay_recording()) return;
    std::string bytes = replay_record_bytes(REPLAY_UNFINISHED, shown_frame_hash());
    replay_record_stop();
    keep(REPLAY_LAST_FILE, bytes);
}

std::string replay_write_fault()
{
    if (!replay_recording()) return "";
    std::string bytes = replay_record_bytes(REPLAY_UNFINISHED, 0);
    replay_record_stop();
    return keep(REPLAY_FAULT_FILE, bytes) ? pf_record_path(REPLAY_FAULT_FILE) : "";
}

std::string replay_prepare_stage(const Replay& replay)
{
    const ReplayStart& s = replay.start;
    replay_record_stop();
    run_state_put(s, RUN_PUT_WITH_THE_RUN);
    game_mode = MODE_NEXT_STAGE;
    play_input_watch(&replay.frames[0]); // the hero's placing moves no pointer of the one who watches
    load_stage_map();
    if (stage_map_check() != s.map_check) {
        play_input_watch(nullptr);
        return "ステージ " + std::to_string(s.stage) + " の地図が、記録した時のものと違います";
    }
    load_tune(stage_files(stage_no).tune.c_str()); // the stage's tune, as the stage intro loads it
    place_player(true);
    run_state_put(s, RUN_PUT_ON_THE_HERO);
    load_assets(PLAYER_ASSETS); // released by the play scene
    boss_stage = stage_no == STAGE_BOSS;
    run_state_put(s, RUN_PUT_LAST);
    scene_no = SCENE_PLAY;
    play_input_watch(nullptr);
    return "";
}

bool replay_watch_frame(const Replay& replay, uint32_t i)
{
    if (i >= replay.frames.size()) return false;
    play_input_watch(&replay.frames[i]);
    // as the frame loop does after every shown frame and before every scene's frame
    pf_clear_draw_screen();
    pf_set_blend(PF_BLEND_NONE, 255);
    pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
    bool stays = scene_frame(SCENE_PLAY);
    play_input_watch(nullptr);
    return stays;
}
