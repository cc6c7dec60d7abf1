// events.cpp -- the scripted ends of a stage: each a small step machine run once per frame by the play scene.
#include "play/events.h"

#include "frame/fatal_error.h"
#include "frame/sound_effects.h"
#include "frame/steps.h"
#include "frame/wait_counter.h"
#include "frame/layout.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "play/hud.h"
#include "play/player.h"
#include "play/playing.h"
#include "tune/pxtone.h"

// the steps of each sequence, in the order it runs them
enum {
    // Step numbers for each sequence. The matching st_ variable holds the step to run in the next
    // frame, and each sequence sets it back to its START step before it reports its last result,
    // so the next call begins the sequence again.
    PLAYER_DEAD_START = 0, PLAYER_DEAD_CRY = 1, PLAYER_DEAD_DROP = 2, PLAYER_DEAD_LAST_WAIT = 3
};
enum { WEAPON_DEAD_START = 0, WEAPON_DEAD_FAREWELL = 1, WEAPON_DEAD_STOCK = 2 };
enum {
    WEAPON_EXPIRED_START = 0, WEAPON_EXPIRED_FAREWELL = 1, WEAPON_EXPIRED_WAIT = 2, WEAPON_EXPIRED_DROP = 3,
    WEAPON_EXPIRED_LAST_WAIT = 4
};
enum { BLOCK_CLEAR_START = 0, BLOCK_CLEAR_PRAISE = 1, BLOCK_CLEAR_SHUTTER_UP = 2 };
enum { BOSS_CLEAR_START = 0, BOSS_CLEAR_WAIT = 1, BOSS_CLEAR_EXPLOSION = 2 };
enum {
    EXPLOSION_START = 0, EXPLOSION_BARS_GROW = 1, EXPLOSION_HOLD = 2, EXPLOSION_FADE = 3, EXPLOSION_LAST_WAIT = 4
};
enum { FAREWELL_START = 0, FAREWELL_OPEN_H = 1, FAREWELL_OPEN_W = 2, FAREWELL_TEXT = 3, FAREWELL_TEXT_FADE = 4 };
enum { STOCK_START = 0, STOCK_SHOW = 1, STOCK_CLOSE = 2 };
enum {
    PRAISE_START = 0, PRAISE_OPEN_H = 1, PRAISE_OPEN_W = 2, PRAISE_SLIDE_IN = 3, PRAISE_CREEP = 4, PRAISE_LEAVE = 5
};

// Sub-sequences keep their own steps. st_farewell, st_stock and st_praise are driven by the
// sequences that call them, which set them to START before the first call.
static int st_player_dead, st_weapon_dead, st_weapon_expired, st_block_clear, st_boss_clear, st_explosion;
static int st_farewell, st_stock, st_praise;
// Names each step variable and the highest step it may hold. The steps_up_to bound matches the
// last enum value of that sequence.
static const StepVariable STEP_LINES[] = {
    {"event_player_dead", &st_player_dead, steps_up_to(PLAYER_DEAD_LAST_WAIT)},
    {"event_weapon_dead", &st_weapon_dead, steps_up_to(WEAPON_DEAD_STOCK)},
    {"event_weapon_expired", &st_weapon_expired, steps_up_to(WEAPON_EXPIRED_LAST_WAIT)},
    {"event_block_clear", &st_block_clear, steps_up_to(BLOCK_CLEAR_SHUTTER_UP)},
    {"event_boss_clear", &st_boss_clear, steps_up_to(BOSS_CLEAR_EXPLOSION)},
    {"event_explosion", &st_explosion, steps_up_to(EXPLOSION_LAST_WAIT)},
    {"move_farewell_box", &st_farewell, steps_up_to(FAREWELL_TEXT_FADE)},
    {"move_stock_box", &st_stock, steps_up_to(STOCK_CLOSE)},
    {"move_praise", &st_praise, steps_up_to(PRAISE_LEAVE)},
};
const StepList EVENT_STEPS = step_list(STEP_LINES);
// Frames the stock box has shown its text, counted by STOCK_SHOW.
static int stock_counter;

enum { PRAISE_REST_X = 104 * SUBPIXELS_PER_PIXEL }; // where the praise stops sliding in

// Every switch below sends an unknown step here. It never returns, so no switch needs a result
// after its default.
[[noreturn]] static void bad_step(const char* caption) { fatal_error("st_event_state error", caption); }

static void fade_tune()
{
    if (music_available) pxtone_Tune_Fadeout(1500);
}

// Returns false in every frame until shutter_lands reports the landing. In that frame it stops the
// tune, when there is one, and plays the shutter sound.
bool drop_shutter()
{
    if (!shutter_lands()) return false;
    if (music_available) pxtone_Tune_Stop();
    play_se(se_shutter);
    return true;
}

// A weapon with no hit points is left as it is, and the call returns false. Otherwise the weapon
// is put 4096 subpixels above the player, motionless, and the tether is attached again with no
// length and no blink.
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

// One step a frame. The box opens 4 a frame in height to MESSAGE_H, then 8 a frame in width to
// MESSAGE_BOX_W. The text level then rises 2 a frame from 0 to 160, which takes 80 frames. Only
// then is the box reset and true returned.
bool move_farewell_box()
{
    switch (st_farewell) {
    case FAREWELL_START:
        farewell_box.state = ACTOR_ACTIVE;
        st_farewell = FAREWELL_OPEN_H;
        return false;
    case FAREWELL_OPEN_H:
        farewell_box.h += 4;
        if (farewell_box.h > MESSAGE_H) {
            farewell_box.h = MESSAGE_H;
            st_farewell = FAREWELL_OPEN_W;
        }
        return false;
    case FAREWELL_OPEN_W:
        farewell_box.w += 8;
        if (farewell_box.w > MESSAGE_BOX_W) {
            farewell_box.w = MESSAGE_BOX_W;
            st_farewell = FAREWELL_TEXT;
        }
        return false;
    case FAREWELL_TEXT:
        farewell_box.state = BOX_WITH_TEXT;
        farewell_level = 0;
        st_farewell = FAREWELL_TEXT_FADE;
        return false;
    case FAREWELL_TEXT_FADE:
        farewell_level += 2;
        // Reaching 160 ends the fade in the same frame, so the level never stays above 160.
        if (farewell_level < 160) return false;
        farewell_level = 160;
        reset_farewell_box();
        st_farewell = FAREWELL_START;
        return true;
    default:
        bad_step("ERROR");
    }
}

// Shows the text box and rearms the weapon. The box then stays for 61 frames, because the count
// must pass 60. Then it narrows 8 a frame and returns true in the frame its width first drops
// below 0, clamped back to 0.
bool move_stock_box()
{
    switch (st_stock) {
    case STOCK_START:
        stock_box.state = BOX_WITH_TEXT;
        rearm_weapon();
        st_stock = STOCK_SHOW;
        return false;
    case STOCK_SHOW:
        if (++stock_counter > 60) {
            stock_box.state = ACTOR_ACTIVE;
            stock_counter = 0;
            st_stock = STOCK_CLOSE;
        }
        return false;
    case STOCK_CLOSE:
        stock_box.w -= 8;
        if (stock_box.w >= 0) return false;
        stock_box.w = 0;
        st_stock = STOCK_START;
        return true;
    default:
        bad_step("ERROR");
    }
}

// The band opens in height, then in width. The text slides in at 16 px a frame up to
// PRAISE_REST_X, then creeps at 1 px a frame to 136 px, which takes 32 frames. Last, it leaves at
// 16 px a frame while the band grows 16 a frame until it is taller than the screen.
bool move_praise()
{
    switch (st_praise) {
    case PRAISE_START:
        praise_band.state = ACTOR_ACTIVE;
        praise_text.state = ACTOR_ACTIVE;
        st_praise = PRAISE_OPEN_H;
        return false;
    case PRAISE_OPEN_H:
        praise_band.h += 4;
        if (praise_band.h > MESSAGE_H) {
            praise_band.h = MESSAGE_H;
            st_praise = PRAISE_OPEN_W;
        }
        return false;
    case PRAISE_OPEN_W:
        praise_band.w += 8;
        if (praise_band.w > PRAISE_BAND_W) {
            praise_band.w = PRAISE_BAND_W;
            st_praise = PRAISE_SLIDE_IN;
        }
        return false;
    case PRAISE_SLIDE_IN:
        praise_text.vx = 16 * SUBPIXELS_PER_PIXEL;
        praise_text.x += praise_text.vx;
        if (praise_text.x > PRAISE_REST_X) {
            praise_text.x = PRAISE_REST_X;
            st_praise = PRAISE_CREEP;
        }
        return false;
    case PRAISE_CREEP:
        praise_text.vx = SUBPIXELS_PER_PIXEL;
        praise_text.x += praise_text.vx;
        if (praise_text.x > 136 * SUBPIXELS_PER_PIXEL) {
            praise_text.x = 136 * SUBPIXELS_PER_PIXEL;
            st_praise = PRAISE_LEAVE;
        }
        return false;
    case PRAISE_LEAVE:
        praise_text.vx = 16 * SUBPIXELS_PER_PIXEL;
        praise_text.x += praise_text.vx;
        praise_band.h += 16;
        if (praise_band.h <= PF_SCREEN_H) return false; // the band closes over the whole screen's height
        praise_band.h = PF_SCREEN_H;
        st_praise = PRAISE_START;
        return true;
    default:
        bad_step("ERROR");
    }
}

// The end of a lost stage: the shutter drops, and a short wait after it lands the game is over.
enum { GAME_OVER_WAIT = 20 }; // frames from the shutter landing to the game over scene

// true in the frame the shutter lands, when the wait after it starts
static bool shutter_landed()
{
    // Every sequence calls wait_frames(0) in the frame before a timed step. The count that the
    // next wait_frames(n) tests therefore starts there.
    if (!drop_shutter()) return false;
    wait_frames(0);
    return true;
}

// The cry text shakes for the first three steps. With 40 frames of crying, the shutter's fall and
// 20 frames after it lands, the sequence then returns PLAY_GAME_OVER once.
int event_player_dead()
{
    switch (st_player_dead) {
    case PLAYER_DEAD_START:
        shake_cry_text();
        wait_frames(0);
        st_player_dead = PLAYER_DEAD_CRY;
        return EVENT_RUNS;
    case PLAYER_DEAD_CRY:
        shake_cry_text();
        if (wait_frames(40)) st_player_dead = PLAYER_DEAD_DROP;
        return EVENT_RUNS;
    case PLAYER_DEAD_DROP:
        shake_cry_text();
        if (shutter_landed()) st_player_dead = PLAYER_DEAD_LAST_WAIT;
        return EVENT_RUNS;
    case PLAYER_DEAD_LAST_WAIT:
        if (!wait_frames(GAME_OVER_WAIT)) return EVENT_RUNS;
        st_player_dead = PLAYER_DEAD_START;
        return PLAY_GAME_OVER;
    default:
        bad_step("ERROR event_player_dead()");
    }
}

// The farewell box plays, then the stock box. The sequence returns EVENT_DONE rather than a scene
// change, so play goes on with the weapon rearmed.
int event_weapon_dead()
{
    switch (st_weapon_dead) {
    case WEAPON_DEAD_START:
        st_farewell = FAREWELL_START;
        reset_farewell_box();
        st_weapon_dead = WEAPON_DEAD_FAREWELL;
        return EVENT_RUNS;
    case WEAPON_DEAD_FAREWELL:
        if (move_farewell_box()) {
            reset_farewell_box();
            // Starts the stock sequence from a clean box and counter. rearm_weapon runs here and
            // again in STOCK_START.
            st_stock = STOCK_START;
            stock_counter = 0;
            reset_stock_box();
            rearm_weapon();
            st_weapon_dead = WEAPON_DEAD_STOCK;
        }
        return EVENT_RUNS;
    case WEAPON_DEAD_STOCK:
        if (!move_stock_box()) return EVENT_RUNS;
        reset_stock_box();
        st_weapon_dead = WEAPON_DEAD_START;
        return EVENT_DONE;
    default:
        bad_step("ERROR event_weapon_dead()");
    }
}

// Puts the weapon-death sequence and both of its boxes back at their first step, wherever they
// stood.
void restart_weapon_dead()
{
    st_weapon_dead = WEAPON_DEAD_START;
    st_farewell = FAREWELL_START;
    st_stock = STOCK_START;
    stock_counter = 0;
    reset_farewell_box();
    reset_stock_box();
}

// Farewell box, 40 frames, the shutter's fall, then 20 frames and PLAY_GAME_OVER. Unlike a
// weapon's death, no stock box follows and no rearming.
int event_weapon_expired()
{
    switch (st_weapon_expired) {
    case WEAPON_EXPIRED_START:
        st_farewell = FAREWELL_START;
        reset_farewell_box();
        st_weapon_expired = WEAPON_EXPIRED_FAREWELL;
        return EVENT_RUNS;
    case WEAPON_EXPIRED_FAREWELL:
        if (move_farewell_box()) st_weapon_expired = WEAPON_EXPIRED_WAIT;
        return EVENT_RUNS;
    case WEAPON_EXPIRED_WAIT:
        if (wait_frames(40)) st_weapon_expired = WEAPON_EXPIRED_DROP;
        return EVENT_RUNS;
    case WEAPON_EXPIRED_DROP:
        if (shutter_landed()) st_weapon_expired = WEAPON_EXPIRED_LAST_WAIT;
        return EVENT_RUNS;
    case WEAPON_EXPIRED_LAST_WAIT:
        if (!wait_frames(GAME_OVER_WAIT)) return EVENT_RUNS;
        st_weapon_expired = WEAPON_EXPIRED_START;
        return PLAY_GAME_OVER;
    default:
        bad_step("ERROR event_weapon_expired()");
    }
}

// False only while the shutter rises after the praise. In every other step of the block clear, and
// when none is running, this is true.
bool block_clear_moves_field() { return st_block_clear != BLOCK_CLEAR_SHUTTER_UP; }

int event_block_clear()
{
    switch (st_block_clear) {
    case BLOCK_CLEAR_START:
        fade_tune();
        st_praise = PRAISE_START;
        st_block_clear = BLOCK_CLEAR_PRAISE;
        return EVENT_RUNS;
    case BLOCK_CLEAR_PRAISE:
        if (move_praise()) {
            // The shutter is placed at the screen's bottom edge, in subpixels, before it rises.
            shutter.y = PF_SCREEN_H * SUBPIXELS_PER_PIXEL;
            st_block_clear = BLOCK_CLEAR_SHUTTER_UP;
        }
        return EVENT_RUNS;
    case BLOCK_CLEAR_SHUTTER_UP:
        // The shutter rises 512 subpixels a frame. PLAY_NEXT_STAGE comes in the frame y first goes
        // below 0, with y clamped to 0.
        shutter.y -= 512;
        shutter.vy = -512;
        if (shutter.y >= 0) return EVENT_RUNS;
        shutter.y = 0;
        st_block_clear = BLOCK_CLEAR_START;
        return PLAY_NEXT_STAGE;
    default:
        bad_step("ERROR event_block_clear()");
    }
}

int event_boss_clear()
{
    switch (st_boss_clear) {
    case BOSS_CLEAR_START:
        // With music, the stage tune stops and the boss-clear tune is loaded and started. Without
        // music, only the wait is started.
        if (music_available) {
            pxtone_Tune_Stop();
            load_tune("music/boss_clear.pttune"); // releases the stage tune first
            start_tune();
        }
        wait_frames(0);
        st_boss_clear = BOSS_CLEAR_WAIT;
        return EVENT_RUNS;
    case BOSS_CLEAR_WAIT:
        // The explosion starts only after 320 frames.
        if (wait_frames(320)) st_boss_clear = BOSS_CLEAR_EXPLOSION;
        return EVENT_RUNS;
    case BOSS_CLEAR_EXPLOSION:
        // The explosion sequence is stepped from here until it reports EVENT_DONE. Only then is
        // PLAY_ENDING returned.
        if (event_explosion() != EVENT_DONE) return EVENT_RUNS;
        st_boss_clear = BOSS_CLEAR_START;
        return PLAY_ENDING;
    default:
        bad_step("ERROR event_boss_clear()");
    }
}

int event_explosion()
{
    switch (st_explosion) {
    case EXPLOSION_START:
        flash_bar_h.state = ACTOR_ACTIVE;
        flash_bar_v.state = ACTOR_ACTIVE;
        play_se(se_enemy_dead);
        st_explosion = EXPLOSION_BARS_GROW;
        return EVENT_RUNS;
    case EXPLOSION_BARS_GROW:
        // Both bars grow 16 a frame. From a width of 0, the vertical bar passes 320 after 21
        // frames, at 336. The tune starts fading in that frame.
        flash_bar_h.h += 16;
        flash_bar_v.w += 16;
        if (flash_bar_v.w > 320) {
            fade_tune();
            wait_frames(0);
            st_explosion = EXPLOSION_HOLD;
        }
        return EVENT_RUNS;
    case EXPLOSION_HOLD:
        if (wait_frames(160)) st_explosion = EXPLOSION_FADE;
        return EVENT_RUNS;
    case EXPLOSION_FADE:
        // The vertical bar's anim drops one a frame. The step ends when it goes below 0, clamped
        // to 0, and an 80-frame wait follows before EVENT_DONE.
        if (--flash_bar_v.anim < 0) {
            flash_bar_v.anim = 0;
            wait_frames(0);
            st_explosion = EXPLOSION_LAST_WAIT;
        }
        return EVENT_RUNS;
    case EXPLOSION_LAST_WAIT:
        if (!wait_frames(80)) return EVENT_RUNS;
        st_explosion = EXPLOSION_START;
        return EVENT_DONE;
    default:
        bad_step("ERROR event_explosion()");
    }
}

// Every sequence and sub-sequence goes back to its START step, and the stock counter and farewell
// level go back to 0.
void reset_events_module()
{
    st_player_dead = PLAYER_DEAD_START;
    st_weapon_dead = WEAPON_DEAD_START;
    st_weapon_expired = WEAPON_EXPIRED_START;
    st_block_clear = BLOCK_CLEAR_START;
    st_boss_clear = BOSS_CLEAR_START;
    st_explosion = EXPLOSION_START;
    st_farewell = FAREWELL_START;
    st_stock = STOCK_START;
    st_praise = PRAISE_START;
    stock_counter = 0;
    farewell_level = 0;
}
