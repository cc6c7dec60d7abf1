// title.cpp -- the title menu: the hero swings his weapon; a choice blows him up and drops the shutter.
#include "scenes/title.h"

#include "frame/asset_list.h"
#include "frame/buttons.h"
#include "frame/colors_fonts.h"
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/sound_effects.h"
#include "frame/steps.h"
#include "frame/wait_counter.h"
#include "frame/layout.h"
#include "frame/actor.h"
#include "platform/platform.h"
#include "frame/field_frame.h"
#include "play/hud.h"
#include "play/blast.h"
#include "scenes/tips.h"
#include "tune/pxtone.h"
#include "music_player/music.h"

// One actor per menu entry. ACTIVE marks the entry under the pointer, which TITLE_draw outlines.
// TITLE_load gives each entry a hit box apart from its draw box.
Actor title_entries[TITLE_ENTRIES];

static const Asset TITLE_LINES[] = {
    included(SHUTTER_ASSETS),
    included(MAIN_SKIN_ASSETS),
    included(TITLE_SKIN_ASSETS),
    included(PLAY_SKIN_ASSETS),
    included(SHUTTER_SOUND_ASSETS),
    included(BLAST_ASSETS),
};
static const AssetList TITLE_ASSETS = asset_list(TITLE_LINES);
// The scene's step. START loads and MENU waits for a choice. BLOW_UP through SKINS play the
// explosion, shutter and slide for a game mode. LEAVE releases everything and returns the entry.
static int st_event_state;
enum {
    TITLE_START = 0, TITLE_MENU = 1, TITLE_BLOW_UP = 2, TITLE_CRY = 3, TITLE_SHUTTER = 4, TITLE_SKINS = 5,
    TITLE_LEAVE = 6
};
// The entry picked in the menu, kept until LEAVE returns it.
static int chosen_entry;

// the first three entries hand their number on as the game mode
static_assert(int(TITLE_NEW_GAME) == int(MODE_NEW_GAME) && int(TITLE_CONTINUE) == int(MODE_CONTINUE) &&
              int(TITLE_TRIAL) == int(MODE_TRIAL));

// TITLE_ENTRY_CENTRE is indexed by entry number, so the layout's count must match the array.
static_assert(TITLE_ENTRY_COUNT == TITLE_ENTRIES);

void reset_title_module()
{
    for (Actor& e : title_entries) e = Actor{};
    reset_assets(TITLE_ASSETS);
    st_event_state = TITLE_START;
    chosen_entry = 0;
}
static const StepVariable STEP_LINES[] = {
    {"TITLE_progress", &st_event_state, steps_up_to(TITLE_LEAVE), SCENE_TITLE},
};
const StepList TITLE_STEPS = step_list(STEP_LINES);

static void TITLE_load()
{
    place_shutter(SHUTTER_OPEN_Y);
    place_title_skin(0);
    // The play frame waits aside at SKIN_WAITING_X until TITLE_slide_skins springs it to 0.
    place_play_skin(SKIN_WAITING_X);
    for (int i = 0; i < TITLE_ENTRIES; i++) {
        Actor& e = title_entries[i];
        e = scene_object(ACTOR_FINISHED, TITLE_ENTRY_CENTRE[i].x, TITLE_ENTRY_CENTRE[i].y, TITLE_ENTRY_W, TITLE_ENTRY_H, 1);
        e.hit_w = TITLE_ENTRY_HIT_W;
        e.hit_h = TITLE_ENTRY_HIT_H;
    }
    load_assets(TITLE_ASSETS);
    // Cry text and blasts left from an earlier visit are cleared so they do not show again.
    reset_cry_text();
    clear_blasts();
    pf_show_cursor(true);
}

// Highlights the entry under the pointer; a press on it chooses it.
static int TITLE_menu_select(bool pressed)
{
    take_cursor_point();
    // Each entry is first unlit, so only an entry under the pointer ends the frame lit. A press
    // returns the first such entry, for example 3 for the settings. -1 (TITLE_STAYS) means nothing
    // was chosen.
    for (int i = 0; i < TITLE_ENTRIES; i++) {
        title_entries[i].state = ACTOR_FINISHED;
        if (under_cursor(title_entries[i])) {
            title_entries[i].state = ACTOR_ACTIVE;
            if (pressed) {
                title_entries[i].state = ACTOR_FINISHED;
                return i;
            }
        }
    }
    return TITLE_STAYS;
}

static bool TITLE_drop_shutter()
{
    // The shutter sound plays once, on the frame shutter_lands reports.
    if (!shutter_lands()) return false;
    play_se(se_shutter);
    return true;
}

// The title picture leaves to the right while the play frame springs into place.
static bool TITLE_slide_skins()
{
    // The title picture moves a fixed 1024 subpixels each frame. The slide is done on the first
    // frame the spring carries the play frame below 0, which is then pinned at 0.
    title_skin.x += 1024;
    title_skin.vx = 1024;
    spring_step(play_skin.x, play_skin.vx, play_skin.ax, 0);
    if (play_skin.x < 0) {
        play_skin.x = 0;
        return true;
    }
    return false;
}

bool TITLE_waits_for_choice() { return st_event_state == TITLE_MENU; }

void TITLE_leave()
{
    release_assets(TITLE_ASSETS);
    TITLE_release_hero();
    st_event_state = TITLE_START;
}

int TITLE_progress()
{
    // The button is read once per frame, before the switch, whatever the step.
    bool pressed = button_pressed(BUTTON_LEFT);
    switch (st_event_state) {
    case TITLE_START:
        clear_stage_tip();
        TITLE_load();
        TITLE_load_hero();
        TITLE_place_hero();
        st_event_state = TITLE_MENU;
        return TITLE_STAYS;
    case TITLE_MENU: {
        TITLE_move_hero(false);
        int r = TITLE_menu_select(pressed);
        if (r != TITLE_STAYS) {
            chosen_entry = r;
            // The tune stops as soon as anything is chosen, when music is available.
            if (music_available) pxtone_Tune_Stop();
            // a game mode blows the hero up first; the settings and quit leave at once
            st_event_state = r <= TITLE_TRIAL ? TITLE_BLOW_UP : TITLE_LEAVE;
        }
        return TITLE_STAYS;
    }
    case TITLE_BLOW_UP:
        TITLE_move_hero(true);
        // BLOW_UP lasts one frame. The release sets off the explosion, and wait_frames(0) comes
        // before the 40-frame wait of TITLE_CRY.
        wait_frames(0);
        st_event_state = TITLE_CRY;
        return TITLE_STAYS;
    case TITLE_CRY:
        TITLE_move_hero(false);
        move_blasts();
        shake_cry_text();
        if (wait_frames(40)) st_event_state = TITLE_SHUTTER;
        return TITLE_STAYS;
    case TITLE_SHUTTER:
        TITLE_move_hero(false);
        move_blasts();
        shake_cry_text();
        // The skins start sliding while the shutter falls. Their result is ignored until
        // TITLE_SKINS.
        TITLE_slide_skins();
        if (TITLE_drop_shutter()) st_event_state = TITLE_SKINS;
        return TITLE_STAYS;
    case TITLE_SKINS:
        if (TITLE_slide_skins()) st_event_state = TITLE_LEAVE;
        return TITLE_STAYS;
    case TITLE_LEAVE:
        TITLE_leave();
        // every run from the title starts afresh, also after a game over that went back here
        if (chosen_entry == TITLE_NEW_GAME || chosen_entry == TITLE_CONTINUE || chosen_entry == TITLE_TRIAL) score = 0;
        // For the three game-mode entries, the returned number is also the game mode.
        return chosen_entry;
    default:
        fatal_error("st_event_state error", "ERROR TITLE_progress()");
    }
}

void TITLE_draw()
{
    // Later draws cover earlier ones: the shutter and skins go over the hero and blasts, and the
    // entry outlines go on top.
    TITLE_draw_hero();
    TITLE_draw_arrows();
    draw_blasts();
    draw_cry_text();
    draw_shutter();
    draw_main_skin();
    draw_title_skin();
    draw_play_skin();
    for (const Actor& e : title_entries)
        if (e.state == ACTOR_ACTIVE) draw_actor_rect(e, COLOR_LIGHT);
}
