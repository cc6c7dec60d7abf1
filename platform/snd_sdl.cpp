// snd_sdl.cpp -- the SDL audio device that runs the mixer, opened again (off the frame) when it goes away.
#include "platform/sdl_local.h"
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

static SDL_AudioDeviceID device = 0;  // the one taking sound; only the frame's thread changes it
static SDL_AudioDeviceID dropped = 0; // lost and paused: closed by the next opening
static SDL_AudioDeviceID fresh = 0;   // opened, paused, not yet playing
static std::thread opener;
static std::atomic<int> open_state{SND_NOT_OPENED};

static void SDLCALL audio_callback(void*, Uint8* stream, int len) { snd_output_pull((int16_t*)stream, len / 4); }

// Closes a lost device and opens the default output anew, paused; each device has a
// connection of its own to the sound server. SDL's audio part is started once it can be (no
// sound server at the start: not before one is there).
static bool open_device()
{
    if (dropped) SDL_CloseAudioDevice(dropped);
    dropped = 0;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = pf_audio_rate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audio_callback;
    fresh = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0); // SDL converts to the device's own format
    return fresh != 0;
}

static void wait_for_opener()
{
    if (opener.joinable()) opener.join();
}

// Opening can take long (a server that does not answer): it runs on a thread of its own,
// and the frame asks how it went.
static void begin_open()
{
    wait_for_opener();
    open_state = SND_OPENING;
    opener = std::thread([] { open_state = open_device() ? SND_OPENED : SND_NOT_OPENED; });
}

static int opened()
{
    int state = open_state;
    if (state != SND_OPENING) wait_for_opener();
    return state;
}

static void play()
{
    device = fresh;
    fresh = 0;
    SDL_PauseAudioDevice(device, 0);
}

static void drop()
{
    SDL_PauseAudioDevice(device, 1);
    dropped = device;
    device = 0;
}

// SDL marks a device it lost (unplugged, its server gone) as stopped.
static bool gone() { return SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED; }

static void stop()
{
    wait_for_opener();
    for (SDL_AudioDeviceID id : {device, dropped, fresh})
        if (id) SDL_CloseAudioDevice(id);
    device = dropped = fresh = 0;
    open_state = SND_NOT_OPENED;
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

static const SndDevice sdl_device = {open_device, begin_open, opened, play, drop, gone, stop};

void snd_sdl_init() { snd_output_start(&sdl_device); }

void snd_device_stop() {} // snd_output_stop has closed the device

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
