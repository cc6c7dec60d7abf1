// main_loop.cpp -- the program entry and the fixed-pace frame loop over the scene table.
#include "frame/game.h"
#include "platform/platform.h"
#include "records/assist.h"

SceneFrame scene_table[SCENE_COUNT];

static void fill_scene_table()
{
    scene_table[SCENE_OPENING] = OPING_frame;
    scene_table[SCENE_GOTO_TITLE] = GOTTL_frame;
    scene_table[SCENE_TITLE] = TITLE_frame;
    scene_table[SCENE_CONFIG] = SETCF_frame;
    scene_table[SCENE_SET_STAGE] = SETSG_frame;
    scene_table[SCENE_PLAY] = PLYNG_frame;
    scene_table[SCENE_GAME_OVER] = GMOVR_frame;
    scene_table[SCENE_ENDING] = ENDNG_frame;
}

// One frame mark at least a frame after the previous one; a late frame is not made up.
static void wait_frame_mark()
{
    pf_wait_until_ms(frame_mark_ms + frame_ms()); // 20 ms, longer when the player slows the game down
    frame_mark_ms = pf_now_ms();
}

int WinMain(void* instance, void*, char*, int)
{
    fill_scene_table();
    pf_set_log_off();
    init_system(instance);
    scene_no = SCENE_OPENING;

    for (;;) {
        pf_set_blend(PF_BLEND_NONE, 255);
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
        if (scene_table[scene_no]()) {
            pf_present();
            wait_frame_mark();
            pf_clear_draw_screen();
            if (pf_escape_held()) break;
            if (pf_process_messages() == -1) break;
        }
        if (scene_no == SCENE_QUIT) break;
    }

    shutdown_system();
    return 0;
}
