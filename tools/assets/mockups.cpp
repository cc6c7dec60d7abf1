// mockups.cpp -- title, stage intro, play, boss, pause, game over, opening and ending screens, composed offline.
#include "tools/assets/mockups.h"
#include "tools/draw/canvas.h"
#include "frame/run_vars.h"
#include "frame/layout.h"
#include "play/player_rules.h"
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Base folder that every picture and stage map is read from; make_mockups must set it before any
// screen builder runs, or the reads use an empty path.
std::string dir;
Canvas pic(const char* name) { return read_bmp(dir + "/image/" + name + ".bmp"); }

void put(Canvas& s, const Canvas& src, int sx, int sy, int w, int h, int x, int y, bool key = true) {
    blit_part(s, src, sx, sy, w, h, x, y, key);
}

// Reads the whole stage CSV, turns commas into spaces and collects integers until the first token
// that is not one, so a missing file gives an empty map; n = 7 opens "/stage/No07.csv".
std::vector<int> map_of(int n) {
    char name[40];
    snprintf(name, sizeof name, "/stage/No%02d.csv", n);
    std::ifstream in(dir + name);
    std::string t((std::istreambuf_iterator<char>(in)), {});
    for (char& c : t)
        if (c == ',') c = ' ';
    std::istringstream is(t);
    std::vector<int> v;
    int x;
    while (is >> x) v.push_back(x);
    return v;
}

// Draws the panel's values over a skin that has already been drawn, with digits cut from font
// strips where digit d sits at x = 6 * d.
void hud(Canvas& s, int stage, int sc, int hi, int combo, int hp, int rope, int stock, bool trial) {
    Canvas font = pic("font"), font2 = pic("font2"), ball = pic("p_weapon");
    Canvas label = render_ttf(trial ? "TRIAL" : "NORMAL", 12, LT);
    // the text is rendered here with its own leading, so it sits a little lower than the game's
    blit(s, label, trial ? MODE_TRIAL_TEXT.x : MODE_NORMAL_TEXT.x, MODE_NORMAL_TEXT.y + 2);
    if (stage == STAGE_BOSS) blit(s, render_ttf("VS地球", 12, LT), BOSS_STAGE_TEXT.x, BOSS_STAGE_TEXT.y + 1);
    else {
        put(s, font, 6 * (stage % 10), 0, 6, 8, STAGE_UNITS.x, STAGE_UNITS.y);
        if (stage >= 10) put(s, font, 6 * (stage / 10), 0, 6, 8, STAGE_UNITS.x - PANEL_DIGIT_STEP, STAGE_UNITS.y);
    }
    // A score digit is drawn only while the score reaches its place value, so leading zeros are
    // dropped and a zero score shows one 0; 4560 draws places 0 to 3 and stops at 10000, and only
    // six places are ever shown.
    int p10 = 1;
    for (int i = 0; i < 6; i++, p10 *= 10) {
        if (sc >= p10 || (i == 0 && sc == 0))
            put(s, font, 6 * (sc / p10 % 10), 0, 6, 8, SCORE_UNITS.x - PANEL_DIGIT_STEP * i, SCORE_UNITS.y);
        if (hi >= p10 || (i == 0 && hi == 0))
            put(s, font, 6 * (hi / p10 % 10), 0, 6, 8, HISCORE_UNITS.x - PANEL_DIGIT_STEP * i, HISCORE_UNITS.y);
    }
    // The combo is shown only from 2 up, with at most three 8-wide digits; the label cell sits at
    // x 80 in font2, just past its ten digits.
    if (combo >= 2) {
        const int shake_x = 2, shake_y = -1; // one moment of the combo's shake
        int q = 1;
        for (int j = 0; j < 3; j++, q *= 10)
            if (combo >= q)
                put(s, font2, 8 * (combo / q % 10), 0, 8, 12, COMBO_UNITS.x - COMBO_DIGIT_STEP * j + shake_x, COMBO_UNITS.y + shake_y);
        put(s, font2, 80, 0, 16, 16, COMBO_LABEL.x + shake_x, COMBO_LABEL.y + shake_y);
    }
    // A bar is 1 + value * (w - 1) / full wide, so an empty gauge still shows one pixel and a full
    // one fills the whole width.
    fill_rect(s, LIFE_GAUGE.x, LIFE_GAUGE.y, 1 + hp * (LIFE_GAUGE.w - 1) / PLAYER_FULL_HP, LIFE_GAUGE.h, DK);
    fill_rect(s, ROPE_GAUGE.x, ROPE_GAUGE.y, 1 + rope * (ROPE_GAUGE.w - 1) / TETHER_BREAKING_PX, ROPE_GAUGE.h, DK);
    // Draws stock - 1 spare balls, so a stock of 3 shows two and a stock of 1 shows none.
    for (int i = 0; i <= stock - 2; i++) put(s, ball, 0, 0, 8, 8, SPARE_BALLS.x + SPARE_BALL_STEP * i, SPARE_BALLS.y);
}

Canvas play(int stage, bool paused) {
    Canvas s(320, 240, DK);
    blit(s, pic("main_back"), 0, 0, false);
    Canvas block = pic("block");
    std::vector<int> m = map_of(stage);
    // A map holds 11 columns by 12 rows of cells; 255 marks an empty cell.
    for (int i = 0; i < 132 && i < (int)m.size(); i++) {
        int k = m[i];
        if (k == 255) continue;
        int hp = k + 1;
        if (stage == 10 && i % 7 == 3 && k < 4) hp = 1 + (k > 0); // a few knocked about
        int c = i % 11, r = i / 11;
        // Block cells form a grid six wide, so t = 6 * kind + hp picks row kind and column hp;
        // kind 1 with 2 hp gives t = 8, the cell at (32, 8).
        int t = 6 * k + hp;
        put(s, block, 16 * (t % 6), 8 * (t / 6), 16, 8, 32 + 16 * c - 8, 32 + 8 * r - 4);
    }
    // Row 1, column 0 of the block sheet: a broken block of kind 1.
    if (stage == 10) put(s, block, 0, 8, 16, 8, 150, 150);
    Canvas player = pic("player"), ball = pic("p_weapon");
    line(s, 120, 190, 150, 136, LT);
    put(s, player, 32, 0, 16, 16, 112, 182);
    put(s, ball, 8, 0, 8, 8, 146, 132);
    if (paused) {
        // Drawn 120 px up, so only the shutter's lower half covers the top of the screen.
        blit(s, pic("shutter"), 0, -120, false);
        blit(s, pic("pause"), COUNT_POINT.x - PAUSE_SIGN_W / 2, COUNT_POINT.y - PAUSE_SIGN_H / 2);
    }
    // Skins go on after the field so the field shows only through their transparent holes, and the
    // values go on last.
    blit(s, pic("skin_main"), 0, 0);
    blit(s, pic("skin_play"), 0, 0);
    // Made-up values: stage 1 gives a score of 4113, only stage 10 shows a combo, and only stage
    // 20 shows the trial label.
    hud(s, stage, 12340 * stage / 3, 98760, stage == 10 ? 23 : 0, 14, 100, 3, stage == 20);
    return s;
}

Canvas boss_fight() {
    Canvas s(320, 240, DK);
    blit(s, pic("main_back"), 0, 0, false);
    Canvas boss = pic("boss"), shots = pic("boss_weapon"), ball = pic("p_weapon"), player = pic("player"), blast = pic("ef_blast");
    put(s, boss, 0, 0, 32, 32, 150, 60);
    put(s, boss, 32, 0, 64, 80, 80, 16);
    put(s, shots, 0, 0, 6, 6, 100, 100);
    put(s, shots, 0, 0, 6, 6, 130, 110);
    put(s, shots, 16, 0, 8, 16, 60, 90);
    put(s, shots, 32, 0, 16, 16, 160, 120);
    put(s, blast, 0, 16, 16, 16, 120, 60);
    put(s, blast, 0, 32, 16, 16, 104, 70);
    line(s, 80, 200, 70, 150, LT);
    put(s, player, 0, 0, 16, 16, 72, 192);
    put(s, ball, 0, 0, 8, 8, 66, 146);
    blit(s, pic("skin_main"), 0, 0);
    blit(s, pic("skin_play"), 0, 0);
    blit(s, pic("skin_boss"), 0, 0);
    // The boss gauge drawn at 40 of 60.
    fill_rect(s, BOSS_GAUGE.x, BOSS_GAUGE.y, 1 + 40 * (BOSS_GAUGE.w - 1) / 60, BOSS_GAUGE.h, DK);
    hud(s, STAGE_BOSS, 345670, 345670, 4, 6, 150, 2, false);
    return s;
}

Canvas title() {
    Canvas s(320, 240, DK);
    Canvas player = pic("player"), ball = pic("p_weapon"), arrow = pic("arrow");
    // The weapon hangs 32 px from the hero at angle 0.8; both offsets truncate to 22, which puts
    // it at (134, 142).
    int hx = 112, hy = 120, wx = 112 + (int)(32 * std::sin(0.8)), wy = 120 + (int)(32 * std::cos(0.8));
    line(s, hx, hy, wx, wy, LT);
    put(s, player, 0, 0, 16, 16, hx - 8, hy - 8);
    put(s, ball, 0, 0, 8, 8, wx - 4, wy - 4);
    put(s, arrow, 0, 0, 64, 16, hx + 12, hy - 8);
    put(s, arrow, 0, 16, 64, 16, wx + 8, wy - 8);
    blit(s, pic("skin_main"), 0, 0);
    blit(s, pic("skin_title"), 0, 0);
    // The highlight box sits round the first menu entry.
    ScreenPoint entry = TITLE_ENTRY_CENTRE[0];
    frame_rect(s, entry.x - TITLE_ENTRY_W / 2, entry.y - TITLE_ENTRY_H / 2, TITLE_ENTRY_W, TITLE_ENTRY_H, LT);
    return s;
}

Canvas intro() {
    Canvas s(320, 240, DK);
    blit(s, pic("shutter"), 0, 0, false);
    // The second 16-wide cell of the count-down strip.
    put(s, pic("count"), 16, 0, 16, 16, COUNT_POINT.x - 8, COUNT_POINT.y - 8);
    blit(s, pic("skin_main"), 0, 0);
    blit(s, pic("skin_play"), 0, 0);
    hud(s, 7, 4560, 98760, 0, 20, 0, 3, false);
    return s;
}

Canvas gameover() {
    Canvas s(320, 240, DK);
    blit(s, pic("shutter"), 0, 0, false);
    blit(s, pic("skin_main"), 0, 0);
    blit(s, pic("skin_gameover"), 0, 0);
    ScreenPoint at = GAME_OVER_CONTINUE;
    frame_rect(s, at.x - GAME_OVER_CHOICE_W / 2, at.y - GAME_OVER_CHOICE_H / 2, GAME_OVER_CHOICE_W, GAME_OVER_CHOICE_H, LT);
    return s;
}

Canvas opening() {
    Canvas s(320, 240, DK);
    // x 704 is cell 11 of the 64-wide logo strip, the last and complete one.
    put(s, pic("logo"), 704, 0, 64, 48, 80, 104);
    blit(s, pic("pxtone"), 102, 135, false);
    put(s, pic("op_bier"), 16 * 2, 0, 16, 16, 56, 112);
    blit(s, pic("skin_main"), 0, 0);
    return s;
}

Canvas ending(bool closing) {
    Canvas s(320, 240, DK);
    if (!closing) {
        blit(s, pic("planet"), 32, 0);
        fill_rect(s, 64, 96, 136, 32, DK);
        put(s, pic("player"), 0, 0, 16, 16, 104, 96);
        put(s, pic("p_weapon"), 0, 0, 8, 8, 108, 116);
        put(s, pic("arrow"), 0, 0, 48, 16, 132, 96);
        put(s, pic("arrow"), 0, 16, 48, 16, 132, 112);
    } else {
        blit(s, pic("peace"), 32, 104);
    }
    blit(s, pic("skin_main"), 0, 0);
    return s;
}

} // namespace

// Renders the eleven screens, scales each 3x, and lays them out two to a row with 8 px gaps, so
// the sheet is 1936 by 4368; returns 0 when the BMP is written and 1 when it is not.
int make_mockups(const std::string& build_dir, const std::string& out_bmp) {
    dir = build_dir;
    std::vector<Canvas> screens = {title(), intro(), play(1, false), play(10, false), play(20, false), boss_fight(),
                                   play(5, true), gameover(), opening(), ending(false), ending(true)};
    const int S = 3, per_row = 2;
    int rows = ((int)screens.size() + per_row - 1) / per_row;
    Canvas sheet(per_row * (320 * S + 8), rows * (240 * S + 8), 0x404858);
    for (size_t i = 0; i < screens.size(); i++)
        blit(sheet, scaled(screens[i], S, S), (int)(i % per_row) * (320 * S + 8), (int)(i / per_row) * (240 * S + 8), false);
    return write_bmp(out_bmp, sheet) ? 0 : 1;
}
