// sys_sdl.cpp -- the SDL driver: its table, its start and stop, its clock, its folders and message boxes.
#include "platform/sdl_local.h"
#include <chrono>
#include <cstdio>
#include <thread>

// With no display SDL falls back to drivers that draw nowhere; a game nobody can see or
// close must not start.
static bool shows_windows()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

static int start()
{
    in_sdl_reset();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !shows_windows() || vid_sdl_init() == -1) {
        SDL_Quit();
        return -1;
    }
    snd_sdl_init(); // with no audio device the game plays on silently and tries again
    in_sdl_pads_start(); // no joystick support: no pads
    return 0;
}

static void stop(bool was_running)
{
    in_sdl_pads_stop();
    vid_sdl_shutdown();
    if (was_running) SDL_Quit();
}

static void message_box(const char* text, const char* caption)
{
    // A box behind a full-screen picture would never be seen.
    bool was_full = pf_running && vid_sdl_leave_fullscreen();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
    if (was_full) vid_sdl_enter_fullscreen();
}

static void no_log(const std::string&) {}
static void no_tip() {} // the window holds the picture only
static std::string no_file() { return ""; } // the desktop's replays are watched with poronchika-replay

const PfDriver pf_real_driver = {
    start, stop, message_box, sys_real_ms, sys_real_wait_until, sys_real_program_dir, sys_real_player_dir,
    vid_sdl_apply_mode, vid_sdl_apply_title, no_tip, vid_sdl_show_frame,
    in_sdl_take_input, in_sdl_buttons, in_sdl_pointer, in_sdl_set_pointer, in_sdl_apply_cursor,
    in_sdl_escape_held, in_sdl_has_focus, no_log, in_sdl_pad_reading, no_file,
};

int sys_real_ms() { return int(SDL_GetTicks64()); }

// Sleeping keeps the CPU free: all but the last millisecond in one sleep, then slices of a
// tenth of a millisecond, so the wait ends within about 0.1 ms of its mark.
void sys_real_wait_until(int target_ms)
{
    for (;;) {
        int remaining = target_ms - pf_now_ms();
        if (remaining <= 0) return;
        if (remaining > 1) SDL_Delay(Uint32(remaining - 1));
        else std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

std::string sys_program_folder()
{
    std::string dir;
    if (char* p = SDL_GetBasePath()) {
        dir = p;
        SDL_free(p);
    }
    return dir;
}

std::string sys_player_folder(const char* app)
{
    std::string dir;
    if (char* p = SDL_GetPrefPath("", app)) {
        dir = p;
        SDL_free(p);
    }
    return dir;
}

bool sys_files_changed() { return true; } // the file system keeps what was synced
