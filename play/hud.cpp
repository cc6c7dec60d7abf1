// hud.cpp -- the side panel's numbers and labels, the hero's cry and the play events' message boxes.
#include "play/hud.h"

#include <cstdio>

#include "frame/game.h"
#include "platform/platform.h"
#include "play/player.h"

int stage_digits[DIGIT_GLYPHS];
int score_digits[DIGIT_GLYPHS];
int combo_digits[DIGIT_GLYPHS];
int combo_label;

Actor cry_text;
Actor farewell_box, stock_box, praise_band, praise_text;
int farewell_level;
char stock_text[32];

static const int POW10[6] = {1, 10, 100, 1000, 10000, 100000};

static void cut_row(int src, int cell_w, int cell_h, int* cells)
{
    for (int i = 0; i < DIGIT_GLYPHS; i++) cells[i] = pf_cut_image(cell_w * i, 0, cell_w, cell_h, src);
}

static void delete_all(int* images, int n)
{
    for (int i = 0; i < n; i++) {
        pf_delete_image(images[i]);
        images[i] = -1;
    }
}

void load_stage_digits()
{
    int src = pf_load_image("image/font.bmp");
    cut_row(src, 6, 8, stage_digits);
    pf_delete_image(src);
}

void load_score_digits()
{
    int src = pf_load_image("image/font.bmp");
    cut_row(src, 6, 8, score_digits);
    pf_delete_image(src);
    src = pf_load_image("image/font2.bmp");
    cut_row(src, 8, 12, combo_digits);
    combo_label = pf_cut_image(80, 0, 16, 16, src);
    pf_delete_image(src);
}

void release_stage_digits() { delete_all(stage_digits, DIGIT_GLYPHS); }

void release_score_digits()
{
    delete_all(score_digits, DIGIT_GLYPHS);
    delete_all(combo_digits, DIGIT_GLYPHS);
    delete_all(&combo_label, 1);
}

void draw_stage_label()
{
    if (stage_no == STAGE_BOSS) {
        pf_draw_text(281, 145, "VS地球", COLOR_LIGHT, FONT_12);
    } else {
        // two places; the last two digits of any other number, so the glyph index stays 0..9
        int n = stage_no < 0 ? -stage_no : stage_no;
        pf_draw_image(311, 147, stage_digits[n % 10], true);
        if (n >= 10) pf_draw_image(304, 147, stage_digits[n / 10 % 10], true);
    }
    if (trial_mode)
        pf_draw_text(280, 21, "TRIAL", COLOR_LIGHT, FONT_12);
    else
        pf_draw_text(274, 21, "NORMAL", COLOR_LIGHT, FONT_12);
}

void draw_score_panel()
{
    int dx = pf_rand(8) - 4;
    int dy = pf_rand(8) - 4;
    for (int i = 0; i < 6; i++) {
        int x = 311 - 7 * i;
        if (score >= POW10[i] || (i == 0 && score == 0))
            pf_draw_image(x, 211, score_digits[score / POW10[i] % 10], true);
        if (hiscore >= POW10[i] || (i == 0 && hiscore == 0))
            pf_draw_image(x, 102, score_digits[hiscore / POW10[i] % 10], true);
    }
    if (combo >= 2) {
        for (int j = 0; j < 3; j++)
            if (combo >= POW10[j])
                pf_draw_image(262 + dx - 10 * j, 68 + dy, combo_digits[combo / POW10[j] % 10], true);
        pf_draw_image(272 + dx, 68 + dy, combo_label, true);
    }
}

// the top-left corner of a message's text, 2 px inside its box
void cut_count_cells(int* cells, int first, int count)
{
    cut_sheet("image/count.bmp", cells, count, 16, 16, 3, first);
}

static int text_x(const Actor& a) { return a.x / SUBPIXELS_PER_PIXEL - a.w / 2 + 2; }
static int text_y(const Actor& a) { return a.y / SUBPIXELS_PER_PIXEL - a.h / 2 + 2; }

void reset_cry_text() { cry_text = scene_object(ACTOR_FREE, 120, 60, 116, 20, 0); }

void shake_cry_text()
{
    cry_text.state = ACTOR_ACTIVE;
    int r1 = pf_rand(8);
    int r2 = pf_rand(8);
    cry_text.x = (116 + r1) * SUBPIXELS_PER_PIXEL;
    cry_text.y = (56 + r2) * SUBPIXELS_PER_PIXEL;
}

void draw_cry_text()
{
    if (cry_text.state != ACTOR_ACTIVE) return;
    draw_actor_rect(cry_text, COLOR_BG);
    pf_draw_text(text_x(cry_text), text_y(cry_text), "タルーボ！！", pf_color(255, 0, 0), FONT_16_BOLD);
}

void reset_farewell_box() { farewell_box = scene_object(ACTOR_FREE, 120, 120, 0, 0, 0); }
void reset_stock_box() { stock_box = scene_object(ACTOR_FREE, 120, 120, 132, 20, 0); }

void reset_praise()
{
    praise_band = scene_object(ACTOR_FREE, 120, 120, 0, 0, 0);
    praise_text = scene_object(ACTOR_FREE, -160, 120, 164, 20, 1);
}

void draw_farewell_box()
{
    if (farewell_box.state != ACTOR_ACTIVE && farewell_box.state != BOX_WITH_TEXT) return;
    draw_actor_rect(farewell_box, COLOR_LIGHT);
    if (farewell_box.state == BOX_WITH_TEXT)
        pf_draw_text(text_x(farewell_box), text_y(farewell_box), "さよならピルカ…", shade(farewell_level), FONT_16);
}

void draw_stock_box()
{
    // the ball in play is not counted
    std::snprintf(stock_text, sizeof stock_text, "残りピルカ %d個", p_weapon.hp - 1);
    if (stock_box.state != ACTOR_ACTIVE && stock_box.state != BOX_WITH_TEXT) return;
    draw_actor_rect(stock_box, COLOR_LIGHT);
    if (stock_box.state == BOX_WITH_TEXT) pf_draw_text(text_x(stock_box), text_y(stock_box), stock_text, COLOR_BG, FONT_16);
}

void draw_praise()
{
    if (praise_band.state == ACTOR_ACTIVE) draw_actor_rect(praise_band, COLOR_LIGHT);
    if (praise_text.state == ACTOR_ACTIVE)
        pf_draw_text(text_x(praise_text), text_y(praise_text), "さすがタルボ！！", COLOR_BG, FONT_16_BOLD);
}

static void forget(int* images, int n)
{
    for (int i = 0; i < n; i++) images[i] = -1;
}

void reset_hud_module()
{
    forget(stage_digits, DIGIT_GLYPHS);
    forget(score_digits, DIGIT_GLYPHS);
    forget(combo_digits, DIGIT_GLYPHS);
    combo_label = -1;
    reset_cry_text();
    reset_farewell_box();
    reset_stock_box();
    reset_praise();
    farewell_level = 0;
    stock_text[0] = '\0';
}
static const int registered = register_module_reset(reset_hud_module);
