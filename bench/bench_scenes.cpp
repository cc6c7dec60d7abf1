// bench_scenes.cpp -- one whole frame (progress and drawing) of the busiest menu and ending screens.
#include <benchmark/benchmark.h>
#include "frame/layout.h"
#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/startup.h"
#include "frame/scene_table.h"
#include "harness/scene_script.h"

namespace {

// Starts the program's systems headless in a folder of fixture pictures; the first frame of
// the scene loads it.
struct SceneBench {
    TempDir dir;
    int scene;
    explicit SceneBench(int scene_to_run) : scene(scene_to_run)
    {
        write_scene_fixtures(dir);
        start_headless(dir.path);
        init_system(nullptr);
    }
    ~SceneBench() { shutdown_system(); }
    void frame()
    {
        pf_set_blend(PF_BLEND_NONE, 255);
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
        scene_frame(scene);
        pf_present();
        pf_clear_draw_screen();
    }
};

void BM_TitleFrame(benchmark::State& state)
{
    SceneBench s(SCENE_TITLE);
    hl_set_mouse(TITLE_ENTRY_CENTRE[0].x, TITLE_ENTRY_CENTRE[0].y); // an entry lit up
    for (auto _ : state) s.frame();
}
BENCHMARK(BM_TitleFrame);

void BM_ConfigFrame(benchmark::State& state)
{
    SceneBench s(SCENE_CONFIG);
    hl_set_mouse(104, 48);
    for (auto _ : state) s.frame();
}
BENCHMARK(BM_ConfigFrame);

// The ending during its staff roll (its frames 1000..2500): six lines of text and the skin.
void BM_EndingStaffRollFrame(benchmark::State& state)
{
    SceneBench s(SCENE_ENDING);
    for (int i = 0; i < 1000; i++) s.frame();
    for (auto _ : state) s.frame();
}
BENCHMARK(BM_EndingStaffRollFrame)->Iterations(1500);

} // namespace
