// sys_headless.cpp -- the controls of the null drivers that tests use: clock, scripted input, logs.
#include "platform/headless.h"
#include "platform/pf_local.h"
#include <cstdio>

static std::function<bool(int)> frame_hook;
static std::vector<HlMessage> messages;
static std::vector<std::string> sounds_played;

void hl_reset()
{
    pf_shutdown();
    sys_null_reset();
    sys_reset_seed();
    in_reset();
    in_null_reset();
    pf_set_pad_reach(1);
    in_cursor_shown = true;
    frame_hook = nullptr;
    messages.clear();
    sounds_played.clear();
    snd_null_reset();
    snd_output_clear_log();
    vid_frames_presented = 0;
    vid_windowed = true;
    vid_scale = 1.0;
    vid_title.clear();
    vid_tip.clear();
    vid_reset_draw_state();
}

void hl_set_frame_hook(std::function<bool(int frame)> hook) { frame_hook = std::move(hook); }

bool hl_call_frame_hook(int frame)
{
    if (!frame_hook) return true;
    // The hook may replace itself; keep the running one alive until it returns.
    std::function<bool(int)> running = frame_hook;
    return running(frame);
}

int hl_frames_presented() { return vid_frames_presented; }

const uint16_t* hl_frame_buffer() { return vid_shown_buf; }
const uint16_t* hl_draw_buffer() { return vid_draw_buf; }

// A message box in a headless run: kept for the test to read, and written to the error stream.
void hl_log_message(const char* text, const char* caption)
{
    messages.push_back({text, caption});
    std::fprintf(stderr, "%s: %s\n", caption, text);
}
void hl_log_sound(const std::string& name) { sounds_played.push_back(name); }
const std::vector<HlMessage>& hl_messages() { return messages; }
const std::vector<std::string>& hl_sounds_played() { return sounds_played; }

int hl_live_images() { return vid_live_images(); }
int hl_live_sounds() { return snd_live_sounds(); }
int hl_live_fonts() { return vid_live_fonts(); }
bool hl_cursor_shown() { return in_cursor_shown; }
double hl_window_scale() { return vid_scale; }
bool hl_windowed() { return vid_windowed; }
std::string hl_window_title() { return vid_title; }
std::string hl_tip() { return vid_tip; }

void hl_mix_audio(int16_t* stereo, int frames) { snd_mix(stereo, frames); }
