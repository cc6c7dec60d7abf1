// snd_null.cpp -- the null driver's stand-in sound device, which a test can pull out and plug back in.
#include "platform/headless.h"
#include "platform/pf_local.h"

static bool wanted = false;          // the null driver starts with no device unless a test asks
static int presence = HL_DEVICE_THERE;
static bool is_open = false, playing = false;
static int state = SND_NOT_OPENED;
static int opens = 0;

void snd_null_reset()
{
    wanted = false;
    presence = HL_DEVICE_THERE;
}

void hl_use_sound_device(bool on) { wanted = on; }
void hl_set_sound_device(int how) { presence = how; }
int hl_sound_device_opens() { return opens; }
const std::vector<std::string>& hl_sound_log() { return snd_output_log(); }

static bool open_now()
{
    opens++;
    is_open = presence == HL_DEVICE_THERE;
    return is_open;
}
static void begin_open() { state = open_now() ? SND_OPENED : SND_NOT_OPENED; }
static int opened() { return state; }
static void play() { playing = true; }
static void drop() { is_open = playing = false; }
static bool gone() { return presence == HL_DEVICE_REMOVED; }
static void stop() { is_open = playing = false; }

static const SndDevice null_device = {open_now, begin_open, opened, play, drop, gone, stop};

void snd_null_start()
{
    opens = 0;
    if (wanted) snd_output_start(&null_device);
}

int hl_pull_sound(int16_t* stereo, int frames)
{
    if (!is_open || !playing || presence != HL_DEVICE_THERE) return 0;
    snd_output_pull(stereo, frames);
    return frames;
}
