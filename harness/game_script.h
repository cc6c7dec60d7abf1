// game_script.h -- plays the whole headless game through a script of input frames and checks, after every frame, what must always hold.
#pragma once
#include "harness.h"
#include "script_format.h"
#include "frame/scene_table.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"
#include "records/save.h"
#include "play/blast.h"
#include "scenes/setstage.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The program folder of every scripted game in this process: the built pictures, sounds, tunes
// and stage maps linked in.
inline const TempDir& script_folder(const std::string& asset_dir)
{
    static TempDir dir;
    static bool made = false;
    if (made) return dir;
    namespace fs = std::filesystem;
    for (const char* sub : {"image", "sound", "music", "stage"})
        fs::create_directory_symlink(fs::path(asset_dir) / sub, dir.file(sub));
    made = true;
    return dir;
}

// Margins around the screen within which anything active stays, pixels. A boss shot drifts
// sideways at most as fast as it falls, so it leaves past the bottom before it is 256 px past
// a side. A ball whose tether broke flies on unchecked until it is re-armed or the stage ends
// (some 800 px at most in long random play); its wider margin catches a runaway.
enum { FIELD_MARGIN = 256, LOOSE_BALL_MARGIN = 4096, SCREEN_W = 320, SCREEN_H = 240 };
enum { SCORE_MAX = 999999, COMBO_TIMER_MAX = 40 };
// Every hit scores at least this many points, and adds at most one to the combo.
enum { HIT_POINTS_MIN = 10 };

// Checks the rules that hold after every presented frame; the first broken one is kept.
struct GameWatch {
    std::string fault;
    int frame = 0;
    int last_scene = -1;
    int scene_frames[8] = {};
    uint32_t stages_played = 0; // bit n: stage n was in play (stage 99: the top bit)
    long long points_scored = 0; // every rise of the score in the run, though the score is later reset
    int last_score = 0;
    bool score_reached_max = false; // from then on hits no longer show in the score
    struct Handles {
        bool taken = false;
        int images = 0, sounds = 0, fonts = 0;
    };
    Handles first_visit[8][2][2]; // by scene, sound effects on, boss stage

    void fail(const std::string& what)
    {
        if (fault.empty()) fault = "frame " + std::to_string(frame) + ", scene " + std::to_string(scene_no) + ": " + what;
    }
    void in_range(const char* name, long long v, long long lo, long long hi)
    {
        if (v < lo || v > hi)
            fail(std::string(name) + " is " + std::to_string(v) + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
    }

    // index -1: a single record, not one of a pool
    void check_actor(const char* pool, int index, const Actor& a, int margin = FIELD_MARGIN)
    {
        auto name = [&] {
            std::string n = pool; // appended piece by piece: GCC 12 mistakes the joined temporaries for an overlapping copy
            if (index >= 0) n.append("[").append(std::to_string(index)).append("]");
            return n;
        };
        auto within = [&](const char* field, long long v, long long lo, long long hi) {
            if (v < lo || v > hi) in_range((name() + "." + field).c_str(), v, lo, hi);
        };
        if (a.state == 0) {
            bool free = a.x == 0 && a.y == 0 && a.vx == 0 && a.vy == 0 && a.ax == 0 && a.ay == 0 && a.old_x == 0 &&
                        a.old_y == 0 && a.hit_w == 0 && a.hit_h == 0 && a.w == 0 && a.h == 0 && a.max_hp == 0 &&
                        a.hp == 0 && a.old_hp == 0 && a.kind == 0 && a.anim == 0 && a.alpha == 0 && a.key == 0 &&
                        a.shake == 0;
            if (!free) fail(name() + " is free but holds data");
            return;
        }
        if (a.state != 1 && a.state != 6) return fail(name() + " has state " + std::to_string(a.state));
        if (a.state != 1) return;
        within("x px", a.x / SUBPIXELS_PER_PIXEL, -margin, SCREEN_W + margin);
        within("y px", a.y / SUBPIXELS_PER_PIXEL, -margin, SCREEN_H + margin);
        within("alpha", a.alpha, 0, 255);
        within("key", a.key, 0, 1);
    }
    template <size_t N>
    void check_pool(const char* name, const Actor (&pool)[N])
    {
        for (size_t i = 0; i < N && fault.empty(); i++) check_actor(name, int(i), pool[i]);
    }

    void check_play_field()
    {
        check_pool("blocks", blocks);
        check_pool("weapon_a", weapon_a);
        check_pool("weapon_b", weapon_b);
        check_pool("weapon_c", weapon_c);
        check_pool("blast_pool", blast_pool);
        check_actor("weapon_d", -1, weapon_d);
        check_actor("boss", -1, boss);
        check_actor("player", -1, player);
        check_actor("p_weapon", -1, p_weapon, tether_state == TETHER_ATTACHED ? FIELD_MARGIN : LOOSE_BALL_MARGIN);
        for (const Actor& b : blocks)
            if (b.state == 1) in_range("block kind", b.kind, 0, BLOCK_KIND_GUARD);
        if (tether_state != TETHER_LOST && tether_state != TETHER_ATTACHED && tether_state != TETHER_BROKEN)
            fail("tether_state is " + std::to_string(tether_state));
        if (tether_state == TETHER_ATTACHED) in_range("tether_length", tether_length, 0, TETHER_BREAKING);
        if (player.state == 0) return;
        in_range("hero x", player.x, BOX_LEFT_SUB, BOX_RIGHT_SUB);
        in_range("hero y", player.y, BOX_TOP_SUB, BOX_BOTTOM_SUB);
        in_range("hero hp", player.hp, 0, hero_full_hp());
        in_range("weapon stock", p_weapon.hp, 0, ball_full_stock());
    }

    void check_steps()
    {
        for (int i = 0; i < step_variable_count(); i++) {
            const StepVariable& v = step_variable(i);
            int step = *v.step;
            if (step < 0 || step > 31 || !(v.steps >> step & 1))
                fail(std::string(v.name) + " is at step " + std::to_string(step) + ", which it does not have");
            else if (v.scene != NOT_A_SCENE_STEP && v.scene != scene_no && step != 0)
                fail(std::string(v.name) + " is at step " + std::to_string(step) + " while scene " + std::to_string(scene_no) + " runs");
        }
    }

    // At the first frame of each visit a scene holds the same handles as at its first visit.
    void check_handles()
    {
        if (scene_no == last_scene) return;
        last_scene = scene_no;
        Handles now{true, hl_live_images(), hl_live_sounds(), hl_live_fonts()};
        Handles& first = first_visit[scene_no][se_flag != 0][stage_no == STAGE_BOSS];
        if (!first.taken) {
            first = now;
            return;
        }
        if (now.images != first.images || now.sounds != first.sounds || now.fonts != first.fonts)
            fail("entered with " + std::to_string(now.images) + " images, " + std::to_string(now.sounds) + " sounds, " +
                 std::to_string(now.fonts) + " fonts; the first visit had " + std::to_string(first.images) + ", " +
                 std::to_string(first.sounds) + ", " + std::to_string(first.fonts));
    }

    void check()
    {
        frame++;
        in_range("scene_no", scene_no, 0, 7);
        if (!fault.empty()) return;
        for (const HlMessage& m : hl_messages()) fail("message box \"" + m.text + "\" (" + m.caption + ")");
        in_range("game_mode", game_mode, 0, 3);
        if (stage_no != SAVE_STAGE_SPECIAL) in_range("stage_no", stage_no, 0, STAGE_BOSS);
        in_range("score", score, 0, SCORE_MAX);
        in_range("hiscore", hiscore, 0, SCORE_MAX);
        if (score > last_score) points_scored += score - last_score;
        last_score = score;
        if (score == SCORE_MAX) score_reached_max = true;
        // a combo counts hits, and no hit goes without its points
        if (!score_reached_max) in_range("combo", combo, 0, points_scored / HIT_POINTS_MIN);
        in_range("combo_timer", combo_timer, 0, COMBO_TIMER_MAX);
        in_range("se_flag", se_flag, 0, 1);
        in_range("screen_mode", screen_mode, 0, 3);
        check_steps();
        check_play_field();
        check_handles();
        scene_frames[scene_no]++;
        if (scene_no == 5) stages_played |= 1u << (stage_no == SAVE_STAGE_SPECIAL ? 31 : stage_no);
    }
};

// Set while a script runs, so that a game which ends the process says where it was.
inline GameWatch*& running_watch()
{
    static GameWatch* watch = nullptr;
    return watch;
}

inline void report_exit_during_script()
{
    GameWatch* w = running_watch();
    if (!w) return;
    std::fprintf(stderr, "the game ended the process at frame %d in scene %d\n", w->frame, scene_no);
    for (const HlMessage& m : hl_messages()) std::fprintf(stderr, "  message box \"%s\" (%s)\n", m.text.c_str(), m.caption.c_str());
}

// Plays the script from its start in the folder of asset_dir's built assets. The watch's fault
// is "" when every rule held after every frame, else the first broken rule and where it broke.
// observe, when given, looks at the game after the rules at every presented frame.
inline GameWatch run_game_script(const std::string& asset_dir, const uint8_t* data, size_t size,
                                   int frame_cap = SCRIPT_FRAME_CAP,
                                   const std::function<void(int presented)>& observe = nullptr)
{
    static const int exit_report = std::atexit(report_exit_during_script);
    (void)exit_report;
    if (size == 0) return {};
    const TempDir& dir = script_folder(asset_dir);
    for (const char* file : {"config.dat", "save.dat", "hiscore.dat"}) std::filesystem::remove(dir.file(file));
    if (const char* save = script_save(data[0])) dir.write("save.dat", save);

    int frames = std::min(script_frame_count(size), frame_cap);
    GameWatch watch;
    running_watch() = &watch;
    run_game(dir.path, frames + 1, [&](int presented) {
        watch.check();
        if (observe) observe(presented);
        if (!watch.fault.empty()) {
            hl_request_close();
            return;
        }
        if (presented > frames) return;
        ScriptFrame f = script_frame(data, presented - 1);
        hl_set_mouse(std::clamp(f.x, int(SCRIPT_X_MIN), int(SCRIPT_X_MAX)), std::clamp(f.y, int(SCRIPT_Y_MIN), int(SCRIPT_Y_MAX)));
        hl_set_buttons(f.buttons & SCRIPT_BUTTONS);
        hl_set_escape(f.flags & SCRIPT_ESCAPE);
        if (f.flags & SCRIPT_CLOSE) hl_request_close();
        bool focused = !(f.flags & SCRIPT_UNFOCUSED);
        hl_set_focus(focused);
    });
    running_watch() = nullptr;
    for (const HlMessage& m : hl_messages()) watch.fail("message box \"" + m.text + "\" (" + m.caption + ") at the end");
    hl_reset(); // the logs of messages and sounds go with the run, so a run frees what it took
    return watch;
}
