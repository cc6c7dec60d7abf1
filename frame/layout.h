// layout.h -- where things sit on the 320 x 240 screen, in pixels: the game, the picture builder, the autoplayer and the tests read it.
#pragma once

struct ScreenPoint { int x, y; };
struct ScreenBox { int x, y, w, h; };   // top-left corner and size
struct CentredBox { int x, y, w, h; };  // centre and size, as a scene object is placed

// ---- the frame picture's two holes ----
constexpr ScreenBox FIELD_HOLE = {4, 4, 216, 232};  // the play field, x 4..219, y 4..235
constexpr ScreenBox PANEL_HOLE = {224, 4, 94, 232}; // the side panel, x 224..317

// ---- the play field ----
// The field's middle column: the hero starts on it, the boss stands on it, the count-down lands on it.
constexpr int FIELD_MIDDLE_X = FIELD_HOLE.x + FIELD_HOLE.w / 2; // 112
// The pointer box: the hero's target is kept inside it, edges included.
constexpr int POINTER_BOX_LEFT = 24, POINTER_BOX_RIGHT = 200, POINTER_BOX_TOP = 144, POINTER_BOX_BOTTOM = 223;
// Where the pointer is put when the hero is placed for a stage: his own starting place.
constexpr ScreenPoint HERO_START = {FIELD_MIDDLE_X, 183};
// Where the boss stands, his centre; the flash of his end spreads from here.
constexpr ScreenPoint BOSS_HOME = {FIELD_MIDDLE_X, 48};
// The count-down's cells land on this point; the play scene's last cell and the pause sign sit on it too.
constexpr ScreenPoint COUNT_POINT = {FIELD_MIDDLE_X, 120};
constexpr int COUNT_START_Y = -16; // the stage intro's first cell falls in from above the screen
constexpr int PAUSE_SIGN_W = 64, PAUSE_SIGN_H = 32;

// The play events' messages over the field (centres and sizes). Each is a line of 16 px text 2 px
// inside a box MESSAGE_H high; the farewell box opens to the stock box's size, the praise band as high.
constexpr int MESSAGE_H = 20, MESSAGE_BOX_W = 132, PRAISE_BAND_W = 240;
constexpr CentredBox CRY_TEXT = {120, 60, 116, MESSAGE_H}; // the hero's cry, hidden until it shakes
constexpr ScreenPoint CRY_SHAKE_CORNER = {116, 56};   // the cry shakes to this point plus 0..7 px each way
constexpr CentredBox FAREWELL_BOX = {120, 120, 0, 0}; // opens to MESSAGE_BOX_W x MESSAGE_H
constexpr CentredBox STOCK_BOX = {120, 120, MESSAGE_BOX_W, MESSAGE_H};
constexpr CentredBox PRAISE_BAND = {120, 120, 0, 0};  // opens to PRAISE_BAND_W x MESSAGE_H
constexpr CentredBox PRAISE_TEXT = {-160, 120, 164, MESSAGE_H}; // starts off the screen's left edge, slides in

// ---- the side panel: the windows skin_play.bmp draws, and what the game draws into them ----
constexpr ScreenBox MODE_WINDOW = {271, 18, 48, 17};
constexpr ScreenPoint MODE_NORMAL_TEXT = {274, 21}, MODE_TRIAL_TEXT = {280, 21}; // top-left of "NORMAL" / "TRIAL"

constexpr ScreenBox COMBO_WINDOW = {226, 62, 92, 30};
constexpr ScreenPoint COMBO_UNITS = {262, 68}; // the combo's units digit before its shake; tens and hundreds to its left
constexpr int COMBO_DIGIT_STEP = 10;
constexpr ScreenPoint COMBO_LABEL = {272, 68}; // shakes with the digits

// Score, high score and stage: 6 px digits a pixel apart, from the units digit leftwards.
constexpr int PANEL_DIGIT_STEP = 7;
constexpr ScreenBox HISCORE_WINDOW = {273, 99, 46, 13};
constexpr ScreenPoint HISCORE_UNITS = {311, 102};
constexpr ScreenBox STAGE_WINDOW = {278, 142, 42, 18}; // out to the screen's edge, so "VS地球" clears it on every side
constexpr ScreenPoint STAGE_UNITS = {311, 147};
constexpr ScreenPoint BOSS_STAGE_TEXT = {281, 145};    // top-left of "VS地球", shown instead of the number
constexpr ScreenBox SCORE_WINDOW = {273, 208, 46, 13};
constexpr ScreenPoint SCORE_UNITS = {311, 211};

constexpr ScreenBox SPARE_WINDOW = {240, 162, 79, 12};
constexpr ScreenPoint SPARE_BALLS = {244, 164}; // the first spare ball's top-left corner; the others to its right
constexpr int SPARE_BALL_STEP = 16;

// Gauges: the full bar; the light rim of its track is a pixel outside it.
constexpr ScreenBox LIFE_GAUGE = {275, 180, 43, 7};
constexpr ScreenBox ROPE_GAUGE = {275, 196, 43, 7};
constexpr ScreenBox BOSS_GAUGE = {227, 52, 90, 7}; // on skin_boss.bmp, over the panel's emblem

// ---- menus: centres of the entries; the highlight box is drawn round the centre, the pointer must be inside the hit box ----
constexpr int TITLE_ENTRY_COUNT = 5;
constexpr ScreenPoint TITLE_ENTRY_CENTRE[TITLE_ENTRY_COUNT] = {{268, 152}, {266, 168}, {264, 184}, {260, 200}, {255, 216}};
constexpr int TITLE_ENTRY_W = 50, TITLE_ENTRY_H = 14, TITLE_ENTRY_HIT_W = 48, TITLE_ENTRY_HIT_H = 12;

constexpr ScreenPoint GAME_OVER_CONTINUE = {272, 152}, GAME_OVER_TITLE = {270, 168};
constexpr int GAME_OVER_CHOICE_W = 60, GAME_OVER_CHOICE_H = 14, GAME_OVER_CHOICE_HIT_W = 58, GAME_OVER_CHOICE_HIT_H = 12;

// The settings: one row every CONFIG_ROW_STEP from the top, the first in row 1, an empty row before apply.
constexpr int CONFIG_ENTRY_X = 104, CONFIG_ROW_STEP = 16;
constexpr int CONFIG_ENTRY_W = 108, CONFIG_ENTRY_H = 16, CONFIG_ENTRY_HIT_W = 104, CONFIG_ENTRY_HIT_H = 12;
constexpr ScreenPoint config_entry_centre(int entry, int apply_entry)
{
    // the assist's entries follow apply and cancel
    return {CONFIG_ENTRY_X, (entry < apply_entry ? entry + 1 : entry + 2) * CONFIG_ROW_STEP};
}
