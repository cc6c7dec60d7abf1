// bench_tune.cpp -- how fast the synthesiser renders a minute of a four-track tune, and what the mixer costs per 20 ms of sound.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "harness/harness.h"
#include "tune/pxtone.h"
#include "tune/tune.h"

namespace {

// Each of the four tracks carries one L; BM_TuneParse strips it from the copies it appends, so its
// long text still has one loop point a track.
const char* FOUR_TRACKS =
    "#tempo 140\n"
    "A @1 v12 E5,80,10,60 M15,6,150 o5 l8 L [ c e g >c< g e c4 ]2 [ d f a >d< a f d4 ]2\n"
    "B @3 v14 E2,0,15,40 q6 o3 l4 L [ c c g g ]2 [ d d a a ]2\n"
    "C @4 v8 E10,200,6,100 p5 o4 l2 L [ e g ]2 [ f a ]2\n"
    "D @5 v6 E1,60,0,30 p11 o6 l8 L [ c r c c ]8\n";

// Any parse failure aborts the whole benchmark program, so a broken tune can never be timed. The
// length passed is the text's length up to its terminating zero.
Tune parse(const char* text)
{
    Tune t;
    std::string error;
    if (!tune_parse(text, std::string(text).size(), &t, &error)) std::abort();
    return t;
}

void render_minute(benchmark::State& state, int channels, int rate, int bits)
{
    Tune tune = parse(FOUR_TRACKS);
    // One second of output. For example, 44100 × 2 channels × 16 / 8 is 176400 bytes, and 11025 ×
    // 1 × 8 / 8 is 11025 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(rate) * channels * bits / 8);
    for (auto _ : state) {
        // A fresh player for every iteration, so each one renders the same first minute from the
        // start.
        TunePlayer p;
        tune_player_setup(&p, channels, rate, bits);
        tune_player_start(&p, &tune, 0);
        // Each call asks for rate frames, which is one second of sound, so sixty calls make one
        // minute.
        for (int second = 0; second < 60; second++) tune_render(&p, out.data(), rate);
        benchmark::DoNotOptimize(out.data());
    }
    // Sixty seconds of sound per iteration, reported as a rate, gives seconds of sound rendered
    // per second of time.
    state.counters["x_realtime"] = benchmark::Counter(60.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_TuneMinute_44100_stereo_16(benchmark::State& state) { render_minute(state, 2, 44100, 16); }
void BM_TuneMinute_11025_mono_8(benchmark::State& state) { render_minute(state, 1, 11025, 8); }

void BM_TuneParse(benchmark::State& state)
{
    std::string text = FOUR_TRACKS, more = FOUR_TRACKS;
    // Erasing two characters turns " L [" into " [", so the forty copies appended below add tracks
    // with no loop point. The text then holds 41 copies in all.
    for (size_t at; (at = more.find(" L ")) != std::string::npos;) more.erase(at, 2);   // one loop point a track
    for (int i = 0; i < 40; i++) text += more;
    for (auto _ : state) benchmark::DoNotOptimize(parse(text.c_str()));
}

// One 20 ms block as the audio device takes it: the tune at the given rate raised to the output
// rate, and six effects piled on it, loud enough that the limiter works in every block.
void mix_block(benchmark::State& state, int tune_rate)
{
    TempDir dir;
    hl_enable(true);
    hl_reset();
    hl_set_base_dir(dir.path);
    pf_init();
    dir.write("music/four.pttune", FOUR_TRACKS);
    // A quarter second at 22050 Hz is 5512 samples of a sine that starts at 16000 and fades
    // linearly to silence.
    std::vector<int16_t> hit(22050 / 4);
    for (size_t i = 0; i < hit.size(); i++) hit[i] = int16_t(16000 * std::sin(double(i) * 0.31) * (1 - double(i) / hit.size()));
    dir.write("sound/hit.wav", wav_file_bytes(hit.data(), hit.size(), 1, 22050));
    int snd = pf_load_sound("sound/hit.wav");
    static int window_stand_in;
    pxtone_Ready(&window_stand_in, 2, tune_rate, 16, 0.1f, 1, 0);
    pxtone_Tune_Load(nullptr, nullptr, "music/four.pttune");
    pxtone_Tune_Start(0, 0);
    // One 20 ms block. At an output rate of 44100 that is 882 frames, which is 1764 interleaved
    // stereo samples.
    const int frames = pf_audio_rate() / 50;
    std::vector<int16_t> out(size_t(frames) * 2);
    int block = 0;
    for (auto _ : state) {
        // Every tenth block, so every 200 ms, six more plays of the hit start. Each hit lasts 250
        // ms, so each burst overlaps the one before it.
        if (block++ % 10 == 0)
            for (int i = 0; i < 6; i++) pf_play_sound(snd);
        hl_mix_audio(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    pxtone_Release();
    pf_shutdown();
}

void BM_MixBlock20ms_tune44100(benchmark::State& state) { mix_block(state, 44100); }
void BM_MixBlock20ms_tune11025(benchmark::State& state) { mix_block(state, 11025); }

BENCHMARK(BM_MixBlock20ms_tune44100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixBlock20ms_tune11025)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TuneMinute_44100_stereo_16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuneMinute_11025_mono_8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuneParse)->Unit(benchmark::kMicrosecond);

} // namespace
