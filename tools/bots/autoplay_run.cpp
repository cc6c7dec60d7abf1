// autoplay_run.cpp -- plays a start of the game headless with the autoplayer and records its input as a script.
#include "tools/bots/autoplayer.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/layout.h"
#include "platform/headless.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "play/playing.h"
#include "harness/harness.h"
#include "platform/in_pad.h"
#include "platform/platform.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int TITLE_SETTLE = 2;      // title frames before its menu takes a press

constexpr int UNDER_BOSS_PX = 40;      // px either side of the boss's column counted as under it
constexpr int ROW_TOP_END = 170;       // px: the hero's centre above this stands at the top of his box
constexpr int ORBIT_SAFE_Y = 212;      // px: below this the orbiting weapon cannot reach him
constexpr int MOVING = 192;            // subpixels a frame the hero must move to count as moving
constexpr int NEAR_SLACK = 3;          // px of slack when matching a vanished shot to the hero

// Which weapon took the hit points lost in the last frame, and where the hero stood doing what.
struct HarmWatch {
    Actor hero;
    Actor shots[3][SHOT_SLOTS];
    bool held = false;
    bool armed = false;

    static int row_of(const Actor& a)
    {
        int y = a.y / SUBPIXELS_PER_PIXEL;
        return y < ROW_TOP_END ? ROW_TOP : y < ORBIT_SAFE_Y ? ROW_MIDDLE : ROW_BOTTOM;
    }
    static int side_of(const Actor& a)
    {
        return std::abs(a.x / SUBPIXELS_PER_PIXEL - boss.x / SUBPIXELS_PER_PIXEL) <= UNDER_BOSS_PX ? SIDE_UNDER_BOSS : SIDE_AWAY;
    }

    static int phase()
    {
        return boss.hp >= WEAPON_B_BELOW_HP ? PHASE_A : boss.hp >= WEAPON_C_BELOW_HP ? PHASE_AB : boss.hp >= WEAPON_D_BELOW_HP ? PHASE_ABC : PHASE_ABCD;
    }

    // shots that were in flight next to the hero a frame ago and are gone now
    int vanished_near(int kind, const Actor* now) const
    {
        int n = 0;
        for (int i = 0; i < SHOT_SLOTS; i++) {
            const Actor& was = shots[kind][i];
            if (was.state != ACTOR_ACTIVE || now[i].state == ACTOR_ACTIVE) continue;
            int reach_x = (was.hit_w + hero.hit_w) / 2 + NEAR_SLACK + std::abs(was.vx) / SUBPIXELS_PER_PIXEL + std::abs(hero.vx) / SUBPIXELS_PER_PIXEL;
            int reach_y = (was.hit_h + hero.hit_h) / 2 + NEAR_SLACK + std::abs(was.vy) / SUBPIXELS_PER_PIXEL + std::abs(hero.vy) / SUBPIXELS_PER_PIXEL;
            if (std::abs(was.x - player.x) / SUBPIXELS_PER_PIXEL <= reach_x && std::abs(was.y - player.y) / SUBPIXELS_PER_PIXEL <= reach_y) n++;
        }
        return n;
    }

    void frame(BossHarm& h, bool button)
    {
        if (armed && boss.state == ACTOR_ACTIVE && player.state == ACTOR_ACTIVE) {
            h.frames_in_phase[phase()]++;
            h.frames_by_row[row_of(player)]++;
            h.frames_by_side[side_of(player)]++;
        }
        if (armed && player.hp < hero.hp) {
            int lost = hero.hp - player.hp;
            int by[HARM_WEAPONS] = {};
            if (player.state != ACTOR_ACTIVE && weapon_d.state == ACTOR_ACTIVE && actors_overlap(weapon_d, player)) {
                by[HARM_WEAPON_D] = lost;
                h.end = END_ORBIT;
            } else {
                const Actor* now[3] = {weapon_a, weapon_b, weapon_c};
                const int damage[3] = {WEAPON_A_DAMAGE, WEAPON_B_DAMAGE, WEAPON_C_DAMAGE};
                int left = lost;
                for (int k = 2; k >= 0; k--) { // the heaviest first: a lost game's last hit is clamped
                    by[k] = std::min(left, vanished_near(k, now[k]) * damage[k]);
                    left -= by[k];
                }
                by[HARM_WEAPON_A] += left; // not matched: the lightest is the likeliest
            }
            int row = row_of(hero), side = side_of(hero);
            int deed = player.vy > MOVING ? DEED_RUNNING_DOWN
                       : player.vy < -MOVING ? DEED_STEPPING_UP
                       : std::abs(player.vx) > MOVING ? DEED_SIDEWAYS
                                                      : DEED_STILL;
            for (int k = 0; k < HARM_WEAPONS; k++) h.by_weapon[k] += by[k];
            h.by_row[row] += lost;
            h.by_side[side] += lost;
            h.by_deed[deed] += lost;
            h.by_phase[phase()] += lost;
            if (held) h.with_button += lost;
        }
        hero = player;
        std::memcpy(shots[0], weapon_a, sizeof weapon_a);
        std::memcpy(shots[1], weapon_b, sizeof weapon_b);
        std::memcpy(shots[2], weapon_c, sizeof weapon_c);
        held = button;
        armed = true;
        h.boss_hp_left = std::max(0, boss.hp);
    }
};

// Watches a run: play frames, losses, hits and combos, and how the stage ended.
struct RunWatch {
    StageRun run;
    HarmWatch harm;
    int last_combo = 0;
    bool over = false;   // cleared or lost

    void frame(bool button)
    {
        if (over || scene_no != SCENE_PLAY) return;
        if (boss_stage) harm.frame(run.harm, button);
        if (st_prog_num == PLAY_STEP_BLOCK_CLEAR || st_prog_num == PLAY_STEP_BOSS_CLEAR) {
            run.cleared = true;
            run.harm.end = END_CLEARED;
            over = true;
        } else if (st_prog_num == PLAY_STEP_PLAYER_LOST || st_prog_num == PLAY_STEP_WEAPON_EXPIRED) {
            if (run.harm.end != END_ORBIT)
                run.harm.end = st_prog_num == PLAY_STEP_PLAYER_LOST ? END_HIT_POINTS : END_BALLS;
            over = true;
        } else {
            run.frames++;
            if (run.harm.end != END_ORBIT) run.harm.end = END_TIME; // until the fight ends otherwise
        }
        if (combo > last_combo) run.hits += combo - last_combo;
        if (combo < last_combo && combo > 0) run.hits += combo;
        if (combo < last_combo && last_combo >= 2) run.combos++;
        run.best_combo = std::max(run.best_combo, combo);
        if (over && combo >= 2) run.combos++;
        last_combo = combo;
        run.stage = stage_no;
        run.stocks_lost = ball_full_stock() - p_weapon.hp;
        run.hp_lost = hero_full_hp() - player.hp;
        if (!boss_stage) count_blocks_left();
    }

    void count_blocks_left()
    {
        run.blocks_left = 0;
        run.highest_row_left = -1;
        for (int cell = 0; cell < BLOCK_COUNT; cell++) {
            const Actor& b = blocks[cell];
            if (b.state != ACTOR_ACTIVE || b.kind == BLOCK_KIND_GUARD || b.hp <= 0) continue;
            run.blocks_left++;
            int row = cell % BLOCK_ROWS;
            if (run.highest_row_left < 0 || row < run.highest_row_left) run.highest_row_left = row;
        }
    }
};

// Puts the record files of a start into game_dir and takes away those of earlier runs.
void write_start_files(const std::string& game_dir, const char* save)
{
    for (const char* f : {"save.dat", "config.dat", "hiscore.dat", "assist.dat"})
        std::filesystem::remove(game_dir + "/" + f);
    if (save) std::ofstream(game_dir + "/save.dat") << save;
    if (!autoplay_assist_line.empty()) std::ofstream(game_dir + "/assist.dat") << autoplay_assist_line;
}

void apply(const ScriptFrame& f)
{
    hl_set_mouse(f.x, f.y);
    hl_set_buttons(f.buttons);
}

// A thumb on a gamepad's stick takes the pointer towards where the hand means it to be: tilted just
// as far as would get it there in this frame, at most all the way (the pad's own mapping turns that
// into motion at the next message step); the south button is the left one.
PadReading steer_pad(const ScriptFrame& f)
{
    int px, py;
    pf_mouse_pos(&px, &py);
    double gx = double(f.x - px) * window_factor(), gy = double(f.y - py) * window_factor(); // field pixels
    double dist = std::hypot(gx, gy);
    PadReading pad;
    pad.connected = true;
    pad.buttons = f.buttons & 1 ? PAD_SOUTH : 0;
    if (dist >= 1) {
        double want = std::min(1.0, std::sqrt(dist * int(PAD_SUBPIXELS) / int(PAD_TOP_SPEED)));
        double tilt = PAD_DEAD_ZONE + 1 + want * (PAD_AXIS_MAX - PAD_DEAD_ZONE - 1);
        pad.stick_x = int(std::lround(gx / dist * tilt));
        pad.stick_y = int(std::lround(gy / dist * tilt));
    }
    hl_set_pad(pad);
    return pad;
}

bool pointer_at(const ScriptFrame& f)
{
    int px, py;
    pf_mouse_pos(&px, &py);
    return std::abs(px - f.x) <= 1 && std::abs(py - f.y) <= 1;
}

} // namespace

std::string autoplay_assist_line;

std::string built_asset_root()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "..";
    buf[n] = '\0';
    return (std::filesystem::path(buf).parent_path() / "..").string();
}

void copy_game_assets(const std::string& asset_root, const std::string& game_dir)
{
    namespace fs = std::filesystem;
    for (const char* folder : {"image", "sound", "music", "stage"})
        fs::copy(fs::path(asset_root) / folder, fs::path(game_dir) / folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

StageRun autoplay_run(const std::string& game_dir, int stage, AutoplayStyle style, int max_frames,
                      std::vector<ScriptFrame>* record)
{
    return autoplay_run_with(game_dir, stage, max_frames, [style] { return autoplay_hand(style); }, nullptr, record);
}

StageRun autoplay_run_with(const std::string& game_dir, int stage, int max_frames,
                           const std::function<HandInput()>& play_hand, const std::function<void()>& at_start,
                           std::vector<ScriptFrame>* record)
{
    return autoplay_run_hand(game_dir, stage, max_frames, play_hand, at_start, record, false);
}

StageRun autoplay_run_pad(const std::string& game_dir, int stage, AutoplayStyle style, int max_frames,
                          std::vector<PadReading>* readings)
{
    return autoplay_run_hand(game_dir, stage, max_frames, [style] { return autoplay_hand(style); }, nullptr, nullptr,
                             true, readings);
}

StageRun autoplay_run_hand(const std::string& game_dir, int stage, int max_frames,
                           const std::function<HandInput()>& play_hand, const std::function<void()>& at_start,
                           std::vector<ScriptFrame>* record, bool through_pad,
                           std::vector<PadReading>* readings)
{
    write_start_files(game_dir, stage < 0 ? nullptr : std::to_string(stage).c_str());
    RunWatch watch;
    ScriptFrame hand{0, 0, 0, 0};
    PressGuard guard;
    int title_frames = 0;
    bool entry_chosen = false;
    ScreenPoint entry = TITLE_ENTRY_CENTRE[stage < 0 ? 0 : 1]; // new game, or continue
    run_game(game_dir, max_frames, [&](int frame) {
        if (frame == 1 && at_start) at_start();
        watch.frame(hand.buttons != 0);
        if (watch.over) {
            hl_request_close();
            return;
        }
        // a press lasts one frame, then the button is let go for at least the press guard
        bool was_down = hand.buttons != 0;
        guard.frame(was_down);
        if (scene_no != SCENE_PLAY) hand.buttons = 0;
        bool ready = guard.ready(was_down);
        if (scene_no < SCENE_TITLE) {
            if (ready) hand = ScriptFrame{10, 10, 1, 0};
        } else if (scene_no == SCENE_TITLE) {
            if (++title_frames >= TITLE_SETTLE && ready && !entry_chosen) {
                hand = ScriptFrame{entry.x, entry.y, 1, 0};
                entry_chosen = true;
                // a pad's pointer must first get there: the press waits for it
                if (through_pad && !pointer_at(hand)) {
                    hand.buttons = 0;
                    entry_chosen = false;
                }
            }
        } else if (scene_no == SCENE_SET_STAGE) {
            int scale = window_factor();
            hand = ScriptFrame{HERO_START.x / scale, HERO_START.y / scale, 0, 0};
        } else if (scene_no == SCENE_PLAY) {
            HandInput h = play_hand();
            hand = ScriptFrame{h.x, h.y, h.buttons, 0};
        }
        if (through_pad) {
            PadReading pad = steer_pad(hand);
            if (readings) readings->push_back(pad);
        } else
            apply(hand);
        if (record) record->push_back(hand);
    });
    return watch.run;
}
