// bench_platform.cpp -- composing the heaviest play frame in software, and scaling a frame for a 3x window.
#include "platform/pf_local.h"
#include "harness/harness.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// What the play scene holds during its busiest frame.
struct PlayFrame {
    TempDir dir;
    int background, tiles[12], shot, effect, skins[4], glyphs[20], font;

    PlayFrame()
    {
        hl_enable(true);
        hl_reset();
        hl_set_base_dir(dir.path);
        pf_init();
        auto noise = [](int x, int y) { return uint32_t((x * 2654435761u) ^ (y * 40503u)) & 0x7F7F7Fu; };
        dir.write("bg.bmp", bmp_bytes(320, 240, [&](int x, int y) { return noise(x, y) | 0x101010u; }));
        dir.write("blocks.bmp", bmp_bytes(192, 8, [&](int x, int y) { return noise(x, y) | 0x202020u; }));
        // a ball: a round picture in a black square
        dir.write("shot.bmp", bmp_bytes(16, 16, [](int x, int y) {
            return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49 ? 0xE0C080u : 0u;
        }));
        dir.write("effect.bmp", bmp_bytes(16, 16, [](int x, int y) { return (x ^ y) & 4 ? 0xFFA020u : 0u; }));
        // skins: panels and frames over the field, keyed black elsewhere; a speckled one too
        dir.write("skin0.bmp", bmp_bytes(320, 240, [](int x, int) { return x < 48 || x >= 272 ? 0x605040u : 0u; }));
        dir.write("skin1.bmp", bmp_bytes(320, 240, [](int x, int y) { return y < 16 || x % 40 < 2 ? 0x807060u : 0u; }));
        dir.write("skin2.bmp", bmp_bytes(320, 240, [&](int x, int y) { return noise(x, y) % 3 == 0 ? 0x404040u : 0u; }));
        dir.write("skin3.bmp", bmp_bytes(320, 240, [](int x, int y) { return (x / 8 + y / 8) % 2 ? 0x303030u : 0u; }));
        dir.write("hud.bmp", bmp_bytes(60, 16, [](int x, int y) { return (x + y) % 3 ? 0xDCD3BAu : 0u; }));
        background = pf_load_image("bg.bmp");
        int sheet = pf_load_image("blocks.bmp");
        for (int i = 0; i < 12; i++) tiles[i] = pf_cut_image(i * 16, 0, 16, 8, sheet);
        pf_delete_image(sheet);
        shot = pf_load_image("shot.bmp");
        effect = pf_load_image("effect.bmp");
        for (int i = 0; i < 4; i++) skins[i] = pf_load_image(("skin" + std::to_string(i) + ".bmp").c_str());
        int hud = pf_load_image("hud.bmp");
        for (int i = 0; i < 20; i++) glyphs[i] = pf_cut_image(i % 10 * 6, i / 10 * 8, 6, 8, hud);
        pf_delete_image(hud);
        font = pf_create_font("ＭＳ ゴシック", 16, 1);
    }
    ~PlayFrame() { pf_shutdown(); }

    void compose(int t)
    {
        pf_set_blend(PF_BLEND_NONE, 255);
        pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, pf_color(47, 45, 38), true);
        pf_draw_image(0, 0, background, false);
        for (int i = 0; i < 132; i++) pf_draw_image(48 + i % 12 * 16, 16 + i / 12 * 8, tiles[i % 12], false);
        for (int i = 0; i < 3 * 64; i++) pf_draw_image((i * 37 + t) % 330 - 8, (i * 53 + t) % 250 - 8, shot, true);
        pf_set_blend(PF_BLEND_ALPHA, 160);
        for (int i = 0; i < 32; i++) pf_draw_image((i * 71 + t) % 300, (i * 29) % 220, effect, true);
        pf_set_blend(PF_BLEND_NONE, 255);
        for (int skin : skins) pf_draw_image(0, 0, skin, true);
        for (int i = 0; i < 20; i++) pf_draw_image(4 + i % 10 * 6, 4 + i / 10 * 10, glyphs[i], true);
        pf_draw_text(60, 200, "SCORE 012345  HI 999999", pf_color(220, 211, 186), font);
        pf_draw_text(80, 120, "ブロックを全部こわせ！", pf_color(220, 211, 186), font);
    }
};

void BM_ComposeHeaviestPlayFrame(benchmark::State& state)
{
    PlayFrame frame;
    int t = 0;
    for (auto _ : state) {
        frame.compose(t++);
        benchmark::DoNotOptimize(hl_draw_buffer()[t % (PF_SCREEN_W * PF_SCREEN_H)]);
    }
}
BENCHMARK(BM_ComposeHeaviestPlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The scaling and colour conversion of one present into a window or desktop of w x h
// (arguments w, h, whole factor), the picture centred with letterbox bars around it.
void BM_PresentScale(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1)), f = int(state.range(2));
    static uint32_t lut[65536];
    for (uint32_t c = 0; c < 65536; c++) lut[c] = vid_565_to_rgb(uint16_t(c));
    std::vector<uint16_t> src(PF_SCREEN_W * PF_SCREEN_H);
    for (size_t i = 0; i < src.size(); i++) src[i] = uint16_t(i * 2654435761u >> 16);
    std::vector<uint32_t> dst(size_t(w) * size_t(h));
    const int off_x = (w - PF_SCREEN_W * f) / 2, off_y = (h - PF_SCREEN_H * f) / 2;
    for (auto _ : state) {
        vid_scale_frame(src.data(), dst.data(), w, h, w, f, off_x, off_y, lut, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentScale)
    ->Args({640, 480, 2})    // 2x window
    ->Args({960, 720, 3})    // 3x window
    ->Args({1280, 1024, 4})  // full screen on a 1280 x 1024 desktop
    ->Args({1920, 1080, 4})  // full screen on a 1920 x 1080 desktop
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
