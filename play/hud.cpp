// hud.cpp -- the side panel's numbers and labels, the hero's cry and the play events' message boxes.
#include "play/hud.h"

#include <cstdio>

#include "frame/colors_fonts.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/layout.h"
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

// Place values for the panel's digits. Index i picks the i-th digit from the right, so a number
// shows at most six digits here and at most three in the combo count.
static const int POW10[6] = {1, 10, 100, 1000, 10000, 100000};

static const Asset STAGE_DIGIT_LINES[] = {
    sheet("image/font.bmp"),
    cell_row(stage_digits, 6, 8),
};
const AssetList STAGE_DIGIT_ASSETS = asset_list(STAGE_DIGIT_LINES);

static const Asset SCORE_DIGIT_LINES[] = {
    sheet("image/font.bmp"),
    cell_row(score_digits, 6, 8),
    sheet("image/font2.bmp"),
    cell_row(combo_digits, 8, 12),
    cell_at(combo_label, 80, 0, 16, 16),
};
const AssetList SCORE_DIGIT_ASSETS = asset_list(SCORE_DIGIT_LINES);

void draw_stage_label()
{
    if (stage_no == STAGE_BOSS) {
        pf_draw_text(BOSS_STAGE_TEXT.x, BOSS_STAGE_TEXT.y, "VS地球", COLOR_LIGHT, FONT_12);
    } else {
        // two places; the last two digits of any other number, so the glyph index stays 0..9
        int n = stage_no < 0 ? -stage_no : stage_no;
        // The units digit is always drawn and the tens digit only from 10 up. For example, stage
        // 123 draws 3, then 123 / 10 % 10 = 2; a negative stage draws the digits of its magnitude.
        pf_draw_image(STAGE_UNITS.x, STAGE_UNITS.y, stage_digits[n % 10], true);
        if (n >= 10) pf_draw_image(STAGE_UNITS.x - PANEL_DIGIT_STEP, STAGE_UNITS.y, stage_digits[n / 10 % 10], true);
    }
    // The assist label outranks the trial one, so an assisted trial run shows ASSIST at the normal
    // label's place.
    if (assist_on())
        pf_draw_text(MODE_NORMAL_TEXT.x, MODE_NORMAL_TEXT.y, "ASSIST", COLOR_LIGHT, FONT_12);
    else if (trial_mode)
        pf_draw_text(MODE_TRIAL_TEXT.x, MODE_TRIAL_TEXT.y, "TRIAL", COLOR_LIGHT, FONT_12);
    else
        pf_draw_text(MODE_NORMAL_TEXT.x, MODE_NORMAL_TEXT.y, "NORMAL", COLOR_LIGHT, FONT_12);
}

enum { COMBO_SHAKE = 4 }; // px either way
static int combo_dx, combo_dy;

void shake_combo()
{
    // The random offset is shifted down by COMBO_SHAKE so the shake centres on the combo's resting
    // place. It is kept until the next call, so every draw in between uses the same spot.
    combo_dx = pf_rand(2 * COMBO_SHAKE) - COMBO_SHAKE;
    combo_dy = pf_rand(2 * COMBO_SHAKE) - COMBO_SHAKE;
}

void draw_score_panel()
{
    // The offsets are read once, so the combo digits and their label shake together as one piece.
    int dx = combo_dx, dy = combo_dy;
    int best = assist_on() ? assist_hiscore : hiscore; // the best of the runs played the same way
    for (int i = 0; i < 6; i++) {
        // Leading zeros are suppressed. A place is drawn only once the number reaches it, and a
        // zero still shows a single 0. For example, 405 draws places 0 to 2 and stops at 1000.
        if (score >= POW10[i] || (i == 0 && score == 0))
            pf_draw_image(SCORE_UNITS.x - PANEL_DIGIT_STEP * i, SCORE_UNITS.y, score_digits[score / POW10[i] % 10], true);
        if (best >= POW10[i] || (i == 0 && best == 0))
            pf_draw_image(HISCORE_UNITS.x - PANEL_DIGIT_STEP * i, HISCORE_UNITS.y, score_digits[best / POW10[i] % 10], true);
    }
    // The combo shows from the second hit on. With only three places, a combo of 1234 reads 234.
    if (combo >= 2) {
        for (int j = 0; j < 3; j++)
            if (combo >= POW10[j])
                pf_draw_image(COMBO_UNITS.x + dx - COMBO_DIGIT_STEP * j, COMBO_UNITS.y + dy, combo_digits[combo / POW10[j] % 10], true);
        pf_draw_image(COMBO_LABEL.x + dx, COMBO_LABEL.y + dy, combo_label, true);
    }
}

enum { BALL_HALF = 4, BELOW_MARK_ROWS = 4, BELOW_MARK_MARGIN = 1 };

void draw_ball_below_mark()
{
    if (p_weapon.state != ACTOR_ACTIVE || tether_state != TETHER_ATTACHED) return;
    int field_bottom = FIELD_HOLE.y + FIELD_HOLE.h; // the first row below the field
    // The ball is 8 px across, so its centre minus BALL_HALF is its top row. The mark appears only
    // once the whole ball is below the field.
    if (p_weapon.y / SUBPIXELS_PER_PIXEL - BALL_HALF < field_bottom) return;
    // Clamping x by BELOW_MARK_ROWS keeps even the widest row of the arrow (x - 3 to x + 4) inside
    // the field's width.
    int left = FIELD_HOLE.x + BELOW_MARK_ROWS, right = FIELD_HOLE.x + FIELD_HOLE.w - 1 - BELOW_MARK_ROWS;
    int x = p_weapon.x / SUBPIXELS_PER_PIXEL;
    x = x < left ? left : x > right ? right : x;
    // The tip sits BELOW_MARK_MARGIN rows above the field's last row, so the arrow stays inside
    // the field.
    int tip_y = field_bottom - 1 - BELOW_MARK_MARGIN;
    pf_set_blend(PF_BLEND_NONE, 255);
    unsigned red = pf_color(255, 0, 0);
    // Row r spans 2r + 1 pixels and sits r rows above the tip, so the arrow widens upward and
    // points down.
    for (int row = 0; row < BELOW_MARK_ROWS; row++) // an arrow pointing down, its tip on the edge
        pf_draw_box(x - row, tip_y - row, x + row + 1, tip_y - row + 1, red, true);
}

// the top-left corner of a message's text, 2 px inside its box
static int text_x(const Actor& a) { return a.x / SUBPIXELS_PER_PIXEL - a.w / 2 + 2; }
// An actor's x and y are its centre in subpixels, while w and h are already in pixels.
static int text_y(const Actor& a) { return a.y / SUBPIXELS_PER_PIXEL - a.h / 2 + 2; }

static Actor message(int state, const CentredBox& b, uint8_t key) { return scene_object(state, b.x, b.y, b.w, b.h, key); }

void reset_cry_text() { cry_text = message(ACTOR_FREE, CRY_TEXT, 0); }

void shake_cry_text()
{
    // Each call shows the cry again; only reset_cry_text hides it.
    cry_text.state = ACTOR_ACTIVE;
    int r1 = pf_rand(8);
    int r2 = pf_rand(8);
    // The random pixel offsets are added to the corner before scaling, so the cry jitters in whole
    // pixels.
    cry_text.x = (CRY_SHAKE_CORNER.x + r1) * SUBPIXELS_PER_PIXEL;
    cry_text.y = (CRY_SHAKE_CORNER.y + r2) * SUBPIXELS_PER_PIXEL;
}

void draw_cry_text()
{
    if (cry_text.state != ACTOR_ACTIVE) return;
    // The background box is drawn first, so the red text lands on top of it.
    draw_actor_rect(cry_text, COLOR_BG);
    pf_draw_text(text_x(cry_text), text_y(cry_text), "タルーボ！！", pf_color(255, 0, 0), FONT_16_BOLD);
}

void reset_farewell_box() { farewell_box = message(ACTOR_FREE, FAREWELL_BOX, 0); }
void reset_stock_box() { stock_box = message(ACTOR_FREE, STOCK_BOX, 0); }

void reset_praise()
{
    praise_band = message(ACTOR_FREE, PRAISE_BAND, 0);
    // The band and its text are separate actors, so each can show or hide on its own.
    praise_text = message(ACTOR_FREE, PRAISE_TEXT, 1);
}

void draw_farewell_box()
{
    // Both visible states draw the frame; only BOX_WITH_TEXT adds the text.
    if (farewell_box.state != ACTOR_ACTIVE && farewell_box.state != BOX_WITH_TEXT) return;
    draw_actor_rect(farewell_box, COLOR_LIGHT);
    if (farewell_box.state == BOX_WITH_TEXT)
        pf_draw_text(text_x(farewell_box), text_y(farewell_box), "さよならピルカ…", shade(farewell_level), FONT_16);
}

// the ball in play is not counted
void make_stock_text() { std::snprintf(stock_text, sizeof stock_text, "残りピルカ %d個", p_weapon.hp - 1); }

void draw_stock_box()
{
    if (stock_box.state != ACTOR_ACTIVE && stock_box.state != BOX_WITH_TEXT) return;
    draw_actor_rect(stock_box, COLOR_LIGHT);
    // The text is whatever make_stock_text last wrote; after reset_hud_module it is empty.
    if (stock_box.state == BOX_WITH_TEXT) pf_draw_text(text_x(stock_box), text_y(stock_box), stock_text, COLOR_BG, FONT_16);
}

void draw_praise()
{
    if (praise_band.state == ACTOR_ACTIVE) draw_actor_rect(praise_band, COLOR_LIGHT);
    if (praise_text.state == ACTOR_ACTIVE)
        pf_draw_text(text_x(praise_text), text_y(praise_text), "さすがタルボ！！", COLOR_BG, FONT_16_BOLD);
}

// This puts every piece of the module's state back at its start: both glyph lists, all four
// message actors, the farewell shade, the stock text and the combo shake.
void reset_hud_module()
{
    reset_assets(STAGE_DIGIT_ASSETS);
    reset_assets(SCORE_DIGIT_ASSETS);
    reset_cry_text();
    reset_farewell_box();
    reset_stock_box();
    reset_praise();
    farewell_level = 0;
    stock_text[0] = '\0';
    combo_dx = combo_dy = 0;
}
