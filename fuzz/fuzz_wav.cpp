// fuzz_wav.cpp -- a sound file of any content: no handle or a sound that plays through the mixer, and nothing left behind.
#include "fuzz/fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_file("sound/f.wav", data, size);
    int snd = pf_load_sound("sound/f.wav");
    if (snd == -1) {
        FUZZ_CHECK(hl_live_sounds() == 0);
        return 0;
    }
    FUZZ_CHECK(snd > 0);
    FUZZ_CHECK(hl_live_sounds() == 1);

    // Four plays use the three buffers in turn; mix long enough to run past the end.
    static int16_t out[2 * 4096];
    for (int i = 0; i < 4; i++) pf_play_sound(snd);
    hl_mix_audio(out, 4096);
    hl_mix_audio(out, 4096);
    pf_delete_sound(snd);
    FUZZ_CHECK(hl_live_sounds() == 0);
    hl_mix_audio(out, 64);
    return 0;
}
