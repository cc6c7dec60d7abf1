// pxtone.cpp -- the tune library: set-up in a chosen format, loading on the game thread, playback on the audio thread.
#include "tune/pxtone.h"

#include "platform/platform.h"
#include "tune/tune.h"
#include "tune/kaiser.h"

#include <cmath>
#include <cstring>

namespace {

enum {
    SOURCE_BLOCK = 256,        // frames rendered at a time in the tune's own format
    UPSAMPLE_TAPS = 32,        // source frames under the filter that raises a tune to the output rate
    UPSAMPLE_MAX = 4,          // 11025 Hz into 44100 Hz
};
const double UPSAMPLE_CUTOFF = 0.45;       // of the tune's rate
const double UPSAMPLE_WINDOW_BETA = 8.0;   // Kaiser window: the mirror images lie some 80 dB down

// Game thread only.
bool ready;
Tune* loaded;                  // the current tune; freed only here, after the player has let go of it

// Read by the audio thread; the game thread changes them only inside pf_audio_lock.
TunePlayer player;
int16_t source[SOURCE_BLOCK * 2];   // 8-bit frames are stored bytewise in the same buffer
int source_pos, source_len;
int32_t prev[2], cur[2];       // the two source frames the output lies between
uint32_t frac, step;           // position between them and source frames per output frame, Q16
// A tune at a half or a quarter of the output rate is raised by a whole factor through a
// windowed-sinc filter, so that no mirror image of its highs is heard above them; any other
// ratio is bridged by straight lines between frames.
int up_factor;                 // output frames per source frame, 0 for the straight lines
int up_phase;                  // output frames made from the newest source frame so far
float up_taps[UPSAMPLE_MAX][UPSAMPLE_TAPS];
float history[2][UPSAMPLE_TAPS * 2];   // each source frame twice, newest first from history_pos
int history_pos;
int quiet_frames;              // source frames in a row that were silent

bool valid_format(int channels, int sps, int bps)
{
    return (channels == 1 || channels == 2) && (sps == 11025 || sps == 22050 || sps == 44100) &&
           (bps == 8 || bps == 16);
}

void next_source_frame()
{
    if (source_pos >= source_len) {
        tune_render(&player, source, SOURCE_BLOCK);
        source_pos = 0;
        source_len = SOURCE_BLOCK;
    }
    prev[0] = cur[0];
    prev[1] = cur[1];
    int ch = player.channels;
    if (player.bits == 16) {
        const int16_t* s = source + source_pos * ch;
        cur[0] = s[0];
        cur[1] = s[ch - 1];
    } else {
        const uint8_t* s = reinterpret_cast<const uint8_t*>(source) + source_pos * ch;
        cur[0] = (s[0] - 128) * 256;
        cur[1] = (s[ch - 1] - 128) * 256;
    }
    source_pos++;
    quiet_frames = (cur[0] | cur[1]) == 0 ? quiet_frames + 1 : 0;
}

// The filter's taps, one row per output frame between two source frames, each row summing to 1.
void make_up_taps(int factor)
{
    const double pi = 3.141592653589793, centre = (UPSAMPLE_TAPS * factor - 1) / 2.0;
    for (int phase = 0; phase < factor; phase++) {
        double sum = 0;
        for (int k = 0; k < UPSAMPLE_TAPS; k++) {
            double m = k * factor + phase - centre, x = 2 * pi * UPSAMPLE_CUTOFF * m / factor;
            double u = m / (centre + 1);
            double tap = (x == 0 ? 1 : std::sin(x) / x) * bessel_i0(UPSAMPLE_WINDOW_BETA * std::sqrt(1 - u * u));
            up_taps[phase][k] = static_cast<float>(tap);
            sum += tap;
        }
        for (int k = 0; k < UPSAMPLE_TAPS; k++) up_taps[phase][k] = static_cast<float>(up_taps[phase][k] / sum);
    }
}

int32_t round_sample(float x) { return static_cast<int32_t>(x >= 0 ? x + 0.5f : x - 0.5f); }

// One output frame from the filter.
void upsampled_frame(int32_t out[2])
{
    if (up_phase == 0) {
        next_source_frame();
        history_pos = (history_pos + UPSAMPLE_TAPS - 1) % UPSAMPLE_TAPS;
        for (int c = 0; c < 2; c++)
            history[c][history_pos] = history[c][history_pos + UPSAMPLE_TAPS] = static_cast<float>(cur[c]);
    }
    const float* taps = up_taps[up_phase];
    for (int c = 0; c < 2; c++) {
        const float* h = history[c] + history_pos;
        float sum = 0;
        for (int k = 0; k < UPSAMPLE_TAPS; k++) sum += h[k] * taps[k];
        out[c] = round_sample(sum);
    }
    if (++up_phase == up_factor) up_phase = 0;
}

// The audio thread's part: the tune at its own rate, width and channel count, stretched
// to the output rate by linear interpolation and added into the stereo stream.
void music_source(int16_t* stereo, int frames)
{
    if (!ready) return;
    if (player.state == TUNE_IDLE && source_pos >= source_len && quiet_frames >= UPSAMPLE_TAPS) return;
    for (int i = 0; i < frames; i++) {
        int32_t frame[2];
        if (up_factor > 0) {
            upsampled_frame(frame);
        } else {
            for (int c = 0; c < 2; c++)
                frame[c] = prev[c] + static_cast<int32_t>((static_cast<int64_t>(cur[c] - prev[c]) * frac) >> 16);
            frac += step;
            while (frac >= 65536) {
                frac -= 65536;
                next_source_frame();
            }
        }
        for (int c = 0; c < 2; c++) {
            int32_t s = frame[c] + stereo[2 * i + c];
            stereo[2 * i + c] = static_cast<int16_t>(s > 32767 ? 32767 : s < -32768 ? -32768 : s);
        }
    }
}

// Inside the lock: the player in a new format, nothing playing, nothing pending.
void setup_player(int channels, int sps, int bps)
{
    tune_player_setup(&player, channels, sps, bps);
    source_pos = source_len = 0;
    prev[0] = prev[1] = cur[0] = cur[1] = 0;
    frac = 0;
    int out_rate = pf_audio_rate() > 0 ? pf_audio_rate() : 44100;
    step = static_cast<uint32_t>((static_cast<int64_t>(sps) << 16) / out_rate);
    bool whole = out_rate != sps && out_rate % sps == 0 && out_rate / sps <= UPSAMPLE_MAX;
    up_factor = whole ? out_rate / sps : 0;
    up_phase = 0;
    history_pos = 0;
    std::memset(history, 0, sizeof history);
    quiet_frames = UPSAMPLE_TAPS;
    if (up_factor > 0) make_up_taps(up_factor);
}

// Drops the current tune; the player stops first so that it holds no pointer into it.
void drop_loaded()
{
    pf_audio_lock();
    if (player.tune && player.tune == loaded) tune_player_stop(&player);
    Tune* old = loaded;
    loaded = nullptr;
    pf_audio_unlock();
    delete old;
}

} // namespace

bool tune_library_playing()
{
    pf_audio_lock();
    bool playing = player.state != TUNE_IDLE;
    pf_audio_unlock();
    return playing;
}

// window: any non-null handle; the output device belongs to the platform. buffer_sec,
// direct_sound and reserved are accepted and not needed here.
int pxtone_Ready(void* window, int channels, int sps, int bps, float, int, int)
{
    if (!window || !valid_format(channels, sps, bps)) return 0;
    pf_audio_lock();
    setup_player(channels, sps, bps);
    ready = true;
    pf_audio_unlock();
    pf_set_music_source(music_source);
    return 1;
}

// As pxtone_Ready on a library already set up; the current tune stays loaded, but stops.
// The player is built afresh for the new output format rather than converting a tune half
// played, so whoever resets starts the tune again when it wants it heard.
int pxtone_Reset(void* window, int channels, int sps, int bps, float buffer_sec, int direct_sound, int reserved)
{
    if (!ready) return 0;
    return pxtone_Ready(window, channels, sps, bps, buffer_sec, direct_sound, reserved);
}

// The file is read and checked here, on the game thread; a tune that does not check leaves no
// tune loaded. module and type are not needed: every tune is a .pttune file.
int pxtone_Tune_Load(void*, const char*, const char* file_name)
{
    drop_loaded();
    if (!file_name) return 0;
    Tune* tune = new Tune;
    if (!tune_load_file(pf_path(file_name).c_str(), tune, nullptr)) {
        delete tune;
        return 0;
    }
    loaded = tune;
    return 1;
}

// Always from the start of the tune; start_sample is not needed by the game.
int pxtone_Tune_Start(int, int fadein_msec)
{
    if (!ready || !loaded) return 0;
    pf_audio_lock();
    tune_player_start(&player, loaded, fadein_msec);
    pf_audio_unlock();
    return 1;
}

int pxtone_Tune_Stop()
{
    pf_audio_lock();
    tune_player_stop(&player);
    pf_audio_unlock();
    return 1;
}

int pxtone_Tune_Fadeout(int msec)
{
    pf_audio_lock();
    tune_player_fadeout(&player, msec);
    pf_audio_unlock();
    return 1;
}

void pxtone_Tune_Release() { drop_loaded(); }

void pxtone_Release()
{
    pf_set_music_source(nullptr);
    pf_audio_lock();
    ready = false;
    tune_player_setup(&player, 2, 44100, 16);
    pf_audio_unlock();
    delete loaded;
    loaded = nullptr;
}
