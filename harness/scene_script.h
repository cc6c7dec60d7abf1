// scene_script.h -- fixture pictures and sounds for the scenes, and a scripted mouse for the frame hook.
#pragma once
#include "harness.h"
#include "platform/platform.h"
#include <algorithm>
#include <string>
#include <vector>

// Fixture colours (RGB565-exact: red and blue multiples of 8, green of 4).
inline uint32_t fixture_rgb(int r, int g, int b) { return uint32_t(r << 16 | g << 8 | b); }
inline unsigned fixture_color(uint32_t rgb) { return pf_color(int(rgb >> 16), int(rgb >> 8 & 255), int(rgb & 255)); }

// logo cell i is filled with LOGO_CELL_RGB(i); the skins are transparent but for their markers
inline uint32_t logo_cell_rgb(int i) { return fixture_rgb(16 * (i + 1), 200, 80); }
const uint32_t PLAY_SKIN_RGB = fixture_rgb(40, 120, 200);     // skin_play: the side panel x >= 224
const uint32_t GAMEOVER_SKIN_RGB = fixture_rgb(200, 40, 40);  // skin_gameover: a band y 60..69
const uint32_t SHUTTER_RGB = fixture_rgb(96, 96, 96);         // shutter: whole 224 x 240
const uint32_t PLANET_RGB = fixture_rgb(48, 160, 48);
const uint32_t PEACE_RGB = fixture_rgb(248, 248, 0);

// Writes every picture and sound the scenes around play load.
inline void write_scene_fixtures(const TempDir& dir)
{
    auto solid = [](uint32_t c) { return [c](int, int) { return c; }; };
    auto black = solid(0);
    dir.write("image/skin_main.bmp", bmp_bytes(320, 240, black));
    dir.write("image/skin_title.bmp", bmp_bytes(320, 240, black));
    dir.write("image/skin_play.bmp", bmp_bytes(320, 240, [](int x, int) { return x >= 224 ? PLAY_SKIN_RGB : 0; }));
    dir.write("image/skin_gameover.bmp",
              bmp_bytes(320, 240, [](int, int y) { return y >= 60 && y < 70 ? GAMEOVER_SKIN_RGB : 0; }));
    dir.write("image/shutter.bmp", bmp_bytes(224, 240, solid(SHUTTER_RGB)));
    dir.write("image/player.bmp", bmp_bytes(128, 16, [](int x, int) { return fixture_rgb(200, 8 * (x / 16 + 1), 8); }));
    dir.write("image/p_weapon.bmp", bmp_bytes(32, 8, solid(fixture_rgb(8, 8, 200))));
    dir.write("image/arrow.bmp", bmp_bytes(64, 32, solid(fixture_rgb(120, 120, 8))));
    dir.write("image/pxtone.bmp", bmp_bytes(20, 10, solid(fixture_rgb(8, 80, 8))));
    dir.write("image/logo.bmp", bmp_bytes(768, 48, [](int x, int) { return logo_cell_rgb(x / 64); }));
    dir.write("image/op_bier.bmp", bmp_bytes(64, 48, solid(fixture_rgb(8, 200, 200))));
    dir.write("image/ef_blast.bmp", bmp_bytes(16, 64, solid(fixture_rgb(248, 128, 0))));
    dir.write("image/planet.bmp", bmp_bytes(160, 96, solid(PLANET_RGB)));
    dir.write("image/peace.bmp", bmp_bytes(160, 32, solid(PEACE_RGB)));
    write_stage_maps(dir);
    dir.write("stage/No99.csv", one_block_map());
    for (const char* s : {"title_start", "shutter", "foot", "splay", "jump", "decide", "cursor", "ending_change", "end"})
        dir.write(std::string("sound/") + s + ".wav", wav_bytes(200));
}

inline unsigned pixel_at(int x, int y) { return hl_frame_buffer()[y * PF_SCREEN_W + x]; }

// Presses through the opening and the go-to-title scene; true while not yet in the title.
inline bool skip_to_title(Mouse& mouse)
{
    if (scene_no >= SCENE_TITLE) return false;
    if (mouse.ready()) mouse.press(10, 10);
    return true;
}

// Counts the presented frames of each scene in a run.
struct SceneFrames {
    int count[9] = {};
    int last_scene = -1;
    int visits[9] = {};
    // call first in the hook; returns the frame number within the current visit (1 = its first)
    int tick()
    {
        if (scene_no != last_scene) {
            count[scene_no] = 0;
            visits[scene_no]++;
            last_scene = scene_no;
        }
        return ++count[scene_no];
    }
};
