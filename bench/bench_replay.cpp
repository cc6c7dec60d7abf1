// bench_replay.cpp -- what recording a replay costs a frame of play, and that it allocates nothing.
#include "replay/replay.h"
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

// Every allocation of the benchmark program is counted. The replacements hand memory to and from
// malloc in pairs, which the compiler's check for mismatched pairs cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> allocations{0};
void* operator new(size_t n)
{
    allocations++;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

// A hand swinging the hero up and down and sideways, the button held on some falls.
ReplayInput hand(uint32_t i)
{
    static const int8_t swing[16] = {0, 2, 4, 5, 6, 5, 4, 2, 0, -2, -4, -5, -6, -5, -4, -2};
    ReplayInput in;
    in.x = int16_t(112 + swing[(i / 11) % 16] * 8 + int(i * 2654435761u >> 30));
    in.y = int16_t(190 + swing[(i / 3) % 16] * 3);
    in.bits = (i / 70) % 4 == 3 ? REPLAY_LEFT : 0;
    return in;
}

void BM_RecordOneFrame(benchmark::State& state)
{
    ReplayStart start;
    start.stage = 1;
    start.hit_points = start.max_hit_points = 20;
    start.stock = 3;
    replay_record_start(start);
    uint32_t i = 0;
    long before = allocations;
    for (auto _ : state) {
        if (replay_recorded_frames() == REPLAY_MAX_FRAMES) replay_record_start(start);
        replay_record_frame(hand(i++));
    }
    state.counters["allocations"] = double(allocations - before);
    state.counters["bytes_per_5_minutes"] = double(replay_record_bytes(REPLAY_CLEARED, 0).size()) * 15000 /
                                            double(replay_recorded_frames());
    replay_record_stop();
}
BENCHMARK(BM_RecordOneFrame)->Unit(benchmark::kNanosecond);

} // namespace
