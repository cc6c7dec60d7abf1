// bench_frame.cpp -- start-up to the first presented frame, and the CPU the paced loop takes.
#include "frame/main_loop.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "harness/harness.h"
#include <benchmark/benchmark.h>
#include <ctime>
#include <string>

namespace {

void start(int frames_to_run)
{
    start_headless(TEST_BINARY_DIR); // the built assets
    hl_set_frame_hook([frames_to_run](int frame) { return frame < frames_to_run; });
}

// The opening's first frame: settings, display, fonts, tune player, the scene's loading.
void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        start(1);
        WinMain(nullptr, nullptr, nullptr, 0);
    }
    hl_set_frame_hook(nullptr);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// Two seconds of the opening and title at the real pace: CPU time over wall time.
void BM_PacedLoopCpuShare(benchmark::State& state)
{
    double share = 0;
    for (auto _ : state) {
        start(100);
        hl_set_real_time(true);
        timespec c0, w0, c1, w1;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        clock_gettime(CLOCK_MONOTONIC, &w0);
        WinMain(nullptr, nullptr, nullptr, 0);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        clock_gettime(CLOCK_MONOTONIC, &w1);
        hl_set_real_time(false);
        auto secs = [](timespec a, timespec b) { return double(b.tv_sec - a.tv_sec) + double(b.tv_nsec - a.tv_nsec) / 1e9; };
        share = secs(c0, c1) / secs(w0, w1);
    }
    hl_set_frame_hook(nullptr);
    state.counters["cpu_percent_of_one_core"] = share * 100;
}
BENCHMARK(BM_PacedLoopCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
