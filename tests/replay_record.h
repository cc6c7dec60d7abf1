// replay_record.h -- a stage played headless by the autoplayer from the title, the hash of every play frame it showed, and the replay it left.
#pragma once
#include "frame/layout.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play/playing.h"
#include "replay/replay.h"
#include "replay/replay_run.h"
#include "tools/bots/autoplayer.h"
#include "harness/harness.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

enum { PRESS_GUARD = 5, TITLE_SETTLE = 2, FRAME_LIMIT = 20000 };

// A program folder with the built assets linked in; records written beside them.
struct GameFolder : TempDir {
    GameFolder()
    {
        for (const char* sub : {"image", "sound", "music", "stage"})
            std::filesystem::create_directory_symlink(std::filesystem::path(TEST_BINARY_DIR) / sub, file(sub));
    }
};

inline uint32_t shown_hash() { return replay_frame_hash(hl_frame_buffer(), PF_SCREEN_W * PF_SCREEN_H); }

struct Recorded {
    std::vector<uint32_t> hashes; // of every presented play frame of the last stage played
    bool left_play = false;
};

enum { ENTRY_CONTINUE = 1, ENTRY_TRIAL = 2 };

// From program start, takes the title's entry (continue at stage, or TRIAL from stage 1) and
// lets the autoplayer play stages stages until play is left. In each stage play is paused by the
// right button and by a lost focus, and resumed. At play frame fault_at (when not 0) the play
// scene is put at a step it does not have; at play frame close_at (when not 0) the window is closed.
inline Recorded record_stage(const TempDir& dir, int stage, int fault_at = 0, int entry = ENTRY_CONTINUE, int stages = 1,
                             int close_at = 0)
{
    dir.write("save.dat", std::to_string(stage));
    Recorded rec;
    int play_frames = 0, up_frames = 0, title_frames = 0, stages_left = stages;
    bool chosen = false, down = false;
    run_game(dir.path, FRAME_LIMIT, [&](int) {
        if (scene_no == SCENE_PLAY) {
            rec.hashes.push_back(shown_hash());
            play_frames++;
        } else if (play_frames > 0) {
            play_frames = 0;
            if (--stages_left > 0 && scene_no == SCENE_SET_STAGE) {
                rec.hashes.clear();
            } else {
                rec.left_play = true;
                hl_request_close();
                return;
            }
        }
        up_frames = down ? 0 : up_frames + 1;
        bool ready = !down && up_frames >= PRESS_GUARD;
        int buttons = 0;
        bool focused = true;
        if (scene_no < SCENE_TITLE) {
            if (ready) hl_set_mouse(10, 10), buttons = 1;
        } else if (scene_no == SCENE_TITLE) {
            if (++title_frames >= TITLE_SETTLE && ready && !chosen) {
                hl_set_mouse(TITLE_ENTRY_CENTRE[entry].x, TITLE_ENTRY_CENTRE[entry].y);
                buttons = 1;
                chosen = true;
            }
        } else if (scene_no == SCENE_PLAY) {
            HandInput h = autoplay_hand(STYLE_EXPERT);
            hl_set_mouse(h.x, h.y);
            buttons = h.buttons;
            if (play_frames == 150 || play_frames == 200 || play_frames == 320) buttons = 2; // pause, resume
            focused = play_frames < 300 || play_frames >= 310;                               // pauses at 300
            if (play_frames == fault_at) st_prog_num = 99;
            if (play_frames == close_at) hl_request_close();
        }
        down = buttons != 0;
        hl_set_buttons(buttons);
        hl_set_focus(focused);
    });
    return rec;
}

inline Replay load_replay(const TempDir& dir, const std::string& name)
{
    Replay r;
    std::string said;
    EXPECT_TRUE(replay_load(dir.file(name), &r, &said)) << said;
    return r;
}

