// startup.cpp -- start-up from the settings' record, the set-up again after the settings changed, and shut-down.
#include "frame/buttons.h"
#include "frame/colors_fonts.h"
#include "frame/settings.h"
#include "frame/screen.h"
#include "frame/startup.h"
#include "frame/scene_table.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "tune/pxtone.h"

void init_system(void* instance)
{
    int se, channel_num, sps_mode, bps_mode;
    // load_config writes screen_mode in place, which init_screen reads to choose window or full
    // screen, so it must run first.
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
    // The assist record is not read again here, so the aids keep their values.
    game_table.load_config(&screen_mode, &se, &channel_num, &sps_mode, &bps_mode);
    reinit_screen();
    init_colors_fonts();
    init_buttons();
    se_flag = se;
    reset_music(channel_num, sps_mode, bps_mode);
}

void shutdown_system()
{
    // Skipped when the lent table has no such routine; it runs before the platform shuts down.
    if (game_table.keep_unfinished_run) game_table.keep_unfinished_run();
    pf_shutdown();
    // Only when music was available: the tune stops before it and the library are released.
    if (music_available) {
        pxtone_Tune_Stop();
        pxtone_Tune_Release();
        pxtone_Release();
    }
}
