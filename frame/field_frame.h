// field_frame.h -- the frame round the play field that every scene shares: the skins over the screen, the shutter over the field, the menus' cursor point.
#pragma once
#include "frame/asset_list.h"
#include "platform/platform.h"
#include "frame/actor.h"

// The frame's pictures and the shutter's sound are one table of this module. A scene includes,
// in its own table, the pieces it shows, where it loads them; they are loaded and released with
// that scene's table. No two scenes hold them at once: each releases its table as it is left.
extern const AssetList MAIN_SKIN_ASSETS;     // skin_main.bmp: the border round field and panel
extern const AssetList PLAY_SKIN_ASSETS;     // skin_play.bmp: the side panel's windows
extern const AssetList TITLE_SKIN_ASSETS;    // skin_title.bmp: the title picture over the panel
extern const AssetList SHUTTER_ASSETS;       // shutter.bmp
extern const AssetList SHUTTER_SOUND_ASSETS; // shutter.wav, played as a dropped shutter lands
extern int se_shutter;                       // -1 while sound effects are off

// The skins lie at the origin, colour-keyed; the play and title skins slide in and out along x.
extern Actor main_skin, play_skin, title_skin;
enum { SKIN_WAITING_X = 160 }; // pixels: a skin that springs into place starts half a screen to the right
void place_play_skin(int x);   // at rest, x in pixels
void place_title_skin(int x);

// The shutter covers the field at y 0 and is open just above the screen; its y in subpixels.
extern Actor shutter;
enum { SHUTTER_CLOSED_Y = 0, SHUTTER_OPEN_Y = -PF_SCREEN_H }; // pixels
void place_shutter(int y);     // at rest, y in pixels
bool shutter_lands();          // one frame of a dropped shutter's fall; true in the frame it lands, where it stays (y 0)

// The menus' cursor point: the pointer as a point in subpixels, taken once a frame; an entry
// is under it when their boxes overlap.
extern Actor cursor_point;
void take_cursor_point();
bool under_cursor(const Actor& entry);

void draw_main_skin();
void draw_play_skin();
void draw_title_skin();
void draw_shutter();

void reset_field_frame_module(); // skins at the origin, shutter closed, cursor point 0, no handles
