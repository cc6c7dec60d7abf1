// events.cpp -- the scripted ends of a stage: each a small step machine run once per frame by the play scene.
#include "play/events.h"

#include "frame/game.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "play/hud.h"
#include "play/player.h"
#include "play/playing.h"
#include "tune/pxtone.h"

static int st_player_dead, st_weapon_dead, st_weapon_expired, st_block_clear, st_boss_clear, st_explosion;
static int st_farewell, st_stock, st_praise;
static const int steps_listed[] = {
    register_step_variable("event_player_dead", &st_player_dead, steps_up_to(3)),
    register_step_variable("event_weapon_dead", &st_weapon_dead, steps_up_to(2)),
    register_step_variable("event_weapon_expired", &st_weapon_expired, steps_up_to(4)),
    register_step_variable("event_block_clear", &st_block_clear, steps_up_to(2)),
    register_step_variable("event_boss_clear", &st_boss_clear, steps_up_to(2)),
    register_step_variable("event_explosion", &st_explosion, steps_up_to(4)),
    register_step_variable("move_farewell_box", &st_farewell, steps_up_to(4)),
    register_step_variable("move_stock_box", &st_stock, steps_up_to(2)),
    register_step_variable("move_praise", &st_praise, steps_up_to(5)),
};
static int stock_counter;

enum { PRAISE_REST_X = 104 * 256 }; // where the praise stops sliding in

[[noreturn]] static void bad_step(const char* caption) { fatal_error("st_event_state error", caption); }

static void fade_tune()
{
    if (music_available) pxtone_Tune_Fadeout(1500);
}

bool drop_shutter()
{
    fall_step(shutter);
    if (shutter.y <= 0) return false;
    shutter.y = 0;
    if (music_available) pxtone_Tune_Stop();
    play_se(se_shutter);
    return true;
}

bool rearm_weapon()
{
    if (p_weapon.hp <= 0) return false;
    p_weapon.x = player.x;
    p_weapon.y = player.y - 4096;
    p_weapon.vx = p_weapon.vy = p_weapon.ax = p_weapon.ay = 0;
    tether_length = 0;
    tether_blink = 0;
    tether_state = TETHER_ATTACHED;
    return true;
}

bool move_farewell_box()
{
    switch (st_farewell) {
    case 0:
        farewell_box.state = ACTOR_ACTIVE;
        st_farewell = 1;
        return false;
    case 1:
        farewell_box.h += 4;
        if (farewell_box.h > 20) {
            farewell_box.h = 20;
            st_farewell = 2;
        }
        return false;
    case 2:
        farewell_box.w += 8;
        if (farewell_box.w > 132) {
            farewell_box.w = 132;
            st_farewell = 3;
        }
        return false;
    case 3:
        farewell_box.state = BOX_WITH_TEXT;
        farewell_level = 0;
        st_farewell = 4;
        return false;
    case 4:
        farewell_level += 2;
        if (farewell_level < 160) return false;
        farewell_level = 160;
        reset_farewell_box();
        st_farewell = 0;
        return true;
    default:
        bad_step("ERROR");
    }
}

bool move_stock_box()
{
    switch (st_stock) {
    case 0:
        stock_box.state = BOX_WITH_TEXT;
        rearm_weapon();
        st_stock = 1;
        return false;
    case 1:
        if (++stock_counter > 60) {
            stock_box.state = ACTOR_ACTIVE;
            stock_counter = 0;
            st_stock = 2;
        }
        return false;
    case 2:
        stock_box.w -= 8;
        if (stock_box.w >= 0) return false;
        stock_box.w = 0;
        st_stock = 0;
        return true;
    default:
        bad_step("ERROR");
    }
}

bool move_praise()
{
    switch (st_praise) {
    case 0:
        praise_band.state = ACTOR_ACTIVE;
        praise_text.state = ACTOR_ACTIVE;
        st_praise = 1;
        return false;
    case 1:
        praise_band.h += 4;
        if (praise_band.h > 20) {
            praise_band.h = 20;
            st_praise = 2;
        }
        return false;
    case 2:
        praise_band.w += 8;
        if (praise_band.w > 240) {
            praise_band.w = 240;
            st_praise = 3;
        }
        return false;
    case 3:
        praise_text.vx = 16 * 256;
        praise_text.x += praise_text.vx;
        if (praise_text.x > PRAISE_REST_X) {
            praise_text.x = PRAISE_REST_X;
            st_praise = 4;
        }
        return false;
    case 4:
        praise_text.vx = 256;
        praise_text.x += praise_text.vx;
        if (praise_text.x > 136 * 256) {
            praise_text.x = 136 * 256;
            st_praise = 5;
        }
        return false;
    case 5:
        praise_text.vx = 16 * 256;
        praise_text.x += praise_text.vx;
        praise_band.h += 16;
        if (praise_band.h <= 240) return false;
        praise_band.h = 240;
        st_praise = 0;
        return true;
    default:
        bad_step("ERROR");
    }
}

// The end of a lost stage, at steps drop_step and drop_step + 1 of step: the shutter drops,
// and a short wait after it lands the game is over.
static int drop_shutter_then_game_over(int& step, int drop_step)
{
    if (step == drop_step) {
        if (drop_shutter()) {
            wait_frames(0);
            step = drop_step + 1;
        }
        return EVENT_RUNS;
    }
    if (!wait_frames(20)) return EVENT_RUNS;
    step = 0;
    return PLAY_GAME_OVER;
}

int event_player_dead()
{
    switch (st_player_dead) {
    case 0:
        shake_cry_text();
        wait_frames(0);
        st_player_dead = 1;
        return EVENT_RUNS;
    case 1:
        shake_cry_text();
        if (wait_frames(40)) st_player_dead = 2;
        return EVENT_RUNS;
    case 2:
        shake_cry_text();
        return drop_shutter_then_game_over(st_player_dead, 2);
    case 3:
        return drop_shutter_then_game_over(st_player_dead, 2);
    default:
        bad_step("ERROR event_player_dead()");
    }
}

int event_weapon_dead()
{
    switch (st_weapon_dead) {
    case 0:
        st_farewell = 0;
        reset_farewell_box();
        st_weapon_dead = 1;
        return EVENT_RUNS;
    case 1:
        if (move_farewell_box()) {
            reset_farewell_box();
            st_stock = 0;
            stock_counter = 0;
            reset_stock_box();
            rearm_weapon();
            st_weapon_dead = 2;
        }
        return EVENT_RUNS;
    case 2:
        if (!move_stock_box()) return EVENT_RUNS;
        reset_stock_box();
        st_weapon_dead = 0;
        return EVENT_DONE;
    default:
        bad_step("ERROR event_weapon_dead()");
    }
}

void restart_weapon_dead()
{
    st_weapon_dead = 0;
    st_farewell = 0;
    st_stock = 0;
    stock_counter = 0;
    reset_farewell_box();
    reset_stock_box();
}

int event_weapon_expired()
{
    switch (st_weapon_expired) {
    case 0:
        st_farewell = 0;
        reset_farewell_box();
        st_weapon_expired = 1;
        return EVENT_RUNS;
    case 1:
        if (move_farewell_box()) st_weapon_expired = 2;
        return EVENT_RUNS;
    case 2:
        if (wait_frames(40)) st_weapon_expired = 3;
        return EVENT_RUNS;
    case 3:
    case 4:
        return drop_shutter_then_game_over(st_weapon_expired, 3);
    default:
        bad_step("ERROR event_weapon_expired()");
    }
}

int event_block_clear()
{
    switch (st_block_clear) {
    case 0:
        update_play_field(true);
        fade_tune();
        st_praise = 0;
        st_block_clear = 1;
        return EVENT_RUNS;
    case 1:
        update_play_field(true);
        if (move_praise()) {
            shutter.y = PF_SCREEN_H * 256;
            st_block_clear = 2;
        }
        return EVENT_RUNS;
    case 2:
        shutter.y -= 512;
        shutter.vy = -512;
        if (shutter.y >= 0) return EVENT_RUNS;
        shutter.y = 0;
        st_block_clear = 0;
        return PLAY_NEXT_STAGE;
    default:
        bad_step("ERROR event_block_clear()");
    }
}

int event_boss_clear()
{
    switch (st_boss_clear) {
    case 0:
        if (music_available) {
            pxtone_Tune_Stop();
            load_tune("music/boss_clear.pttune"); // releases the stage tune first
            start_tune();
        }
        wait_frames(0);
        st_boss_clear = 1;
        return EVENT_RUNS;
    case 1:
        if (wait_frames(320)) st_boss_clear = 2;
        return EVENT_RUNS;
    case 2:
        if (event_explosion() != EVENT_DONE) return EVENT_RUNS;
        st_boss_clear = 0;
        return PLAY_ENDING;
    default:
        bad_step("ERROR event_boss_clear()");
    }
}

int event_explosion()
{
    switch (st_explosion) {
    case 0:
        flash_bar_h.state = ACTOR_ACTIVE;
        flash_bar_v.state = ACTOR_ACTIVE;
        play_se(se_enemy_dead);
        st_explosion = 1;
        return EVENT_RUNS;
    case 1:
        flash_bar_h.h += 16;
        flash_bar_v.w += 16;
        if (flash_bar_v.w > 320) {
            fade_tune();
            wait_frames(0);
            st_explosion = 2;
        }
        return EVENT_RUNS;
    case 2:
        if (wait_frames(160)) st_explosion = 3;
        return EVENT_RUNS;
    case 3:
        if (--flash_bar_v.anim < 0) {
            flash_bar_v.anim = 0;
            wait_frames(0);
            st_explosion = 4;
        }
        return EVENT_RUNS;
    case 4:
        if (!wait_frames(80)) return EVENT_RUNS;
        st_explosion = 0;
        return EVENT_DONE;
    default:
        bad_step("ERROR event_explosion()");
    }
}

void reset_events_module()
{
    st_player_dead = st_weapon_dead = st_weapon_expired = st_block_clear = st_boss_clear = st_explosion = 0;
    st_farewell = st_stock = st_praise = 0;
    stock_counter = 0;
    farewell_level = 0;
}
