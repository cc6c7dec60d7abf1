// bench_tune.cpp -- how fast the synthesiser renders: a minute of a four-track tune in the game's best format.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tune/tune.h"

namespace {

const char* FOUR_TRACKS =
    "#tempo 140\n"
    "A @1 v12 E5,80,10,60 M15,6,150 o5 l8 L [ c e g >c< g e c4 ]2 [ d f a >d< a f d4 ]2\n"
    "B @3 v14 E2,0,15,40 q6 o3 l4 L [ c c g g ]2 [ d d a a ]2\n"
    "C @4 v8 E10,200,6,100 p5 o4 l2 L [ e g ]2 [ f a ]2\n"
    "D @5 v6 E1,60,0,30 p11 o6 l8 L [ c r c c ]8\n";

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
    std::vector<uint8_t> out(static_cast<size_t>(rate) * channels * bits / 8);
    for (auto _ : state) {
        TunePlayer p;
        tune_player_setup(&p, channels, rate, bits);
        tune_player_start(&p, &tune, 0);
        for (int second = 0; second < 60; second++) tune_render(&p, out.data(), rate);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["x_realtime"] = benchmark::Counter(60.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_TuneMinute_44100_stereo_16(benchmark::State& state) { render_minute(state, 2, 44100, 16); }
void BM_TuneMinute_11025_mono_8(benchmark::State& state) { render_minute(state, 1, 11025, 8); }

void BM_TuneParse(benchmark::State& state)
{
    std::string text = FOUR_TRACKS, more = FOUR_TRACKS;
    for (size_t at; (at = more.find(" L ")) != std::string::npos;) more.erase(at, 2);   // one loop point a track
    for (int i = 0; i < 40; i++) text += more;
    for (auto _ : state) benchmark::DoNotOptimize(parse(text.c_str()));
}

BENCHMARK(BM_TuneMinute_44100_stereo_16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuneMinute_11025_mono_8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TuneParse)->Unit(benchmark::kMicrosecond);

} // namespace
