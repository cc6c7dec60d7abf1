// field_frame.cpp -- the skins, the shutter and the cursor point: one table of pictures, their places, the shutter's fall, drawing.
#include "frame/field_frame.h"

Actor main_skin, play_skin, title_skin, shutter, cursor_point;
int se_shutter;
static int img_main_skin, img_play_skin, img_title_skin, img_shutter;

// Each piece is a table of one line of this one, so that a scene loads the pieces it shows in
// the order it always has.
enum { MAIN_SKIN_LINE, PLAY_SKIN_LINE, TITLE_SKIN_LINE, SHUTTER_LINE, SHUTTER_SOUND_LINE };
static const Asset FRAME_LINES[] = {
    picture("image/skin_main.bmp", img_main_skin),
    picture("image/skin_play.bmp", img_play_skin),
    picture("image/skin_title.bmp", img_title_skin),
    picture("image/shutter.bmp", img_shutter),
    sound("sound/shutter.wav", se_shutter),
};
static const AssetList FRAME_ASSETS = asset_list(FRAME_LINES);
const AssetList MAIN_SKIN_ASSETS = {&FRAME_LINES[MAIN_SKIN_LINE], 1};
const AssetList PLAY_SKIN_ASSETS = {&FRAME_LINES[PLAY_SKIN_LINE], 1};
const AssetList TITLE_SKIN_ASSETS = {&FRAME_LINES[TITLE_SKIN_LINE], 1};
const AssetList SHUTTER_ASSETS = {&FRAME_LINES[SHUTTER_LINE], 1};
const AssetList SHUTTER_SOUND_ASSETS = {&FRAME_LINES[SHUTTER_SOUND_LINE], 1};

void place_play_skin(int x) { play_skin = scene_object(ACTOR_ACTIVE, x, 0, 0, 0, 1); }
void place_title_skin(int x) { title_skin = scene_object(ACTOR_ACTIVE, x, 0, 0, 0, 1); }
void place_shutter(int y) { shutter = scene_object(ACTOR_ACTIVE, 0, y, 0, 0, 0); }

bool shutter_lands()
{
    fall_step(shutter);
    if (shutter.y <= SHUTTER_CLOSED_Y * SUBPIXELS_PER_PIXEL) return false;
    shutter.y = SHUTTER_CLOSED_Y * SUBPIXELS_PER_PIXEL;
    return true;
}

void take_cursor_point()
{
    int mx, my;
    pf_mouse_pos(&mx, &my);
    cursor_point = Actor{};
    cursor_point.x = mx * SUBPIXELS_PER_PIXEL;
    cursor_point.y = my * SUBPIXELS_PER_PIXEL;
}

bool under_cursor(const Actor& entry) { return actors_overlap(entry, cursor_point); }

// The skins and the shutter are pixel pictures at whole pixels: nearest filtering.
void draw_main_skin() { draw_actor_nearest(main_skin, img_main_skin); }
void draw_play_skin() { draw_actor_nearest(play_skin, img_play_skin); }
void draw_title_skin() { draw_actor_nearest(title_skin, img_title_skin); }
void draw_shutter() { draw_actor_nearest(shutter, img_shutter); }

void reset_field_frame_module()
{
    main_skin = scene_object(ACTOR_FREE, 0, 0, 0, 0, 1);
    place_play_skin(0);
    place_title_skin(0);
    place_shutter(SHUTTER_CLOSED_Y);
    cursor_point = Actor{};
    reset_assets(FRAME_ASSETS);
}
