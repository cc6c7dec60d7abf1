// hud.h -- the play screen's side panel (stage, mode, score, combo) and its messages over the field.
#pragma once

// digit glyphs: each scene that draws the panel loads them and releases them when it is left
void load_stage_digits();
void load_score_digits();
void release_stage_digits();
void release_score_digits();

void draw_stage_label();  // stage number or "VS地球", and "NORMAL" / "TRIAL"
void draw_score_panel();  // score, high score and the shaking combo count

// the hero's cry, shaken by the caller once per frame while it is to shake
void reset_cry_text();
void shake_cry_text();
void draw_cry_text();

// the play events' message objects
void reset_farewell_box();
void reset_stock_box();
void reset_praise();
void draw_farewell_box();
void draw_stock_box();
void draw_praise();
