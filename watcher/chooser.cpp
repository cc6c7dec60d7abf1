// chooser.cpp -- a grid of the stages: a left click watches the stage's demo, a right click the player's best clear of it.
#include "watcher/chooser.h"

#include <vector>

#include "frame/colors_fonts.h"
#include "frame/layout.h"
#include "frame/press_edge.h"
#include "platform/platform.h"
#include "play/stage_table.h"
#include "replay/replay_run.h"

namespace {

// Each stage cell takes a 50 by 30 pixel slot, six to a row, with the grid's top left corner at
// (10, 40).
constexpr int COLUMNS = 6, CELL_W = 50, CELL_H = 30, GRID_X = 10, GRID_Y = 40;
constexpr ScreenBox LAST_RUN = {10, 170, 150, 20};
constexpr ScreenPoint TITLE_AT = {10, 10}, HELP_AT = {10, 200};
// These are bits tested against the mask that buttons_gone_down returns.
enum { LEFT = 1, RIGHT = 2 };

// For example, i = 7 is column 1, row 1, so the box is at (60, 70) and is 46 by 26, which leaves a
// 4 pixel gap between cells.
ScreenBox cell(int i) { return {GRID_X + i % COLUMNS * CELL_W, GRID_Y + i / COLUMNS * CELL_H, CELL_W - 4, CELL_H - 4}; }

// The right and bottom edges are excluded, so two boxes that touch never both claim a pixel.
bool inside(const ScreenBox& b, int x, int y) { return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h; }

bool exists(const std::string& path) { return !path.empty() && pf_file_kind(path) == PF_REGULAR_FILE; }

std::string best_path(int stage) { return pf_record_path(stage_files(stage).best.c_str()); }

// The title, a cell for each stage in the stage table's order, the last run, the help.
void draw(int mx, int my, const std::vector<bool>& has_best, bool has_last)
{
    pf_set_blend(PF_BLEND_NONE, 255);
    // pf_draw_box takes two corners, not a width and height, as the cell boxes below show.
    pf_draw_box(0, 0, PF_SCREEN_W, PF_SCREEN_H, COLOR_BG, true);
    pf_draw_text(TITLE_AT.x, TITLE_AT.y, "リプレイ: ステージを選んでください", COLOR_LIGHT, FONT_16);
    std::span<const StageRow> rows = stage_rows();
    for (size_t i = 0; i < rows.size(); i++) {
        ScreenBox b = cell(int(i));
        bool over = inside(b, mx, my);
        pf_draw_box(b.x, b.y, b.x + b.w, b.y + b.h, over ? COLOR_TEXT : COLOR_MID, true);
        pf_draw_text(b.x + 4, b.y + 2, rows[i].label, over ? COLOR_BG : COLOR_LIGHT, FONT_12);
        // has_best is indexed in the same order as stage_rows(), so the two must stay the same
        // length.
        if (has_best[i]) pf_draw_text(b.x + 4, b.y + 14, "ベスト", over ? COLOR_BG : COLOR_LIGHT, FONT_12);
    }
    if (has_last) {
        bool over = inside(LAST_RUN, mx, my);
        pf_draw_box(LAST_RUN.x, LAST_RUN.y, LAST_RUN.x + LAST_RUN.w, LAST_RUN.y + LAST_RUN.h, over ? COLOR_TEXT : COLOR_MID, true);
        pf_draw_text(LAST_RUN.x + 4, LAST_RUN.y + 4, "前回のプレイを見る", over ? COLOR_BG : COLOR_LIGHT, FONT_12);
    }
    pf_draw_text(HELP_AT.x, HELP_AT.y, "左クリック: お手本   右クリック: 自分のベスト", COLOR_TEXT, FONT_12);
    pf_draw_text(HELP_AT.x, HELP_AT.y + 14, "見ている間 右:一時停止 左:速さ・1コマ Esc:終わる", COLOR_TEXT, FONT_12);
}

} // namespace

bool choose_replay(Replay* out, std::string* said, bool (*next_shown_frame)())
{
    std::span<const StageRow> rows = stage_rows();
    std::vector<bool> has_best;
    // Which bests exist is checked once, so a best written while this screen is open is not
    // offered.
    for (const StageRow& row : rows) has_best.push_back(exists(best_path(row.number)));
    std::string last = pf_record_path(REPLAY_LAST_FILE);
    bool has_last = exists(last);
    // The buttons held on entry are the baseline, so a button already down does not count as a
    // click.
    int before = pf_mouse_buttons();
    do {
        int mx, my;
        pf_mouse_pos(&mx, &my);
        int pressed = buttons_gone_down(pf_mouse_buttons(), before);
        std::string chosen;
        if (pressed && has_last && inside(LAST_RUN, mx, my)) chosen = last;
        for (size_t i = 0; i < rows.size() && pressed; i++) {
            if (!inside(cell(int(i)), mx, my)) continue;
            // If both buttons go down in one frame, left wins. A right click on a stage with no
            // best does nothing.
            if (pressed & LEFT) chosen = pf_path(stage_files(rows[i].number).demo.c_str());
            else if ((pressed & RIGHT) && has_best[i]) chosen = best_path(rows[i].number);
        }
        // The first click returns even when loading fails, and said then carries the reason.
        if (!chosen.empty()) return replay_load(chosen, out, said);
        draw(mx, my, has_best, has_last);
    } while (next_shown_frame());
    return false;
}
