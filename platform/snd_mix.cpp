// snd_mix.cpp -- sound-effect handles with three play buffers each, and the mixer of effects and music.
#include "platform/media_bytes.h"
#include "platform/pf_local.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// Sounds live in a pool (its free-slot rule in pf_local.h).
enum { MAX_SOUNDS = 512, PLAY_BUFFERS = 3, MIX_RATE = 44100 };

struct Sound {
    std::string name;            // as the game named it, for the headless log
    std::vector<int16_t> pcm;    // interleaved stereo at MIX_RATE
    int frames;
    int pos[PLAY_BUFFERS];       // next frame of each play buffer, -1 when silent
    int next;                    // the buffer the next play restarts
};

static PfPool<Sound, MAX_SOUNDS> sounds;
pf_music_fn snd_music_source = nullptr;

int pf_audio_rate() { return MIX_RATE; }

static Sound* sound_of(int handle) { return sounds.find(handle); }

// The loader reserves as much as a chunk claims before it reads it, so a damaged length
// could ask for gigabytes: a file whose chunks claim more bytes than it holds is refused.
static bool wav_chunks_fit(const std::string& file)
{
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    long pos = 12; // "RIFF", its length, "WAVE"
    bool fits = size >= pos;
    unsigned char head[8];
    while (fits && pos + 8 <= size && std::fseek(f, pos, SEEK_SET) == 0 && std::fread(head, 1, 8, f) == 8) {
        long len = long(le32_at(head + 4));
        pos += 8;
        fits = len <= size - pos;
        if (std::memcmp(head, "data", 4) == 0) break;
        pos += len + (len & 1);
    }
    std::fclose(f);
    return fits;
}

// The WAV in the mixer's format; false if it cannot be read or converted.
static bool read_wav(const std::string& file, std::vector<int16_t>& pcm)
{
    if (!wav_chunks_fit(file)) return false;
    return snd_decode_wav(file, MIX_RATE, pcm);
}

int pf_load_sound(const char* path)
{
    std::string file = sys_resolve(path);
    std::vector<int16_t> pcm;
    if (file.empty() || !read_wav(file, pcm)) return -1;
    int handle = -1;
    pf_audio_lock();
    if (int slot = sounds.free_slot(); slot >= 0) {
        Sound& s = sounds.items[slot];
        s.name = path;
        s.pcm.swap(pcm);
        s.frames = int(s.pcm.size() / 2);
        std::fill(s.pos, s.pos + PLAY_BUFFERS, -1);
        s.next = 0;
        handle = sounds.take(slot);
    }
    pf_audio_unlock();
    return handle;
}

// Buffers are used in turn: a fourth play restarts the one used three plays before.
void pf_play_sound(int snd)
{
    Sound* s = sound_of(snd);
    if (!s) return;
    pf_audio_lock();
    s->pos[s->next] = 0;
    s->next = (s->next + 1) % PLAY_BUFFERS;
    pf_audio_unlock();
    pf_driver->sound_played(s->name);
}

static void free_sound(Sound& s)
{
    sounds.release(&s);
    s.name.clear();
    std::vector<int16_t>().swap(s.pcm);
    s.frames = 0;
}

void pf_delete_sound(int snd)
{
    pf_audio_lock();
    if (Sound* s = sound_of(snd)) free_sound(*s);
    pf_audio_unlock();
}

void pf_delete_all_sounds()
{
    pf_audio_lock();
    sounds.each_used(free_sound);
    pf_audio_unlock();
}

// ---- the limiter ----
// Music and effects are summed at full precision. Below LIMIT_KNEE the sum passes untouched;
// above it a gain rides the loud part down along a smooth curve that never reaches
// LIMIT_CEILING (the loudest pile-up of effects over the tune cannot hit full scale), holds
// for 20 ms, and comes back to unity over some 90 ms once the pile-up has passed. The gain
// drops at once and rises slowly, so a burst of hits is turned down rather than cut flat.
enum {
    LIMIT_UNITY = 1 << 16,         // gain 1.0
    LIMIT_KNEE = 19660,            // 0.6 of full scale, -4.4 dBFS
    LIMIT_CEILING = 27525,         // 0.84 of full scale, -1.5 dBFS
    LIMIT_HOLD = 882,              // frames the gain stays down after a peak: a bass cycle and more
    LIMIT_RELEASE_SHIFT = 12,      // then the gap to unity shrinks by 1/4096 a frame
    LIMIT_RELEASE_MIN = 8,         // and by at least this, so that it ends
    MIX_CHUNK = 512,               // frames summed at a time
};

static int32_t limit_gain = LIMIT_UNITY;
static int limit_hold;
static int32_t mix_sum[MIX_CHUNK * 2];

// The gain that brings a peak above the knee onto the curve: it leaves the knee at slope 1 and
// bends toward the ceiling.
static int32_t gain_for_peak(int32_t peak)
{
    const double knee = LIMIT_KNEE, room = LIMIT_CEILING - LIMIT_KNEE;
    double level = knee + room * (1 - std::exp(-(peak - knee) / room));
    return int32_t(level / peak * double(LIMIT_UNITY));
}

static void limit_into(int16_t* out, const int32_t* sum, int frames)
{
    int32_t g = limit_gain;
    for (int i = 0; i < frames; i++) {
        int32_t l = sum[2 * i], r = sum[2 * i + 1];
        if (limit_hold > 0) limit_hold--;
        else if (g < LIMIT_UNITY) g = std::min<int32_t>(LIMIT_UNITY, g + ((LIMIT_UNITY - g) >> LIMIT_RELEASE_SHIFT) + LIMIT_RELEASE_MIN);
        int32_t peak = std::max(std::abs(l), std::abs(r));
        if (peak > LIMIT_KNEE) {
            int32_t need = gain_for_peak(peak);
            if (need <= g) {
                g = need;
                limit_hold = LIMIT_HOLD;
            }
        }
        if (g != LIMIT_UNITY) {
            l = int32_t(int64_t(l) * g / LIMIT_UNITY);
            r = int32_t(int64_t(r) * g / LIMIT_UNITY);
        }
        out[2 * i] = int16_t(std::clamp(l, -32768, 32767));
        out[2 * i + 1] = int16_t(std::clamp(r, -32768, 32767));
    }
    limit_gain = g;
}

// Every sound and the limiter as at start.
void snd_free_sounds()
{
    pf_delete_all_sounds();
    limit_gain = LIMIT_UNITY;
    limit_hold = 0;
}

int snd_live_sounds() { return sounds.live(); }

void pf_set_music_source(pf_music_fn fn)
{
    pf_audio_lock();
    snd_music_source = fn;
    pf_audio_unlock();
}

// Runs with the audio device locked: music first into silence, then every playing buffer added,
// then the limiter. Never allocates.
void snd_mix(int16_t* stereo, int frames)
{
    std::memset(stereo, 0, size_t(frames) * 4);
    if (snd_music_source) snd_music_source(stereo, frames);
    for (int done = 0; done < frames; done += MIX_CHUNK) {
        int n = std::min(int(MIX_CHUNK), frames - done);
        int16_t* out = stereo + size_t(done) * 2;
        for (int i = 0; i < n * 2; i++) mix_sum[i] = out[i];
        sounds.each_used([n](Sound& s) {
            for (int& pos : s.pos) {
                if (pos < 0) continue;
                int k = std::min(n, s.frames - pos);
                const int16_t* src = &s.pcm[size_t(pos) * 2];
                for (int i = 0; i < k * 2; i++) mix_sum[i] += src[i];
                pos += k;
                if (pos >= s.frames) pos = -1;
            }
        });
        limit_into(out, mix_sum, n);
    }
}
