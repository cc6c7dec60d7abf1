// sys_sdl.cpp -- start and shut-down of the whole layer under SDL, its clock, its folders and message boxes.
#include "platform/pf_local.h"
#include <SDL.h>
#include <SDL_ttf.h>
#include <chrono>
#include <cstdio>
#include <thread>

bool pf_headless = false;
bool pf_running = false;

// With no display SDL falls back to drivers that draw nowhere; a game nobody can see or
// close must not start.
static bool shows_windows()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}

int pf_init()
{
    if (pf_running) pf_shutdown();
    in_reset();
    vid_reset_draw_state();
    sys_seed_default();
    TTF_Init(); // without it fonts come back as -1 and draw nothing; the game goes on
    if (!pf_headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !shows_windows() || vid_sdl_init() == -1) {
            SDL_Quit();
            TTF_Quit();
            return -1;
        }
        snd_sdl_init(); // no audio device: sound stays off
    }
    pf_running = true;
    in_sdl_apply_cursor();
    return 0;
}

void pf_shutdown()
{
    snd_sdl_shutdown(); // the audio thread stops before the sounds it reads are freed
    snd_music_source = nullptr;
    snd_free_sounds();
    vid_free_fonts();
    vid_free_images();
    vid_sdl_shutdown();
    if (pf_running) {
        if (!pf_headless) SDL_Quit();
        TTF_Quit();
    }
    pf_running = false;
}

void pf_set_log_off() {}

void pf_message_box(const char* text, const char* caption)
{
    if (!text) text = "";
    if (!caption) caption = "";
    if (pf_headless) return hl_log_message(text, caption);
    // A box behind a full-screen picture would never be seen.
    bool was_full = pf_running && vid_sdl_leave_fullscreen();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
    if (was_full) vid_sdl_enter_fullscreen();
}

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
