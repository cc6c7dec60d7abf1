// snd_sdl.cpp -- the SDL audio device that runs the mixer; without one, sound is silently off.
#include "platform/sdl_local.h"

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

void snd_sdl_shutdown()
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
