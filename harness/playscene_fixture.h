// playscene_fixture.h -- runs the stage intro and the play scene through the real loop on fixture files.
#pragma once
#include "harness.h"
#include "frame/scene_table.h"
#include "platform/platform.h"
#include "frame/actor.h"
#include "play/player.h"
#include "play/playing.h"
#include "play/blast.h"
#include <filesystem>
#include <map>
#include <string>

namespace play_fixture {

// Colours of the fixture pictures (0xRRGGBB); none is pure black, which is the colour key.
constexpr uint32_t FIX_SHUTTER = 0x5a1e1e, FIX_PAUSE = 0x1ea05a, FIX_SKIN = 0xc8c814, FIX_BACK = 0x202060;
inline uint32_t fix_count_cell(int c) { return 0x100000 * uint32_t(1 + c) + 0x0000a0; }
inline uint32_t fix_stage_digit(int d) { return 0x140000 * uint32_t(1 + d) + 0x0028c8; }
inline uint32_t fix_combo_digit(int d) { return 0xc80028 + 0x001400 * uint32_t(1 + d); }
const uint32_t FIX_COMBO_LABEL = 0xfafa00;

inline unsigned fix565(uint32_t rgb) { return pf_color(int(rgb >> 16), int(rgb >> 8 & 255), int(rgb & 255)); }

// The pictures the HUD glyph tests need.
template <class Folder>
inline void write_font_fixtures(const Folder& dir)
{
    dir.write("image/font.bmp", bmp_bytes(60, 8, [](int x, int) { return fix_stage_digit(x / 6); }));
    dir.write("image/font2.bmp", bmp_bytes(96, 16, [](int x, int y) -> uint32_t {
        if (x >= 80) return FIX_COMBO_LABEL;
        return y < 12 ? fix_combo_digit(x / 8) : 0;
    }));
}

// Fixture maps: every stage holds a few blocks no ball reaches from the start.
template <class Folder>
inline void write_play_files(const Folder& dir)
{
    std::string wall = "1,1,1,4,4,4,4,4,1,1,1\n";
    write_stage_maps(dir, wall);
    dir.write("stage/No99.csv", wall);
    write_font_fixtures(dir);
    dir.write("image/shutter.bmp", bmp_bytes(320, 240, [](int, int) { return FIX_SHUTTER; }));
    dir.write("image/main_back.bmp", bmp_bytes(320, 240, [](int, int) { return FIX_BACK; }));
    dir.write("image/pause.bmp", bmp_bytes(64, 32, [](int, int) { return FIX_PAUSE; }));
    dir.write("image/count.bmp", bmp_bytes(48, 80, [](int x, int y) { return fix_count_cell(y / 16 * 3 + x / 16); }));
    // the skin is see-through but for a small patch over the pause sign and the side panel's frame
    dir.write("image/skin_main.bmp", bmp_bytes(320, 240, [](int x, int y) -> uint32_t {
        if (x >= 84 && x < 88 && y >= 106 && y < 110) return FIX_SKIN;
        return x >= 240 && x < 244 ? FIX_SKIN : 0;
    }));
    dir.write("image/player.bmp", bmp_bytes(128, 16, [](int x, int y) -> uint32_t {
        return (x % 16 - 8) * (x % 16 - 8) + (y - 8) * (y - 8) < 40 ? 0xe0a070 : 0;
    }));
    dir.write("image/p_weapon.bmp", bmp_bytes(32, 8, [](int x, int y) -> uint32_t {
        return (x % 8 - 4) * (x % 8 - 4) + (y - 4) * (y - 4) < 12 ? 0x70a0e0 : 0;
    }));
    dir.write("image/arrow.bmp", bmp_bytes(64, 32, [](int, int) { return 0x808080; }));
    dir.write("image/block.bmp", bmp_bytes(96, 40, [](int x, int y) -> uint32_t {
        return x % 16 == 0 || y % 8 == 0 ? 0 : 0x303030 * uint32_t(1 + y / 8) + 0x000010 * uint32_t(x / 16);
    }));
    dir.write("image/ef_blast.bmp", bmp_bytes(16, 64, [](int, int y) { return 0xff8000 + 0x000020 * uint32_t(y / 16); }));
    dir.write("image/boss.bmp", bmp_bytes(96, 80, [](int x, int) { return x < 32 ? 0x804000 : 0x2080c0; }));
    dir.write("image/boss_weapon.bmp", bmp_bytes(48, 16, [](int, int) { return 0xf0f0f0; }));
    auto corner = [](uint32_t rgb) {
        return bmp_bytes(320, 240, [rgb](int x, int y) { return x < 4 && y < 4 ? rgb : 0; });
    };
    dir.write("image/skin_play.bmp", corner(0x406040));
    dir.write("image/skin_boss.bmp", corner(0x604040));
    for (const char* s : {"countdown", "count0", "pause", "shutter", "e_dead", "p_dead", "s_dead", "p_damage",
                          "b_damage", "b_dead", "b_guard", "enemy_wa", "enemy_wb", "enemy_wc", "enemy_wd",
                          "m_hit", "e_damage"})
        dir.write(std::string("sound/") + s + ".wav", wav_bytes(200));
}

// The same files into each new folder; their bytes are made once per test program.
inline void write_play_fixtures(const TempDir& dir, const std::string& config = "0,1,0,2,1")
{
    struct Recorder {
        std::map<std::string, std::string>* files;
        void write(const std::string& rel, const std::string& bytes) const { (*files)[rel] = bytes; }
    };
    static std::map<std::string, std::string> files;
    if (files.empty()) write_play_files(Recorder{&files});
    for (const auto& [rel, bytes] : files) dir.write(rel, bytes);
    dir.write("config.dat", config);
}

inline void make_clear_stage(const TempDir& dir, int n)
{
    dir.write(stage_file(n), "4,255,4\n");
}

// What a run saw, from a watch put around the frames of the stage intro and the play scene.
struct SceneProbe {
    std::function<void(int call)> before_intro;          // before each stage-intro frame
    std::function<void(int call, int step)> before_play; // before each play frame, with st_prog_num
    bool stop_at_play = false;   // end the run when play would begin
    bool stop_after_play = true; // end the run when the play scene is left
    int max_frames = 3000;

    int intro_entries = 0, intro_calls = 0, last_intro_calls = 0;
    int play_calls = 0;
    std::map<int, int> step_calls;  // play frames by the step they started in
    int images_at_intro = -1, sounds_at_intro = -1; // when the first intro began
    int images_at_play = -1, sounds_at_play = -1;   // when play was to begin
    int images_left = -1, sounds_left = -1;         // when the play scene was left
    int left_to = -1;               // the scene the play scene handed over to
};

inline SceneProbe* active_probe = nullptr;

inline bool probe_intro_frame()
{
    SceneProbe& p = *active_probe;
    static bool fresh = true;
    if (p.intro_calls == 0) fresh = true;
    if (fresh) {
        if (++p.intro_entries == 1) {
            p.images_at_intro = hl_live_images();
            p.sounds_at_intro = hl_live_sounds();
        }
        p.last_intro_calls = 0;
        fresh = false;
    }
    p.intro_calls++;
    p.last_intro_calls++;
    if (p.before_intro) p.before_intro(p.last_intro_calls);
    bool stay = scene_frame(SCENE_SET_STAGE);
    if (!stay) fresh = true;
    return stay;
}

inline bool probe_play_frame()
{
    SceneProbe& p = *active_probe;
    if (p.stop_at_play) {
        p.images_at_play = hl_live_images();
        p.sounds_at_play = hl_live_sounds();
        scene_no = SCENE_QUIT;
        return false;
    }
    p.play_calls++;
    p.step_calls[st_prog_num]++;
    if (p.before_play) p.before_play(p.play_calls, st_prog_num);
    bool stay = scene_frame(SCENE_PLAY);
    if (!stay) {
        p.images_left = hl_live_images();
        p.sounds_left = hl_live_sounds();
        p.left_to = scene_no;
        if (p.stop_after_play) scene_no = SCENE_QUIT;
    }
    return stay;
}

inline bool probe_scene_frame(int scene)
{
    if (scene == SCENE_SET_STAGE) return probe_intro_frame();
    if (scene == SCENE_PLAY) return probe_play_frame();
    return scene_frame(scene);
}

// Runs the program in dir from its first frame; the second frame on is the stage intro of mode.
inline void run_from_intro(const TempDir& dir, SceneProbe& probe, int mode, std::function<void()> set_up = nullptr)
{
    active_probe = &probe;
    run_game(dir.path, probe.max_frames, [&](int frame) {
        if (frame != 1) return;
        scene_watch = probe_scene_frame;
        game_mode = mode;
        if (set_up) set_up();
        scene_no = SCENE_SET_STAGE;
    });
    active_probe = nullptr;
}

inline unsigned shown_pixel(int x, int y) { return hl_frame_buffer()[y * PF_SCREEN_W + x]; }

// A ball put far above the hero breaks the tether on the next update.
inline void throw_ball_away() { p_weapon.y = player.y - 200 * SUBPIXELS_PER_PIXEL; }

// What moves on the play screen while play runs; all of it stands still while paused.
struct FieldSnapshot {
    int32_t shutter_y, count_y, count_anim, hero_x, ball_x, ball_y, combo_timer, blast_anim;
    bool operator==(const FieldSnapshot&) const = default;
};

inline FieldSnapshot snap_field()
{
    return FieldSnapshot{shutter.y,  count_sprite.y, count_sprite.anim, player.x,
                         p_weapon.x, p_weapon.y,     combo_timer,       blast_pool[0].anim};
}

} // namespace play_fixture
