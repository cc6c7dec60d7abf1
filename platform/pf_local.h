// pf_local.h -- what the platform files share among themselves; no SDL types here.
#pragma once
#include "platform/platform.h"
#include <cstdint>
#include <string>
#include <vector>

// Headless mode: set by hl_enable before pf_init; selects every null driver.
extern bool pf_headless;
extern bool pf_running; // between pf_init and pf_shutdown

// Handles carry a generation above the slot number, so a deleted handle whose slot was
// taken again is still recognised as stale. Handle 0 and negative values are never valid.
enum { PF_SLOT_BITS = 12, PF_SLOT_MASK = (1 << PF_SLOT_BITS) - 1, PF_GEN_LIMIT = 1 << 18 };
inline int pf_make_handle(int slot, int gen) { return (gen << PF_SLOT_BITS) | slot; }
inline int pf_handle_slot(int h) { return h & PF_SLOT_MASK; }
inline int pf_handle_gen(int h) { return h >> PF_SLOT_BITS; }
inline int pf_next_gen(int gen) { return gen + 1 < PF_GEN_LIMIT ? gen + 1 : 1; }

// ---- sys ----
void sys_headless_reset_clock();
void sys_seed_default();                 // at pf_init: seed 1 unless a caller seeded since
void sys_reset_seed();
std::string sys_resolve(const char* path); // absolute paths as they are, others as pf_path
void sys_reset_folders();                 // forget the player's folder set by a test
// What the running driver (SDL on the desktop, the page in a browser) provides.
int  sys_real_ms();                       // its millisecond clock
void sys_real_wait_until(int target_ms);  // returns when pf_now_ms() >= target_ms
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
void vid_reset_draw_state();             // blend none, full clip, empty buffers
void vid_free_images();
void vid_free_fonts();
int  vid_live_images();
int  vid_live_fonts();
int  vid_window_factor();                // whole magnification of the window, 1..3
int  vid_sdl_init();                     // window; -1 on failure
void vid_sdl_shutdown();
void vid_text_presented();               // the lettering boxes drawn go with the presented frame
void vid_show_frame();                    // the driver shows vid_shown_buf
bool vid_sdl_leave_fullscreen();         // for a message box; true when it was full screen
void vid_sdl_enter_fullscreen();
// The picture's place in the window: whole factor and the top-left corner in window pixels.
void vid_sdl_placement(int* factor, int* off_x, int* off_y);

// Scales the 320 x 240 RGB565 frame by a whole factor into 32-bit pixels through lut
// (RGB565 -> destination pixel), at (off_x, off_y) of a dst_w x dst_h surface whose
// pitch is in pixels. The area around the picture is filled with border.
void vid_scale_frame(const uint16_t* src, uint32_t* dst, int dst_w, int dst_h, int pitch_px,
                     int factor, int off_x, int off_y, const uint32_t* lut, uint32_t border);
// The BMP file's pixels as 0x00RRGGBB rows, top row first; false when it cannot be read.
bool vid_decode_bmp(const std::string& file, int* w, int* h, std::vector<uint32_t>& rgb);
// RGB565 -> 0x00RRGGBB
uint32_t vid_565_to_rgb(uint16_t c);

// ---- snd ----
extern pf_music_fn snd_music_source;
void snd_free_sounds();
int  snd_live_sounds();
int  snd_sdl_init();                     // audio device; -1 when there is none (sound stays off)
void snd_sdl_shutdown();
void snd_mix(int16_t* stereo, int frames); // what the audio callback does
// The WAV file as interleaved stereo 16-bit at rate Hz; false when it cannot be read or converted
// (a file with no samples counts as damaged).
bool snd_decode_wav(const std::string& file, int rate, std::vector<int16_t>& pcm);

// ---- in ----
extern bool in_quit_requested;
extern bool in_cursor_shown;
extern int  in_hl_mouse_x, in_hl_mouse_y, in_hl_buttons;
extern bool in_hl_escape;
extern bool in_hl_focus;
void in_reset();
void in_sdl_apply_cursor();

// ---- headless logs ----
void hl_log_sound(const std::string& name);
void hl_log_message(const char* text, const char* caption);
bool hl_call_frame_hook(int frame);      // false: the next message step reports -1
