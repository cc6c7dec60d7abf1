// panel_curve.cpp -- the picture of the panel's curve: the share of runs cleared by stage, a line per player.
#include "frame/run_vars.h"
#include "tools/draw/canvas.h"
#include "tools/draw/lettering.h"
#include "tools/bots/panel.h"
#include "tools/draw/png.h"
#include <cctype>
#include <cmath>

// Draws on a 480×240 canvas, then doubles it to 960×480 before encoding the PNG. Each row of
// shares must have at least as many entries as there are stages.
std::string panel_curve_png(const std::vector<std::string>& names, const std::vector<int>& stages,
                            const std::vector<std::vector<double>>& shares)
{
    load_lettering(SOURCE_DIR "/assets/image/glyphs.txt");
    // The plot area works out to plot_w = 480 − 40 − 12 = 428 and plot_h = 240 − 24 − 40 = 176
    // pixels.
    constexpr int W = 480, H = 240, LEFT = 40, RIGHT = 12, TOP = 24, BOTTOM = 40, SCALE = 1;
    static const rgb LINE_COLOURS[] = {0xD04030, 0x3070C0, 0x30A050, 0x906090};
    const rgb PAPER = 0xF4F1E8, INK = DK, GRID = 0xD8D2C0;
    Canvas c(W, H, PAPER);
    int plot_w = W - LEFT - RIGHT, plot_h = H - TOP - BOTTOM;
    size_t n = stages.size();
    // Stages are spread evenly, the first at LEFT and the last at LEFT + plot_w. With 5 stages,
    // index 2 lands at 40 + 2·428/4 = 254. A single stage sits at LEFT, so there is no division by
    // n − 1 = 0.
    auto x_of = [&](size_t s) { return LEFT + int(n > 1 ? s * size_t(plot_w) / (n - 1) : 0); };
    // Canvas y grows downward, so share 1 maps to TOP (24) and share 0 to TOP + plot_h (200). A
    // share of 0.5 gives 24 + 176 − 88 = 112.
    auto y_of = [&](double share) { return TOP + plot_h - int(std::lround(share * plot_h)); };
    // Grid lines at 0, 25, 50, 75 and 100 percent. Each label is right-aligned 4 px left of the
    // axis and raised 3 px so it sits across its line.
    for (int pct = 0; pct <= 100; pct += 25) {
        int y = y_of(pct / 100.0);
        line(c, LEFT, y, LEFT + plot_w, y, GRID);
        std::string label = std::to_string(pct);
        draw_text(c, LEFT - 4 - text_width(label.c_str(), SCALE), y - 3, label.c_str(), INK, SCALE);
    }
    for (size_t s = 0; s < n; s++) {
        int x = x_of(s);
        line(c, x, TOP + plot_h, x, TOP + plot_h + 3, INK);
        std::string label = stages[s] == STAGE_BOSS ? "B" : std::to_string(stages[s]);
        draw_text_centered(c, x, TOP + plot_h + 6, label.c_str(), INK, SCALE);
    }
    line(c, LEFT, TOP, LEFT, TOP + plot_h, INK);
    line(c, LEFT, TOP + plot_h, LEFT + plot_w, TOP + plot_h, INK);
    draw_text(c, LEFT, 8, "SHARE OF RUNS CLEARED (PERCENT) BY STAGE", INK, SCALE);
    int key_x = LEFT;
    for (size_t p = 0; p < names.size(); p++) {
        // Colours repeat once there are more players than the four in the table.
        rgb col = LINE_COLOURS[p % (sizeof LINE_COLOURS / sizeof LINE_COLOURS[0])];
        // Segments join neighbouring stages only, so a single stage draws just its marker.
        for (size_t s = 0; s + 1 < n; s++)
            for (int d = 0; d < 4; d++) // two pixels thick across and down, so a steep segment is as thick as a flat one
                line(c, x_of(s) + d / 2, y_of(shares[p][s]) + d % 2, x_of(s + 1) + d / 2,
                     y_of(shares[p][s + 1]) + d % 2, col);
        // A 5×4 marker roughly centred on each point.
        for (size_t s = 0; s < n; s++) fill_rect(c, x_of(s) - 2, y_of(shares[p][s]) - 1, 5, 4, col);
        std::string name = names[p];
        // Names are uppercased like the title, since draw_text throws on any character glyph_rows
        // has no glyph for.
        for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        // The key runs along the bottom edge. Each swatch is followed 16 px later by its name, and
        // the next entry starts 20 px after that name.
        fill_rect(c, key_x, H - 14, 12, 4, col);
        draw_text(c, key_x + 16, H - 16, name.c_str(), INK, SCALE);
        key_x += 16 + text_width(name.c_str(), SCALE) + 20;
    }
    // Doubling every pixel keeps the lettering sharp at twice the size.
    return png_bytes(scaled(c, 2, 2));
}
