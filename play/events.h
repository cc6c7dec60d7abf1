// events.h -- the scripted ends of a stage: the hero lost, the ball lost, the wall cleared, the boss destroyed.
#pragma once

// each returns 0 while it runs and its code in the frame it finishes, then starts over next time
int event_player_dead();     // 1
int event_weapon_dead();     // 1, play goes on
int event_weapon_expired();  // 1
int event_block_clear();     // 2
int event_boss_clear();      // 3
int event_explosion();       // 1, the boss stage's last flash

bool drop_shutter();         // true in the frame the shutter lands
bool rearm_weapon();         // true when a spare ball was put back on the tether

bool move_farewell_box();
bool move_stock_box();
bool move_praise();

// the ball was lost again while its boxes were showing: the boxes vanish and the event starts over
void restart_weapon_dead();

void reset_events_module();  // every event and message sequence back at its first step
