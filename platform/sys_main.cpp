// sys_main.cpp -- start and shut-down of the whole layer and its message box, through the running driver.
#include "platform/headless.h"
#include "platform/pf_local.h"

bool pf_running = false;
const PfDriver* pf_driver = &pf_real_driver;

void hl_enable(bool on) { pf_driver = on ? &pf_null_driver : &pf_real_driver; }
bool hl_enabled() { return pf_driver == &pf_null_driver; }

int pf_init()
{
    if (pf_running) pf_shutdown();
    in_reset();
    vid_reset_draw_state();
    sys_seed_default();
    vid_fonts_start(); // without it fonts come back as -1 and draw nothing; the game goes on
    if (pf_driver->start() == -1) {
        vid_fonts_stop();
        return -1;
    }
    pf_running = true;
    pf_driver->apply_cursor();
    return 0;
}

void pf_shutdown()
{
    bool was_running = pf_running;
    snd_output_stop(); // the audio thread stops before the sounds it reads are freed
    snd_device_stop();
    snd_music_source = nullptr;
    snd_free_sounds();
    vid_free_fonts();
    vid_free_images();
    pf_running = false;
    pf_driver->stop(was_running);
    if (was_running) vid_fonts_stop();
}

void pf_set_log_off() {}

void pf_message_box(const char* text, const char* caption)
{
    pf_driver->message_box(text ? text : "", caption ? caption : "");
}
