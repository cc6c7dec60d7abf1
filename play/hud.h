// hud.h -- the play screen's side panel (stage, mode, score, combo) and its messages over the field.
#pragma once
#include "frame/asset_list.h"
#include "frame/actor.h"

enum { DIGIT_GLYPHS = 10 };

// digit glyphs: each scene that draws the panel loads them and releases them when it is left
extern int stage_digits[DIGIT_GLYPHS];  // 6 x 8 cells of "image/font.bmp"
extern int score_digits[DIGIT_GLYPHS];  // a second set from the same picture
extern int combo_digits[DIGIT_GLYPHS];  // 8 x 12 cells of "image/font2.bmp"
extern int combo_label;                 // the 16 x 16 cell beside them
extern const AssetList STAGE_DIGIT_ASSETS;
extern const AssetList SCORE_DIGIT_ASSETS; // score and combo digits and the combo label

void draw_stage_label();  // stage number or "VS地球", and "NORMAL" / "TRIAL"
void shake_combo();       // once a shown frame: where the combo count shakes to
void draw_score_panel();  // score, high score and the combo count, shaken
// While the ball is out of sight below the field, a small red arrow on the field's bottom edge
// shows where it is (the ball spends part of many swings down there).
void draw_ball_below_mark();

// the hero's cry, shaken by the caller once per frame while it is to shake
extern Actor cry_text;
void reset_cry_text();
void shake_cry_text();
void draw_cry_text();

// the play events' message objects: boxes hidden while ACTOR_FREE, frame only while
// ACTOR_ACTIVE, frame and text while BOX_WITH_TEXT; praise hidden or ACTOR_ACTIVE
extern Actor farewell_box, stock_box, praise_band, praise_text;
enum { BOX_WITH_TEXT = 3 };
extern int farewell_level;  // 0..160, the farewell text's shade is farewell_level / 40
extern char stock_text[32]; // the stock box's text, made again every shown frame of play
void make_stock_text();
void reset_farewell_box();
void reset_stock_box();
void reset_praise();
void draw_farewell_box();
void draw_stock_box();
void draw_praise();

void reset_hud_module();  // no glyphs, every message hidden (tests)
