// pf_local.h -- what the platform files share among themselves; no SDL types here.
#pragma once
#include "platform/in_pad.h"
#include "platform/platform.h"
#include "platform/vid_rgb565.h"
#include <cstdint>
#include <string>
#include <vector>

extern bool pf_running; // between pf_init and pf_shutdown

// ---- the driver ----
// What differs between the real driver (SDL on the desktop, the page in a browser: chosen when
// the game is linked) and the null driver of tests and tools (no window, no sound device, a
// virtual clock, scripted input: chosen by hl_enable before pf_init). The layer's shared files
// call through pf_driver and never ask which of the two runs.
struct PfDriver {
    int  (*start)();                         // window and sound device; -1 on failure
    void (*stop)(bool was_running);          // closes what start opened; after every handle is freed
    void (*message_box)(const char* text, const char* caption);
    int  (*now_ms)();
    void (*wait_until)(int target_ms);       // returns when now_ms() >= target_ms
    const std::string& (*program_folder)();  // ending in '/', "" if unknown
    std::string (*player_folder)();          // ending in '/', made; "" if none
    void (*apply_mode)();                    // vid_windowed and vid_window_factor() to the window
    void (*apply_title)();                   // vid_title to the window
    void (*apply_tip)();                     // vid_tip beside the picture, where there is room for it
    void (*show_frame)();                    // vid_shown_buf was presented
    void (*take_input)();                    // the message step
    int  (*buttons)();                       // as pf_mouse_buttons
    void (*pointer)(int* x, int* y);         // logical pixels
    void (*set_pointer)(int x, int y);       // as pf_set_mouse_pos, the window having focus
    void (*apply_cursor)();                  // in_cursor_shown to the window
    bool (*escape_held)();
    bool (*has_focus)();
    void (*sound_played)(const std::string& name); // as the game named it
    PadReading (*read_pad)();                // the gamepad at this message step (not connected: none)
    std::string (*take_file)();              // a replay file the player handed over, once; "" when none
};
extern const PfDriver pf_real_driver; // sys_sdl.cpp on the desktop, sys_web.cpp in the page
extern const PfDriver pf_null_driver; // sys_null.cpp
extern const PfDriver* pf_driver;     // the one running

// Handles carry a generation above the slot number, so a deleted handle whose slot was
// taken again is still recognised as stale. Handle 0 and negative values are never valid.
enum { PF_SLOT_BITS = 12, PF_SLOT_MASK = (1 << PF_SLOT_BITS) - 1, PF_GEN_LIMIT = 1 << 18 };
inline int pf_make_handle(int slot, int gen) { return (gen << PF_SLOT_BITS) | slot; }
inline int pf_handle_slot(int h) { return h & PF_SLOT_MASK; }
inline int pf_handle_gen(int h) { return h >> PF_SLOT_BITS; }
inline int pf_next_gen(int gen) { return gen + 1 < PF_GEN_LIMIT ? gen + 1 : 1; }

// The fixed array behind the handles of images, sounds and fonts. Free-slot rule: a new item
// takes the lowest-numbered unused slot, and the slot's generation goes up each time it is
// taken. The items of unused slots keep whatever their owner left in them.
template <class T, int N>
struct PfPool {
    static_assert(N <= PF_SLOT_MASK + 1, "a slot number must fit below the generation");
    T items[N];
    bool used[N];
    int gen[N];

    int free_slot() const // -1 when every slot is taken
    {
        for (int i = 0; i < N; i++)
            if (!used[i]) return i;
        return -1;
    }
    int take(int slot) // the new handle
    {
        used[slot] = true;
        gen[slot] = pf_next_gen(gen[slot]);
        return pf_make_handle(slot, gen[slot]);
    }
    T* find(int handle) // nullptr for -1, 0, a deleted handle or one from another pool's range
    {
        if (handle <= 0 || pf_handle_slot(handle) >= N) return nullptr;
        int i = pf_handle_slot(handle);
        return used[i] && gen[i] == pf_handle_gen(handle) ? &items[i] : nullptr;
    }
    void release(const T* item) { used[item - items] = false; }
    template <class Fn> void each_used(Fn fn)
    {
        for (int i = 0; i < N; i++)
            if (used[i]) fn(items[i]);
    }
    int live() const
    {
        int n = 0;
        for (int i = 0; i < N; i++) n += used[i];
        return n;
    }
};

// ---- sys ----
void sys_null_reset();                   // virtual clock 0, no player's folder
void sys_seed_default();                 // at pf_init: seed 1 unless a caller seeded since
void sys_reset_seed();
std::string sys_resolve(const char* path); // absolute paths as they are, others as pf_path
std::string sys_with_slash(std::string dir); // dir ending in '/' ("" stays "")
bool sys_make_folders(const std::string& path); // every missing folder along path
const std::string& sys_real_program_dir(); // the real driver's folders, found once
std::string sys_real_player_dir();
// What the real driver (SDL on the desktop, the page in a browser) provides.
int  sys_real_ms();                       // its millisecond clock
void sys_real_wait_until(int target_ms);  // returns when sys_real_ms() >= target_ms
std::string sys_program_folder();         // "" when unknown
std::string sys_player_folder(const char* app); // the player's own folder for app, made; "" if none
bool sys_files_changed();                 // a file was replaced, rewritten or removed: keep it; false when it was not kept

// ---- vid ----
extern uint16_t vid_draw_buf[PF_SCREEN_W * PF_SCREEN_H];
extern uint16_t vid_shown_buf[PF_SCREEN_W * PF_SCREEN_H];
extern int vid_frames_presented;
extern bool vid_windowed;
extern double vid_scale;
extern std::string vid_title;
extern std::string vid_tip;
void vid_reset_draw_state();             // blend none, full clip, empty buffers
void vid_free_images();
void vid_free_fonts();
int  vid_live_images();
int  vid_live_fonts();
void vid_fonts_start();                  // the font engine, for the real and the null driver alike
void vid_fonts_stop();
int  vid_window_factor();                // whole magnification of the window, 1..3
void vid_text_presented();               // the lettering boxes drawn go with the presented frame
void vid_lettering_forget();             // no room of lettering in the frame being drawn

// Scales the 320 x 240 RGB565 frame by a whole factor into 32-bit pixels through lut
// (RGB565 -> destination pixel), at (off_x, off_y) of a dst_w x dst_h surface whose
// pitch is in pixels. The area around the picture is filled with border.
void vid_scale_frame(const uint16_t* src, uint32_t* dst, int dst_w, int dst_h, int pitch_px,
                     int factor, int off_x, int off_y, const uint32_t* lut, uint32_t border);
// The BMP file's pixels as 0x00RRGGBB rows, top row first; false when it cannot be read.
bool vid_decode_bmp(const std::string& file, int* w, int* h, std::vector<uint32_t>& rgb);

// ---- snd ----
extern pf_music_fn snd_music_source;
void snd_free_sounds();
int  snd_live_sounds();
void snd_device_stop();                  // the audio thread stops (before the sounds it reads are freed)
void snd_mix(int16_t* stereo, int frames); // what the audio callback does

// The sound output's device as snd_output keeps it going: SDL's on the desktop, the null
// driver's stand-in in tests (the page's Web Audio has none of its own to keep).
enum { SND_OPENING, SND_OPENED, SND_NOT_OPENED };
struct SndDevice {
    bool (*open_now)();      // opens the device, paused; waited for (at the start)
    void (*begin_open)();    // the same without waiting: the driver may open it on a thread of its own
    int  (*opened)();        // how the last begin_open went: SND_OPENING, SND_OPENED, SND_NOT_OPENED
    void (*play)();          // the opened device starts taking sound, through snd_output_pull
    void (*drop)();          // pauses it (no pull once this returns) and lets it go; quick
    bool (*gone)();          // the device says it was removed
    void (*stop)();          // closes whatever is open or opening
};
void snd_output_start(const SndDevice* device); // opens it; without one the game plays on silently and tries again
void snd_output_stop();
void snd_output_frame();                 // once a frame: notices a lost device, keeps the mix in time, tries again
void snd_output_pull(int16_t* stereo, int frames); // the device's callback
const std::vector<std::string>& snd_output_log(); // the lines logged about the device, since the last clear
void snd_output_clear_log();
void snd_null_start();                   // the null driver's stand-in device, when a test asked for it
void snd_null_reset();                   // no stand-in device, and it is there when asked for
// The WAV file as interleaved stereo 16-bit at rate Hz; false when it cannot be read or converted
// (a file with no samples counts as damaged).
bool snd_decode_wav(const std::string& file, int rate, std::vector<int16_t>& pcm);

// ---- in ----
extern bool in_quit_requested;
extern bool in_cursor_shown;
void in_reset();
PadReading in_null_read_pad();
std::string in_null_take_file();
void in_null_reset();                    // no scripted input, the window focused

// ---- headless logs ----
void hl_log_sound(const std::string& name);
void hl_log_message(const char* text, const char* caption);
bool hl_call_frame_hook(int frame);      // false: the next message step reports -1
