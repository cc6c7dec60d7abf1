// handed_replay.cpp -- watches a replay file the player handed over at the title (declared in scenes/handed_replay.h), keeping the game as it was around it.
#include "scenes/handed_replay.h"

#include <string>

#include "frame/frame_pace.h"
#include "frame/game.h"
#include "frame/scene_table.h"
#include "platform/platform.h"
#include "play/player.h"
#include "play/playing.h"
#include "replay/replay.h"
#include "replay/replay_watch.h"
#include "scenes/title.h"

static const char* const CAPTION = "リプレイ";

// What watching a stage changes of the game around it.
struct GameAround {
    int stage_no, game_mode, screen_mode, score, hiscore, assist_hiscore, assist_speed, assist_more_hp, assist_spare,
        assist_soft_moon, assist_gentle_damp, assist_strong_ball, combo, combo_timer, hp_blink;
    bool trial_mode, boss_stage, focus_loss_answered;
    Actor player, p_weapon;
    ButtonState buttons[2];
    uint32_t random_state;
};

static GameAround game_around()
{
    GameAround g{stage_no, game_mode, screen_mode, score, hiscore, assist_hiscore, assist_speed, assist_more_hp,
                 assist_spare, assist_soft_moon, assist_gentle_damp, assist_strong_ball, combo, combo_timer, hp_blink,
                 trial_mode, boss_stage, PLYNG_focus_loss_answered(), player, p_weapon,
                 {buttons[0], buttons[1]}, pf_random_state()};
    return g;
}

static void put_back(const GameAround& g)
{
    stage_no = g.stage_no;
    game_mode = g.game_mode;
    screen_mode = g.screen_mode;
    score = g.score;
    hiscore = g.hiscore;
    assist_hiscore = g.assist_hiscore;
    assist_speed = g.assist_speed;
    assist_more_hp = g.assist_more_hp;
    assist_spare = g.assist_spare;
    assist_soft_moon = g.assist_soft_moon;
    assist_gentle_damp = g.assist_gentle_damp;
    assist_strong_ball = g.assist_strong_ball;
    combo = g.combo;
    combo_timer = g.combo_timer;
    hp_blink = g.hp_blink;
    trial_mode = g.trial_mode;
    boss_stage = g.boss_stage;
    player = g.player;
    p_weapon = g.p_weapon;
    buttons[0] = g.buttons[0];
    buttons[1] = g.buttons[1];
    pf_seed(g.random_state);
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
    PLYNG_set_focus_loss_answered(around.focus_loss_answered);
    put_back(around);
    scene_no = SCENE_GOTO_TITLE;
    if (!why.empty()) pf_message_box(why.c_str(), CAPTION);
    return !window_closed;
}
