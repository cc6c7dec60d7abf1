// title_hero.h -- the hero floating on the title with his weapon on a string, shared with the go-to-title scene.
#pragma once
#include "frame/actor.h"

// the swing angle carries over between visits
extern Actor title_hero;
extern Actor title_weapon;
extern bool string_attached;
extern int title_angle; // degrees 0..359

void TITLE_load_hero();
void TITLE_place_hero();
void TITLE_move_hero(bool release); // release: the hero explodes and the weapon flies off
void TITLE_draw_hero();
void TITLE_draw_arrows();
void TITLE_release_hero();
void reset_title_hero_module(); // no hero, no pictures, the swing at 0 (tests)
