// title.h -- the title menu scene and the floating hero it shares with the go-to-title scene.
#pragma once
#include "play/actor.h"

// the hero and his weapon on its string; the swing angle carries over between visits
extern Actor title_hero;
extern Actor title_weapon;
extern bool string_attached;
extern int title_angle; // degrees 0..359

void TITLE_load_hero();
void TITLE_place_hero();
void TITLE_move_hero(bool release);
void TITLE_draw_hero();
void TITLE_draw_arrows();
void TITLE_release_hero();

enum { TITLE_ENTRIES = 5 };
extern Actor title_entries[TITLE_ENTRIES];

int TITLE_progress(); // -1 while the scene runs, then the chosen entry 0..4
void TITLE_draw();
