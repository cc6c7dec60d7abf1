// main_loop.cpp -- the program entry and the fixed-pace frame loop over the scene table.
#include "frame/frame_pace.h"
#include "frame/colors_fonts.h"
#include "frame/main_loop.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "frame/scene_table.h"
#include "platform/platform.h"

int WinMain(void* instance, void*, char*, int)
{
    pf_set_log_off();
    init_system(instance);
    scene_no = SCENE_OPENING;

    for (;;) {
        pf_set_blend(PF_BLEND_NONE, 255);
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
        bool presented = scene_watch ? scene_watch(scene_no) : scene_frame(scene_no);
        if (presented) {
            pf_present();
            wait_frame_mark(frame_mark_ms, frame_ms()); // 20 ms, longer when the player slows the game down
            pf_clear_draw_screen();
            if (pf_escape_held()) break;
            if (pf_process_messages() == -1) break;
            if (game_table.between_frames && !game_table.between_frames()) break;
        }
        if (scene_no == SCENE_QUIT) break;
    }

    shutdown_system();
    return 0;
}
