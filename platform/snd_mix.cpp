// snd_mix.cpp -- sound-effect handles with three play buffers each, and the mixer of effects and music.
#include "platform/pf_local.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Free-slot rule: a new sound takes the lowest-numbered unused slot (generations as for images).
enum { MAX_SOUNDS = 512, PLAY_BUFFERS = 3, MIX_RATE = 44100 };

struct Sound {
    bool used;
    int gen;
    std::string name;            // as the game named it, for the headless log
    std::vector<int16_t> pcm;    // interleaved stereo at MIX_RATE
    int frames;
    int pos[PLAY_BUFFERS];       // next frame of each play buffer, -1 when silent
    int next;                    // the buffer the next play restarts
};

static Sound sounds[MAX_SOUNDS];
pf_music_fn snd_music_source = nullptr;

int pf_audio_rate() { return MIX_RATE; }

static Sound* sound_of(int handle)
{
    if (handle <= 0 || pf_handle_slot(handle) >= MAX_SOUNDS) return nullptr;
    Sound* s = &sounds[pf_handle_slot(handle)];
    return s->used && s->gen == pf_handle_gen(handle) ? s : nullptr;
}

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
        long len = long(head[4] | head[5] << 8 | head[6] << 16 | uint32_t(head[7]) << 24);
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
    for (int i = 0; i < MAX_SOUNDS; i++) {
        Sound& s = sounds[i];
        if (s.used) continue;
        s.used = true;
        s.gen = pf_next_gen(s.gen);
        s.name = path;
        s.pcm.swap(pcm);
        s.frames = int(s.pcm.size() / 2);
        std::fill(s.pos, s.pos + PLAY_BUFFERS, -1);
        s.next = 0;
        handle = pf_make_handle(i, s.gen);
        break;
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
    if (pf_headless) hl_log_sound(s->name);
}

static void free_sound(Sound& s)
{
    s.used = false;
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
    for (Sound& s : sounds)
        if (s.used) free_sound(s);
    pf_audio_unlock();
}

void snd_free_sounds() { pf_delete_all_sounds(); }

int snd_live_sounds()
{
    int n = 0;
    for (const Sound& s : sounds) n += s.used;
    return n;
}

void pf_set_music_source(pf_music_fn fn)
{
    pf_audio_lock();
    snd_music_source = fn;
    pf_audio_unlock();
}

// Runs with the audio device locked: music first into silence, then every playing buffer.
void snd_mix(int16_t* stereo, int frames)
{
    std::memset(stereo, 0, size_t(frames) * 4);
    if (snd_music_source) snd_music_source(stereo, frames);
    for (Sound& s : sounds) {
        if (!s.used) continue;
        for (int& pos : s.pos) {
            if (pos < 0) continue;
            int n = std::min(frames, s.frames - pos);
            const int16_t* src = &s.pcm[size_t(pos) * 2];
            for (int i = 0; i < n * 2; i++)
                stereo[i] = int16_t(std::clamp(stereo[i] + src[i], -32768, 32767));
            pos += n;
            if (pos >= s.frames) pos = -1;
        }
    }
}
