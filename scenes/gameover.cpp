// gameover.cpp -- game over: the high score is written, then continue or back to the title by a new press.
#include "scenes/gameover.h"

#include "frame/asset_list.h"
#include "frame/colors_fonts.h"
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/sound_effects.h"
#include "frame/steps.h"
#include "frame/layout.h"
#include "frame/actor.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "frame/field_frame.h"
#include "frame/press_edge.h"
#include "records/hiscore.h"
#include "scenes/tips.h"

int32_t prev_left_down;
Actor continue_frame;
Actor title_frame;

static Actor gameover_skin, leave_timer;
static int img_gameover;
static int snd_decide;
static int st_event_state;
enum { GAME_OVER_START = 0, GAME_OVER_CHOICE = 1, GAME_OVER_TO_CONTINUE = 2, GAME_OVER_TO_TITLE = 10 };

static const Asset GAME_OVER_LINES[] = {
    included(MAIN_SKIN_ASSETS),
    picture("image/skin_gameover.bmp", img_gameover),
    included(PLAY_SKIN_ASSETS),
    included(SHUTTER_ASSETS),
    sound("sound/decide.wav", snd_decide),
};
static const AssetList GAME_OVER_ASSETS = asset_list(GAME_OVER_LINES);
static int title_wait;     // frames spent leaving for the title

// Game overs in a row at one stage in this session, kept only here: from the third on, the screen
// says where the aids are chosen. A game over at another stage starts the count again, and one
// played with an aid on clears it (the player has found them).
static int lost_stage, losses_in_a_row;
enum { LOSSES_BEFORE_OFFER = 3, NO_STAGE = -1 };
static const char ASSIST_OFFER[] = "CONFIGでゲーム速度や体力を選べます"; // the settings' own words
enum { OFFER_Y = 140 }; // under the banner, in the look of the stage intro's tips

void reset_gameover_module()
{
    prev_left_down = 1;
    continue_frame = title_frame = Actor{};
    gameover_skin = leave_timer = Actor{};
    reset_assets(GAME_OVER_ASSETS);
    st_event_state = GAME_OVER_START;
    title_wait = 0;
    lost_stage = NO_STAGE;
    losses_in_a_row = 0;
}

static void count_the_loss()
{
    if (assist_on()) {
        lost_stage = NO_STAGE;
        losses_in_a_row = 0;
        return;
    }
    losses_in_a_row = stage_no == lost_stage ? losses_in_a_row + 1 : 1;
    lost_stage = stage_no;
}

bool GMOVR_offers_assist() { return losses_in_a_row >= LOSSES_BEFORE_OFFER; }
static const StepVariable STEP_LINES[] = {
    {"GMOVR_progress", &st_event_state, steps_up_to(GAME_OVER_TO_CONTINUE) | 1u << GAME_OVER_TO_TITLE, SCENE_GAME_OVER},
};
const StepList GAME_OVER_STEPS = step_list(STEP_LINES);

// A choice: hidden until the pointer is over its hit box; its outline is drawn round that.
static Actor choice_at(ScreenPoint centre)
{
    Actor a = scene_object(ACTOR_FINISHED, centre.x, centre.y, GAME_OVER_CHOICE_W, GAME_OVER_CHOICE_H, 1);
    a.hit_w = GAME_OVER_CHOICE_HIT_W;
    a.hit_h = GAME_OVER_CHOICE_HIT_H;
    return a;
}

static void GMOVR_reset()
{
    place_shutter(SHUTTER_CLOSED_Y);
    place_play_skin(0); // the play frame stays as it was in play
    gameover_skin = scene_object(ACTOR_ACTIVE, 0, 0, 0, 0, 1);
    continue_frame = choice_at(GAME_OVER_CONTINUE);
    title_frame = choice_at(GAME_OVER_TITLE);
    leave_timer = scene_object(ACTOR_ACTIVE, 160, 0, 0, 0, 1); // its x times the way out after continue
    pf_show_cursor(true);
}

int GMOVR_progress()
{
    bool left_pressed = press_counts((pf_mouse_buttons() & 1) != 0, prev_left_down, 1);
    take_cursor_point();

    switch (st_event_state) {
    case GAME_OVER_START:
        pf_delete_all_images(); // whatever earlier scenes left loaded
        pf_delete_all_sounds();
        load_assets(GAME_OVER_ASSETS);
        GMOVR_reset();
        write_hiscore();
        count_the_loss();
        st_event_state = GAME_OVER_CHOICE;
        return GMOVR_STAYS;
    case GAME_OVER_CHOICE: {
        bool on_continue = under_cursor(continue_frame);
        bool on_title = under_cursor(title_frame);
        continue_frame.state = on_continue ? ACTOR_ACTIVE : ACTOR_FINISHED;
        title_frame.state = on_title ? ACTOR_ACTIVE : ACTOR_FINISHED;
        if (left_pressed) {
            if (on_continue) {
                st_event_state = GAME_OVER_TO_CONTINUE;
                gameover_skin.state = ACTOR_FINISHED;
                score = 0;
                game_mode = trial_mode ? MODE_TRIAL : MODE_CONTINUE;
                play_se(snd_decide);
            } else if (on_title) {
                st_event_state = GAME_OVER_TO_TITLE;
                play_se(snd_decide);
            }
        }
        return GMOVR_STAYS;
    }
    case GAME_OVER_TO_CONTINUE:
        leave_timer.x -= 1024;
        if (leave_timer.x >= 0) return GMOVR_STAYS;
        leave_timer.x = 0;
        st_event_state = GAME_OVER_START;
        prev_left_down = 1;
        release_assets(GAME_OVER_ASSETS);
        return GMOVR_CONTINUE;
    case GAME_OVER_TO_TITLE:
        if (++title_wait <= 20) return GMOVR_STAYS;
        title_wait = 0;
        st_event_state = GAME_OVER_START;
        load_tune("music/title.pttune");
        start_tune();
        release_assets(GAME_OVER_ASSETS);
        return GMOVR_TO_TITLE;
    default:
        fatal_error("st_event_state error", "ERROR");
    }
}

void GMOVR_draw()
{
    draw_shutter();
    draw_main_skin();
    draw_play_skin();
    if (gameover_skin.state == ACTOR_ACTIVE) draw_actor_nearest(gameover_skin, img_gameover);
    if (gameover_skin.state == ACTOR_ACTIVE && GMOVR_offers_assist()) draw_shutter_line(ASSIST_OFFER, OFFER_Y);
    if (continue_frame.state != ACTOR_FINISHED) draw_actor_rect(continue_frame, COLOR_LIGHT);
    if (title_frame.state != ACTOR_FINISHED) draw_actor_rect(title_frame, COLOR_LIGHT);
}
