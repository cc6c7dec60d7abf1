// events.h -- the scripted ends of a stage: the hero lost, the ball lost, the wall cleared, the boss destroyed.
#pragma once
#include "play/playing.h"

// each returns EVENT_RUNS while it runs and its code in the frame it finishes, then starts over next time
enum { EVENT_RUNS = 0, EVENT_DONE = 1 };
int event_player_dead();     // PLAY_GAME_OVER
int event_weapon_dead();     // EVENT_DONE, play goes on
int event_weapon_expired();  // PLAY_GAME_OVER
int event_block_clear();     // PLAY_NEXT_STAGE
bool block_clear_moves_field(); // the field runs on while the praise shows, and stands once the shutter rises
int event_boss_clear();      // PLAY_ENDING
int event_explosion();       // EVENT_DONE, the boss stage's last flash

bool drop_shutter();         // true in the frame the shutter lands
bool rearm_weapon();         // true when a spare ball was put back on the tether

bool move_farewell_box();
bool move_stock_box();
bool move_praise();

// the ball was lost again while its boxes were showing: the boxes vanish and the event starts over
void restart_weapon_dead();

void reset_events_module();  // every event and message sequence back at its first step
extern const StepList EVENT_STEPS;
