// snd_web.cpp -- the page's sound: Web Audio pulls the mixer's output; WAV files read and converted here.
#include "platform/media_bytes.h"
#include "platform/web_local.h"
#include <emscripten.h>
#include <cstdio>

// The game mixes between frames, as much as keeps the page's queue about AHEAD_FRAMES long
// (some 90 ms at 44.1 kHz); Web Audio plays from that queue. The mixer is never run from the
// browser's audio callback, so it only ever runs between two frames of the game.
enum { MIX_CHUNK = 1024, WAV_PCM = 1 };
static int16_t mix_buf[MIX_CHUNK * 2];

EM_JS(void, page_sound_wanted, (int rate), { Module.page.soundWanted(rate); });
EM_JS(int, page_sound_room, (), { return Module.page.soundRoom(); });
EM_JS(void, page_sound_push, (const int16_t* stereo, int frames), { Module.page.soundPush(stereo, frames); });

// The page starts its audio context at the player's first click or key press (browsers allow
// no sooner); until then nothing is mixed and the game runs silent.
void snd_web_init() { page_sound_wanted(pf_audio_rate()); }

void snd_web_feed()
{
    if (!pf_running) return;
    for (int room = page_sound_room(); room > 0;) {
        int n = room < MIX_CHUNK ? room : MIX_CHUNK;
        snd_mix(mix_buf, n);
        page_sound_push(mix_buf, n);
        room -= n;
    }
}

// The game and the mixer run on one thread; nothing to lock, no thread to stop.
void snd_device_stop() {}
void pf_audio_lock() {}
void pf_audio_unlock() {}


// 8-bit (unsigned) or 16-bit PCM, mono or stereo, at any rate: linear steps to rate, stereo.
bool snd_decode_wav(const std::string& file, int rate, std::vector<int16_t>& pcm)
{
    sys_web_breathe(); // a scene loads its sounds in one go
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> b;
    uint8_t chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) b.insert(b.end(), chunk, chunk + n);
    std::fclose(f);
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return false;
    int channels = 0, bits = 0;
    long long src_rate = 0;
    size_t data_at = 0, data_len = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        std::string id(b.begin() + long(pos), b.begin() + long(pos) + 4);
        size_t len = le32_at(&b[pos + 4]);
        if (len > b.size() - pos - 8) len = b.size() - pos - 8;
        if (id == "fmt " && len >= 16) {
            if (le16_at(&b[pos + 8]) != WAV_PCM) return false;
            channels = int(le16_at(&b[pos + 10]));
            src_rate = le32_at(&b[pos + 12]);
            bits = int(le16_at(&b[pos + 22]));
        } else if (id == "data") {
            data_at = pos + 8;
            data_len = len;
            break;
        }
        pos += 8 + len + (len & 1);
    }
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || src_rate <= 0 || !data_at) return false;
    size_t block = size_t(channels) * size_t(bits / 8), frames = data_len / block;
    auto sample = [&](size_t frame, int ch) -> int {
        const uint8_t* p = &b[data_at + frame * block + size_t(ch % channels) * size_t(bits / 8)];
        return bits == 8 ? (int(p[0]) - 128) << 8 : int(int16_t(uint16_t(le16_at(p))));
    };
    size_t out_frames = size_t((long long)frames * rate / src_rate);
    pcm.assign(out_frames * 2, 0);
    for (size_t i = 0; i < out_frames; i++) {
        long long at = (long long)i * src_rate; // position in source frames times rate
        size_t k = size_t(at / rate);
        int frac = int(at % rate);
        for (int ch = 0; ch < 2; ch++) {
            int a = sample(k, ch), c = k + 1 < frames ? sample(k + 1, ch) : a;
            pcm[i * 2 + size_t(ch)] = int16_t(a + (long long)(c - a) * frac / rate);
        }
    }
    return !pcm.empty(); // a sound with no samples is a damaged file
}
