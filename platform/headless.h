// headless.h -- controls of the null drivers: no window, no sound device, a virtual clock, scripted input.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

void hl_enable(bool on);                     // before pf_init: run with the null drivers
bool hl_enabled();
void hl_reset();                             // clock 0, no input, logs cleared, seed 1
void hl_set_base_dir(const std::string& dir);// the "program folder" (with or without a trailing '/')
void hl_set_user_dir(const std::string& dir);// the player's own folder for an install tree; "" (the
                                             // start, and after hl_reset): none can be found

// Called at every present with the number of frames presented so far (1 for the first).
// Script input there; return false to make the next message step report -1 (window closed).
void hl_set_frame_hook(std::function<bool(int frame)> hook);
void hl_set_mouse(int logical_x, int logical_y);
void hl_set_buttons(int word);
void hl_set_escape(bool held);
void hl_set_focus(bool focused);             // the window's input focus; hl_reset gives it back
struct PadReading;
void hl_set_pad(const PadReading& reading);  // the gamepad as read at every message step (platform/in_pad.h);
                                             // hl_reset takes it away
void hl_request_close();
void hl_hand_file(const std::string& path);  // the next pf_take_handed_file gives it; hl_reset takes it away
void hl_advance_clock(int ms);               // simulate work that takes time
void hl_set_real_time(bool on);              // pace by the real clock (benchmarks of the running loop)
int  hl_frames_presented();
uint32_t hl_random_state();                  // what decides pf_rand's next numbers

const uint16_t* hl_frame_buffer();           // 320 x 240 RGB565, the last presented frame
const uint16_t* hl_draw_buffer();            // 320 x 240 RGB565, being drawn
bool hl_save_frame(const std::string& path); // the last presented frame as a 24-bit BMP

struct HlMessage { std::string text, caption; };
const std::vector<HlMessage>& hl_messages();
const std::vector<std::string>& hl_sounds_played(); // file names of the played sounds, in order,
                                                    // as given to pf_load_sound ("sound/x.wav")
void hl_mix_audio(int16_t* stereo, int frames);     // what the audio thread would do: music + effects
// A stand-in sound device that a test can pull out and plug back in. Off unless asked for
// before pf_init (hl_reset turns it off): then the game's sound goes through it, and
// hl_pull_sound takes what the device's thread would (nothing while it is out or not open).
enum { HL_DEVICE_THERE, HL_DEVICE_REMOVED, HL_DEVICE_SILENT }; // silent: gone without a word, it just takes nothing
void hl_use_sound_device(bool on);
void hl_set_sound_device(int how);
int  hl_pull_sound(int16_t* stereo, int frames);    // frames taken, 0 when the device took nothing
int  hl_sound_device_opens();                       // openings tried since pf_init
const std::vector<std::string>& hl_sound_log();     // the lines logged about the sound device
struct HlBox { int x1, y1, x2, y2; };              // right and bottom exclusive
const std::vector<HlBox>& hl_text_boxes();          // each line of lettering in the last presented frame
int  hl_live_images();
int  hl_live_sounds();
int  hl_live_fonts();
bool hl_cursor_shown();
double hl_window_scale();
bool hl_windowed();
std::string hl_window_title();
std::string hl_tip();                       // the advice the game gave last (pf_set_tip)
