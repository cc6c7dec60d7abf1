// fuzz_tune.cpp -- a tune file of any content: refused with a reason, or a tune within its limits that plays, fades and stops.
#include "fuzz/fuzz_common.h"
#include "tune/pxtone.h"
#include "tune/tune.h"

static void check_tune(const Tune& tune)
{
    FUZZ_CHECK(tune.tempo >= 20 && tune.tempo <= 600);
    size_t events = 0;
    bool any = false;
    for (const TuneTrack& t : tune.tracks) {
        events += t.events.size();
        any |= !t.events.empty();
        FUZZ_CHECK(t.loop_index >= -1 && t.loop_index < int(t.events.size()));
        for (const TuneEvent& e : t.events) {
            FUZZ_CHECK(e.kind <= EV_GATE);
            if (e.kind == EV_NOTE) FUZZ_CHECK(e.key <= 107);
            if (e.kind == EV_NOTE || e.kind == EV_REST) FUZZ_CHECK(e.ticks >= 1 && e.ticks <= TUNE_MAX_NOTE_TICKS);
        }
    }
    FUZZ_CHECK(any);
    FUZZ_CHECK(events <= TUNE_MAX_EVENTS);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_file("music/f.pttune", data, size);
    static Tune tune;
    std::string error;
    bool ok = tune_load_file((fuzz_folder() + "music/f.pttune").c_str(), &tune, &error);
    if (ok) {
        check_tune(tune);
    } else {
        FUZZ_CHECK(!error.empty());
        for (const TuneTrack& t : tune.tracks) FUZZ_CHECK(t.events.empty() && t.loop_index == -1);
    }

    // Through the library, as the game plays it: the roughest and the finest format. The
    // library renders up to 256 frames ahead in its own format (23 ms at 11025 Hz), so a fade
    // or a stop is heard out within its length plus that.
    static int16_t out[2 * 4096];
    static int window;
    const int formats[2][3] = {{1, 11025, 8}, {2, 44100, 16}};
    for (const auto& f : formats) {
        FUZZ_CHECK(pxtone_Ready(&window, f[0], f[1], f[2], 0.1f, 0, 0) == 1);
        FUZZ_CHECK(pxtone_Tune_Load(nullptr, nullptr, "music/f.pttune") == (ok ? 1 : 0));
        FUZZ_CHECK(pxtone_Tune_Start(0, 0) == (ok ? 1 : 0));
        hl_mix_audio(out, 2048);
        pxtone_Tune_Fadeout(20);
        hl_mix_audio(out, 4096);
        FUZZ_CHECK(!tune_library_playing());
        pxtone_Tune_Start(0, 0);
        hl_mix_audio(out, 256);
        pxtone_Tune_Stop();
        hl_mix_audio(out, 4096);
        FUZZ_CHECK(!tune_library_playing());
        pxtone_Tune_Release();
    }
    pxtone_Release();
    return 0;
}
