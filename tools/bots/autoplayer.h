// autoplayer.h -- a player program for the headless game: it looks at the field and moves the mouse.
#pragma once
#include "platform/in_pad.h"
#include "harness/script_format.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a player's hand does for the next frame: the pointer in logical screen pixels and the buttons.
struct HandInput {
    int x = 160, y = 120;
    int buttons = 0; // bit 0 left held
};

enum AutoplayStyle {
    STYLE_EXPERT,   // steers the swing by its energy and dodges everything it can see coming
    STYLE_NEWCOMER, // pumps under the nearest block, damps on the way down, steps away from falling pieces
};

// Chooses the hand for the next play frame from what the screen shows (the play globals, read only).
HandInput autoplay_hand(AutoplayStyle style);
// The same choice as the place the hero should go, in field pixels, before the window's magnification.
HandInput autoplay_aim(AutoplayStyle style);
// Px the hero keeps from hazards beyond the usual margin (a player whose hand wanders keeps more).
void autoplay_keep_away(int px);
// Whether the expert sends the ball into a slot between two blocks for a quick series of hits (on at reset).
void autoplay_seek_slots(bool on);
// The pointer, in logical screen pixels, that sends the hero to a place in field pixels.
HandInput pointer_for_target(HandInput aim);

// What took the hero's hit points at the boss, and how the fight ended.
enum BossWeapon { HARM_WEAPON_A, HARM_WEAPON_B, HARM_WEAPON_C, HARM_WEAPON_D, HARM_WEAPONS };
enum HeroRow { ROW_TOP, ROW_MIDDLE, ROW_BOTTOM, HERO_ROWS };      // the box's top, the middle, below the orbit's reach
enum HeroSide { SIDE_UNDER_BOSS, SIDE_AWAY, HERO_SIDES };         // within 40 px of the boss's column, or further out
enum HeroDeed { DEED_RUNNING_DOWN, DEED_STEPPING_UP, DEED_SIDEWAYS, DEED_STILL, HERO_DEEDS };
enum BossPhase { PHASE_A, PHASE_AB, PHASE_ABC, PHASE_ABCD, BOSS_PHASES }; // the weapons in use, by the boss's hit points
enum FightEnd { END_CLEARED, END_HIT_POINTS, END_ORBIT, END_BALLS, END_TIME, FIGHT_ENDS };
struct BossHarm {
    int by_weapon[HARM_WEAPONS];
    int by_row[HERO_ROWS];
    int by_side[HERO_SIDES];
    int by_deed[HERO_DEEDS];
    int by_phase[BOSS_PHASES];
    int with_button;           // hit points lost while the button was held
    int end;                   // FightEnd
    int boss_hp_left;
    int frames_in_phase[BOSS_PHASES];
    int frames_by_row[HERO_ROWS];   // where he stood, frame by frame
    int frames_by_side[HERO_SIDES];
};

// One stage played from the title's continue entry with a fresh stock.
struct StageRun {
    int stage = 0;
    bool cleared = false;
    int frames = 0;       // play frames until the stage was cleared (or the run ended)
    int stocks_lost = 0;
    int hp_lost = 0;
    int hits = 0;
    int combos = 0;       // series of two or more hits
    int best_combo = 0;   // the longest series of hits
    BossHarm harm = {};   // the boss stage only
    int blocks_left = 0;       // block stages: breakable blocks still standing when the run ended
    int highest_row_left = -1; // the highest row (0 the top) of those, -1 when none
};

// Copies the game's asset folders (image, sound, music, stage) from asset_root into game_dir.
void copy_game_assets(const std::string& asset_root, const std::string& game_dir);

// The built game's folder, where its asset folders sit: the parent of the running tool's folder.
std::string built_asset_root();

// The assist.dat every run starts with ("speed,high score,hit points,spare,moon"); empty: none, no aid.
extern std::string autoplay_assist_line;

// Plays from program start in game_dir (which must hold the assets): with a save.dat of stage
// (none when stage < 0) and no other record file, skips the opening, picks continue (new game on
// a fresh start), then lets the autoplayer play until the first stage is cleared or lost, or
// max_frames frames have been presented. Every input is appended to record as it is given.
StageRun autoplay_run(const std::string& game_dir, int stage, AutoplayStyle style, int max_frames,
                      std::vector<ScriptFrame>* record = nullptr);

// The same with any hand: play_hand is asked for the pointer on every play frame, at_start once
// when the program has started (before the first frame is drawn).
StageRun autoplay_run_with(const std::string& game_dir, int stage, int max_frames,
                           const std::function<HandInput()>& play_hand, const std::function<void()>& at_start,
                           std::vector<ScriptFrame>* record = nullptr);

// The autoplayer's run with a gamepad instead of the mouse: the pointer goes where the hand wants it
// by the stick (so late, and as fast as the stick allows), the left button is the south button, a
// menu entry is pressed once the pointer has got there. Every reading of the pad is appended to
// readings as it is given.
StageRun autoplay_run_pad(const std::string& game_dir, int stage, AutoplayStyle style, int max_frames,
                          std::vector<PadReading>* readings = nullptr);
// Either: through_pad false gives the mouse, as autoplay_run_with.
StageRun autoplay_run_hand(const std::string& game_dir, int stage, int max_frames,
                           const std::function<HandInput()>& play_hand, const std::function<void()>& at_start,
                           std::vector<ScriptFrame>* record, bool through_pad,
                           std::vector<PadReading>* readings = nullptr);
