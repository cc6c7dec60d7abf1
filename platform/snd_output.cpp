// snd_output.cpp -- keeps the sound going through an output device that may go away: notices, plays on silently, reopens.
#include "platform/pf_local.h"
#include <algorithm>
#include <atomic>
#include <cstdio>

// A device that takes nothing for this long has stopped pulling: its stream is gone even when
// the device does not say so. A device pulls every few tens of milliseconds, but a sound
// server may take its first sound late and in large pieces (half a second and more).
static const int STALL_MS = 3000;
// How often a lost device is tried again (and at once when the window gets the focus back).
static const int RETRY_MS = 2000;
// While silent the mix is kept in time from the frame. What is behind (the time a stalled
// stream took nothing) is caught up a little each frame, so no frame does much more mixing than
// its own; a gap longer than the limit (the frame stopped by a message box) is skipped.
static const int CATCH_UP_STEP_MS = 100;
static const int CATCH_UP_LIMIT_MS = 4000; // above STALL_MS: a stalled stream is caught up whole
enum { SILENT_CHUNK = 1024 };

enum OutputStep { OUTPUT_NONE, OUTPUT_PLAYING, OUTPUT_SILENT, OUTPUT_OPENING };
static int output_step = OUTPUT_NONE;
static const SndDevice* device = nullptr;
static std::atomic<unsigned> pulls{0};   // counted by the device's thread
static unsigned pulls_seen = 0;
static int pulled_at_ms = 0;             // when the frame last saw the count move
static int silent_ms = 0;                // the mix is kept in time up to here
static long long silent_rest = 0;        // sample frames times 1000 not yet mixed (below one frame)
static int next_try_ms = 0;
static bool had_focus = true;
static int16_t silent_buf[SILENT_CHUNK * 2];
static std::vector<std::string> log_lines;

static void log_line(const char* text)
{
    log_lines.push_back(text);
    std::fprintf(stderr, "%s\n", text);
}

void snd_output_pull(int16_t* stereo, int frames)
{
    pulls.fetch_add(1, std::memory_order_relaxed);
    snd_mix(stereo, frames);
}

static void watch_pulls(int now)
{
    unsigned p = pulls.load(std::memory_order_relaxed);
    if (p != pulls_seen) {
        pulls_seen = p;
        pulled_at_ms = now;
    }
}

static void start_playing(int now)
{
    pulls_seen = pulls.load(std::memory_order_relaxed);
    pulled_at_ms = now;
    device->play();
    output_step = OUTPUT_PLAYING;
}

static void go_silent(int now)
{
    silent_ms = now;
    silent_rest = 0;
    next_try_ms = now + RETRY_MS;
    output_step = OUTPUT_SILENT;
}

// Mixes, into nothing, what the device would have taken since the last frame, so the music
// and the effects are where the game is when the sound comes back.
static void keep_in_time(int now)
{
    if (now - silent_ms > CATCH_UP_LIMIT_MS) silent_ms = now - CATCH_UP_LIMIT_MS;
    int ms = std::min(now - silent_ms, CATCH_UP_STEP_MS);
    if (ms <= 0) return;
    silent_ms += ms;
    silent_rest += (long long)ms * pf_audio_rate();
    int frames = int(silent_rest / 1000);
    silent_rest -= (long long)frames * 1000;
    for (int done = 0; done < frames;) {
        int n = std::min(int(SILENT_CHUNK), frames - done);
        snd_mix(silent_buf, n);
        done += n;
    }
}

void snd_output_start(const SndDevice* dev)
{
    device = dev;
    had_focus = true;
    int now = pf_now_ms();
    if (dev->open_now()) {
        start_playing(now);
        return;
    }
    log_line("sound: no output device; the game plays on silently and tries again");
    go_silent(now);
}

void snd_output_stop()
{
    if (device) device->stop();
    device = nullptr;
    output_step = OUTPUT_NONE;
}

void snd_output_frame()
{
    if (!device) return;
    int now = pf_now_ms();
    bool focus = pf_driver->has_focus(), focus_back = focus && !had_focus;
    had_focus = focus;
    switch (output_step) {
    case OUTPUT_PLAYING:
        watch_pulls(now);
        if (device->gone() || now - pulled_at_ms >= STALL_MS) {
            device->drop();
            log_line("sound: the output device is gone; the game plays on silently and tries again");
            go_silent(pulled_at_ms);
            keep_in_time(now);
        }
        break;
    case OUTPUT_SILENT:
        keep_in_time(now);
        if (focus_back) next_try_ms = now;
        if (now - next_try_ms >= 0) {
            device->begin_open();
            output_step = OUTPUT_OPENING;
        }
        break;
    case OUTPUT_OPENING:
        keep_in_time(now);
        switch (device->opened()) {
        case SND_OPENED:
            log_line("sound: the output device is back");
            start_playing(now);
            break;
        case SND_NOT_OPENED:
            next_try_ms = now + RETRY_MS;
            output_step = OUTPUT_SILENT;
            break;
        }
        break;
    }
}

const std::vector<std::string>& snd_output_log() { return log_lines; }
void snd_output_clear_log() { log_lines.clear(); }
