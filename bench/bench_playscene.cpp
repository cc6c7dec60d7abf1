// bench_playscene.cpp -- cost of one play-screen frame and one stage-intro frame, against the 20 ms budget.
#include <benchmark/benchmark.h>
#include "harness/playscene_fixture.h"
#include "scenes/setstage.h"
#include "scenes/game_table.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"

namespace {

using namespace play_fixture;

// A full wall of 132 blocks, every kind, on the headless platform.
struct Stage {
    TempDir dir;
    Stage()
    {
        write_play_fixtures(dir);
        std::string wall;
        for (int r = 0; r < 12; r++) wall += "0,1,2,3,4,0,1,2,3,4,0\n";
        dir.write("stage/No01.csv", wall);
        start_headless(dir.path);
        pf_init();
        init_colors_fonts();
        game_mode = MODE_NEW_GAME;
    }
    ~Stage() { pf_shutdown(); }
};

void BM_PlayFrame(benchmark::State& state)
{
    Stage stage;
    while (SETSG_progress() == SETSG_COUNTS) {}
    PLYNG_progress();
    combo = 12; // the combo count shows too
    for (auto _ : state) {
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
        benchmark::DoNotOptimize(PLYNG_progress());
        PLYNG_draw();
    }
    PLYNG_release();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond);

void BM_StageIntroFrame(benchmark::State& state)
{
    Stage stage;
    SETSG_progress();
    int calls = 1;
    for (auto _ : state) {
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
        if (calls++ == 180) { // start the count-down again before it hands over
            state.PauseTiming();
            SETSG_release();
            reset_all_modules();
            game_mode = MODE_NEW_GAME;
            SETSG_progress();
            calls = 1;
            state.ResumeTiming();
        }
        SETSG_progress();
        SETSG_draw();
    }
}
BENCHMARK(BM_StageIntroFrame)->Unit(benchmark::kMicrosecond);

} // namespace
