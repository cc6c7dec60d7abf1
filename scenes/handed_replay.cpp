// handed_replay.cpp -- watches a replay file the player handed over at the title (declared in scenes/handed_replay.h), keeping the game as it was around it.
#include "scenes/handed_replay.h"

#include <string>

#include "frame/frame_pace.h"
#include "frame/buttons.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/scene_table.h"
#include "platform/platform.h"
#include "play/player.h"
#include "play/playing.h"
#include "replay/replay.h"
#include "replay/replay_watch.h"
#include "replay/run_state.h"
#include "scenes/title.h"

static const char* const CAPTION = "リプレイ";

// What watching a stage changes of the game around it: the run's state (replay/run_state.h lists
// it), and besides it the mode, both high scores, the hero and the ball whole, and the buttons.
struct GameAround {
    ReplayStart run;
    int game_mode, hiscore, assist_hiscore;
    bool boss_stage;
    Actor player, p_weapon;
    ButtonState buttons[2];
};

static GameAround game_around()
{
    return {run_state_now(), game_mode, hiscore, assist_hiscore, boss_stage, player, p_weapon, {buttons[0], buttons[1]}};
}

static void put_back(const GameAround& g)
{
    run_state_put_all(g.run);
    game_mode = g.game_mode;
    hiscore = g.hiscore;
    assist_hiscore = g.assist_hiscore;
    boss_stage = g.boss_stage;
    player = g.player;
    p_weapon = g.p_weapon;
    buttons[0] = g.buttons[0];
    buttons[1] = g.buttons[1];
}

static bool window_closed = false;

// 50 pictures a second, whatever pace the run was played at (as the desktop's watcher shows them);
// false when the one who watches leaves.
enum { SHOWN_FRAME_MS = 20 };
static bool next_shown_frame()
{
    pf_show_cursor(true);
    pf_present();
    wait_frame_mark(frame_mark_ms, SHOWN_FRAME_MS);
    if (pf_process_messages() == -1) window_closed = true;
    return !window_closed && !pf_escape_held();
}

bool watch_handed_replay()
{
    if (scene_no != SCENE_TITLE || !TITLE_waits_for_choice()) return true;
    std::string path = pf_take_handed_file();
    if (path.empty()) return true;
    Replay replay;
    std::string said;
    if (!replay_load(path, &replay, &said)) {
        pf_message_box(said.c_str(), CAPTION);
        return true;
    }
    GameAround around = game_around();
    TITLE_leave();
    window_closed = false;
    std::string why = watch_replay(replay, next_shown_frame);
    // the Escape that left the replay is not the one that ends the game
    while (!window_closed && pf_escape_held()) {
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
        next_shown_frame();
    }
    PLYNG_release();
    reset_playing_module();
    put_back(around);
    scene_no = SCENE_GOTO_TITLE;
    if (!why.empty()) pf_message_box(why.c_str(), CAPTION);
    return !window_closed;
}
