// startup.cpp -- start-up, display modes, shared colours and fonts, shut-down and the fatal end.
#include "frame/game.h"
#include "frame/version.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "frame/scene_table.h"
#include "tune/pxtone.h"
#include <cstdlib>
#include <string>

static void set_graph_mode() { pf_set_graph_mode(PF_SCREEN_W, PF_SCREEN_H, 16, 60); }

static void apply_screen_mode()
{
    if (screen_mode < 0 || screen_mode > SCREEN_MODE_FULL) fatal_error("screen_mode error", "ERROR");
    if (screen_mode < SCREEN_MODE_FULL) {
        pf_set_windowed(true);
        pf_set_window_scale(double(window_factor()));
        pf_set_pad_reach(window_factor()); // play multiplies the pointer by the window's factor
    } else {
        pf_set_windowed(false);
        pf_set_pad_reach(1);
        set_graph_mode();
    }
}

void init_screen()
{
    set_graph_mode();
    pf_set_window_title("ポロンチカ");
    pf_set_window_icon(GAME_ICON_RESOURCE);
    apply_screen_mode();
    if (pf_init() == -1) {
        shutdown_system();
        std::exit(1);
    }
    pf_set_draw_screen_back();
    pf_set_clip(0, 0, PF_SCREEN_W, PF_SCREEN_H);
}

void reinit_screen()
{
    set_graph_mode();
    apply_screen_mode();
    pf_set_draw_screen_back();
    pf_set_clip(0, 0, PF_SCREEN_W, PF_SCREEN_H);
}

void init_colors_fonts()
{
    COLOR_BG = pf_color(47, 45, 38);
    COLOR_MID = pf_color(121, 109, 83);
    COLOR_TEXT = pf_color(169, 152, 112);
    COLOR_LIGHT = pf_color(220, 211, 186);
    // The fonts made at the previous set-up are replaced, so free them first.
    pf_delete_font(FONT_16);
    pf_delete_font(FONT_16_BOLD);
    pf_delete_font(FONT_12);
    FONT_16 = pf_create_font("ＭＳ ゴシック", 16, 1);
    FONT_16_BOLD = pf_create_font("ＭＳ ゴシック", 16, 12);
    FONT_12 = pf_create_font("ＭＳ ゴシック", 12, 1);
}

void init_system(void* instance)
{
    int se, channel_num, sps_mode, bps_mode;
    game_table.load_config(&screen_mode, &se, &channel_num, &sps_mode, &bps_mode);
    game_table.read_assist();
    init_screen();
    init_colors_fonts();
    init_buttons();
    se_flag = se;
    init_music(instance, channel_num, sps_mode, bps_mode);
}

void reinit_system()
{
    int se, channel_num, sps_mode, bps_mode;
    game_table.load_config(&screen_mode, &se, &channel_num, &sps_mode, &bps_mode);
    reinit_screen();
    init_colors_fonts();
    init_buttons();
    se_flag = se;
    reset_music(channel_num, sps_mode, bps_mode);
}

void shutdown_system()
{
    if (game_table.keep_unfinished_run) game_table.keep_unfinished_run();
    pf_shutdown();
    if (music_available) {
        pxtone_Tune_Stop();
        pxtone_Tune_Release();
        pxtone_Release();
    }
}

// The stage in play when the game stopped is kept as a replay, for the report of the fault.
void fatal_error(const char* text, const char* caption)
{
    std::string replay = game_table.write_fault_run ? game_table.write_fault_run() : "";
    if (replay.empty()) {
        pf_message_box(text, caption);
    } else {
        std::string told = std::string(text) + "\n\nこの時のプレイをリプレイにしました（ポロンチカ " + GAME_VERSION_TEXT +
                           "）:\n" + replay + "\nご報告に添えてください。";
        pf_message_box(told.c_str(), caption);
    }
    shutdown_system();
    std::exit(1);
}
