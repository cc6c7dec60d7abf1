// config_scene.cpp -- the settings screen: each click steps a setting; apply writes config.dat and re-applies it.
#include "records/config_scene.h"

#include "frame/asset_list.h"
#include "frame/buttons.h"
#include "frame/colors_fonts.h"
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/sound_effects.h"
#include "frame/startup.h"
#include "frame/steps.h"
#include "frame/wait_counter.h"
#include "frame/layout.h"
#include "frame/actor.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "frame/field_frame.h"
#include "records/assist.h"
#include "records/config.h"
#include "tune/pxtone.h"

Actor config_entries[CONFIG_ENTRIES];
static int snd_cursor, snd_decide;
static int st_event_state;
enum { CONFIG_START = 0, CONFIG_MENU = 1, CONFIG_LEAVE = 2 };

static const Asset CONFIG_LINES[] = {
    included(MAIN_SKIN_ASSETS),
    sound("sound/cursor.wav", snd_cursor),
    sound("sound/decide.wav", snd_decide),
};
static const AssetList CONFIG_ASSETS = asset_list(CONFIG_LINES);

struct EntryLabels { int count; const char* text[4]; };
static const EntryLabels LABELS[CONFIG_ENTRIES] = {
    {4, {"320×240", "640×480", "960×720", "フルスクリーン"}},
    {2, {"効果音 OFF", "効果音 ON"}},
    {3, {"BGM OFF", "BGM モノラル", "BGM ステレオ"}},
    {3, {"SPS 11025Hz", "SPS 22050Hz", "SPS 44100Hz"}},
    {2, {"BPS 8bit", "BPS 16bit"}},
    {1, {"決定"}},
    {1, {"キャンセル"}},
    {3, {"ゲーム速度 100%", "ゲーム速度 80%", "ゲーム速度 60%"}}, // the assist: 20, 25 or 33 ms a frame
    {4, {"体力 ×1", "体力 ×2", "体力 ×3", "体力 ∞"}},             // 20, 40 or 60 hit points, or hits that cost nothing
    {2, {"ピルカ 3個", "ピルカ 4個"}},                              // the balls a stage starts with
    {2, {"月 一撃", "月 体力-8"}},                                  // a touch of the Moon ends the game, or costs 8 hit points
    {2, {"ブレーキ 普通", "ブレーキ 弱"}},                          // the held button calms the swing, or half as hard
    {2, {"攻撃 ×1", "攻撃 ×2"}},                                    // what a hit of the ball takes from the boss
};
// The assist's settings, entry by entry from CONFIG_GAME_SPEED on.
static int* const ASSIST_SETTINGS[CONFIG_ENTRIES - CONFIG_GAME_SPEED] = {
    &assist_speed, &assist_more_hp, &assist_spare, &assist_soft_moon, &assist_gentle_damp, &assist_strong_ball,
};

void reset_config_scene_module()
{
    for (Actor& e : config_entries) e = Actor{};
    reset_assets(CONFIG_ASSETS);
    st_event_state = CONFIG_START;
}
static const StepVariable STEP_LINES[] = {
    {"SETCF_progress", &st_event_state, steps_up_to(CONFIG_LEAVE), SCENE_CONFIG},
};
const StepList CONFIG_STEPS = step_list(STEP_LINES);

// A value the file may hold but the menu does not know (only the sound-effect switch
// takes any number) shows as the first label; a click then steps on from there.
static int known_value(int entry)
{
    int v = config_entries[entry].kind;
    return v >= 0 && v < LABELS[entry].count ? v : 0;
}

const char* SETCF_label(int entry) { return LABELS[entry].text[known_value(entry)]; }

static void SETCF_load()
{
    for (int i = 0; i < CONFIG_ENTRIES; i++) {
        Actor& e = config_entries[i];
        ScreenPoint at = config_entry_centre(i, CONFIG_APPLY);
        e = scene_object(ACTOR_FINISHED, at.x, at.y, CONFIG_ENTRY_W, CONFIG_ENTRY_H, 1);
        e.hit_w = CONFIG_ENTRY_HIT_W;
        e.hit_h = CONFIG_ENTRY_HIT_H;
    }
    pf_show_cursor(true);
    load_assets(CONFIG_ASSETS);
}

// What the menu gives each frame: an entry for apply or cancel when one was chosen; a click on a
// setting steps its value.
enum { MENU_NOTHING = 0, MENU_APPLY = 1, MENU_CANCEL = 2 };

static int SETCF_menu_select()
{
    bool pressed = button_pressed(BUTTON_LEFT);
    take_cursor_point();
    for (int i = 0; i < CONFIG_ENTRIES; i++) {
        Actor& e = config_entries[i];
        e.state = ACTOR_FINISHED;
        if (!under_cursor(e)) continue;
        e.state = ACTOR_ACTIVE;
        if (!pressed) continue;
        if (i == CONFIG_APPLY || i == CONFIG_CANCEL) {
            play_se(snd_decide);
            return i == CONFIG_APPLY ? MENU_APPLY : MENU_CANCEL;
        }
        e.kind = (known_value(i) + 1) % LABELS[i].count;
        play_se(snd_cursor);
    }
    return MENU_NOTHING;
}

bool SETCF_progress()
{
    Actor* e = config_entries;
    switch (st_event_state) {
    case CONFIG_START:
        SETCF_load();
        load_config(&e[0].kind, &e[1].kind, &e[2].kind, &e[3].kind, &e[4].kind);
        for (int i = CONFIG_GAME_SPEED; i < CONFIG_ENTRIES; i++) e[i].kind = *ASSIST_SETTINGS[i - CONFIG_GAME_SPEED];
        load_tune("music/title.pttune"); // silent here; it starts again on the way out
        st_event_state = CONFIG_MENU;
        return false;
    case CONFIG_MENU:
        switch (SETCF_menu_select()) {
        case MENU_APPLY: {
            SETCF_save_config(e[0].kind, e[1].kind, e[2].kind, e[3].kind, e[4].kind);
            // assist.dat is written only when an aid changed
            bool aids_changed = false;
            for (int i = CONFIG_GAME_SPEED; i < CONFIG_ENTRIES; i++) {
                aids_changed = aids_changed || e[i].kind != *ASSIST_SETTINGS[i - CONFIG_GAME_SPEED];
                *ASSIST_SETTINGS[i - CONFIG_GAME_SPEED] = e[i].kind;
            }
            if (aids_changed) write_assist();
            reinit_system();
            wait_frames(0);
            st_event_state = CONFIG_LEAVE;
            break;
        }
        case MENU_CANCEL:
            wait_frames(0);
            st_event_state = CONFIG_LEAVE;
            break;
        }
        return false;
    case CONFIG_LEAVE:
        if (!wait_frames(20)) return false;
        if (music_available) pxtone_Tune_Start(0, 0);
        release_assets(CONFIG_ASSETS);
        st_event_state = CONFIG_START;
        return true;
    default:
        fatal_error("st_event_state error", "ERROR");
    }
}

void SETCF_draw()
{
    for (int i = 0; i < CONFIG_ENTRIES; i++) {
        const Actor& e = config_entries[i];
        pf_set_filter_nearest();
        pf_set_blend(PF_BLEND_ALPHA, e.alpha);
        pf_draw_text(e.x / SUBPIXELS_PER_PIXEL - e.w / 2 + 2, e.y / SUBPIXELS_PER_PIXEL - e.h / 2 + 2, SETCF_label(i), COLOR_TEXT,
                     FONT_12);
        if (e.state == ACTOR_ACTIVE) draw_actor_rect(e, COLOR_LIGHT);
    }
    draw_main_skin(); // the skin lies over the texts
}
