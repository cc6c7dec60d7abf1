// snd_sdl.cpp -- the SDL audio device that runs the mixer; without one, sound is silently off.
#include "platform/sdl_local.h"
#include <cstring>
#include <vector>

static SDL_AudioDeviceID device = 0;

static void SDLCALL audio_callback(void*, Uint8* stream, int len) { snd_mix((int16_t*)stream, len / 4); }

int snd_sdl_init()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return -1;
    SDL_AudioSpec want{};
    want.freq = pf_audio_rate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audio_callback;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0); // SDL converts to the device's own format
    if (!device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return -1;
    }
    SDL_PauseAudioDevice(device, 0);
    return 0;
}

void snd_device_stop()
{
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void pf_audio_lock()
{
    if (device) SDL_LockAudioDevice(device);
}

void pf_audio_unlock()
{
    if (device) SDL_UnlockAudioDevice(device);
}

bool snd_decode_wav(const std::string& file, int rate, std::vector<int16_t>& pcm)
{
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) return false;
    SDL_AudioCVT cvt;
    bool ok = len > 0 && SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, rate) >= 0;
    if (ok) {
        std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult) + 16);
        std::memcpy(work.data(), buf, len);
        cvt.buf = work.data();
        cvt.len = int(len);
        ok = SDL_ConvertAudio(&cvt) == 0;
        if (ok) pcm.assign((const int16_t*)work.data(), (const int16_t*)work.data() + cvt.len_cvt / 4 * 2);
    }
    ok = ok && !pcm.empty(); // a sound with no samples is a damaged file
    SDL_FreeWAV(buf);
    return ok;
}
