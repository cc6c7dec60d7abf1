// ending.cpp -- the won game's ending: a timed sequence and a staff roll; it stays on the closing picture.
#include "scenes/ending.h"

#include "frame/asset_list.h"
#include "frame/colors_fonts.h"
#include "frame/fatal_error.h"
#include "frame/run_vars.h"
#include "frame/sound_effects.h"
#include "frame/steps.h"
#include "frame/actor.h"
#include "music_player/music.h"
#include "platform/platform.h"
#include "frame/field_frame.h"
#include "play/player.h"
#include "records/hiscore.h"
#include "play/blast.h"
#include "tune/pxtone.h"

Actor history_text;
Actor staff_roll;
Actor peace;
static Actor planet, hero, hero_weapon;
static int img_planet, img_hero, img_weapon, img_peace;
static int label_cells[LABELS];
static int snd_change, snd_end;

static const Asset ENDING_LINES[] = {
    included(MAIN_SKIN_ASSETS),
    picture("image/planet.bmp", img_planet),
    picture("image/peace.bmp", img_peace),
    sheet("image/player.bmp"),
    cell_at(img_hero, 0, 0, 16, 16),
    sheet("image/p_weapon.bmp"),
    cell_at(img_weapon, 0, 0, 8, 8),
    sheet("image/arrow.bmp"),
    cell_column(label_cells, 48, 16),
    sound("sound/ending_change.wav", snd_change),
    sound("sound/end.wav", snd_end),
    included(BLAST_ASSETS),
};
static const AssetList ENDING_ASSETS = asset_list(ENDING_LINES);
// The ending's step. STEP_LINES exposes it under "ENDNG_progress" for the values ENDING_START
// through ENDING_PEACE.
static int st_event_state;
enum {
    ENDING_START = 0, ENDING_LINE_IN = 1, ENDING_LINE_OUT = 2, ENDING_DARK = 3, ENDING_PLANET = 4, ENDING_HERO = 5,
    ENDING_ROLL = 6, ENDING_AFTER_ROLL = 7, ENDING_PEACE = 8
};
static int frame_count;

static const char* const HISTORY_LINE = "その時、歴史が動いた…";

// the staff roll: line offset from the roll's top, font, text
struct CreditLine { int dy; int* font; const char* text; };
static const CreditLine CREDITS[] = {
    {0, &FONT_16_BOLD, "ポロンチカ"},
    {32, &FONT_12, "グラフィック　ドット描き班"},
    {48, &FONT_12, "BGM, 効果音 　音作り班"},
    {64, &FONT_12, "効果音素材　　自作シンセ 様"},
    {80, &FONT_12, "　　　　　自作音色集 様"},
    {112, &FONT_16, "製作　ポロンチカ組"},
};

void reset_ending_module()
{
    history_text = staff_roll = peace = Actor{};
    planet = hero = hero_weapon = Actor{};
    reset_assets(ENDING_ASSETS);
    st_event_state = ENDING_START;
    frame_count = 0;
}
static const StepVariable STEP_LINES[] = {
    {"ENDNG_progress", &st_event_state, steps_up_to(ENDING_PEACE), SCENE_ENDING},
};
const StepList ENDING_STEPS = step_list(STEP_LINES);

static void ENDNG_reset()
{
    // Every actor starts ACTOR_FINISHED, so nothing is drawn until a step makes it active.
    history_text = scene_object(ACTOR_FINISHED, 112, 120, 176, 16, 1);
    planet = scene_object(ACTOR_FINISHED, 32, 0, 0, 0, 1);
    hero = scene_object(ACTOR_FINISHED, 112, 104, 16, 16, 1);
    hero_weapon = scene_object(ACTOR_FINISHED, 112, 120, 8, 8, 1);
    staff_roll = scene_object(ACTOR_FINISHED, 32, 240, 0, 0, 1);
    peace = scene_object(ACTOR_FINISHED, 112, 120, 160, 32, 1);
}

void ENDNG_progress()
{
    // Blasts move in every state, so the burst keeps drifting whatever step comes next.
    move_blasts();
    switch (st_event_state) {
    case ENDING_START:
        // Every image and sound is freed first, so ENDING_ASSETS must include all that is drawn
        // here, the main skin and the blasts among them.
        pf_delete_all_images();
        pf_delete_all_sounds();
        load_assets(ENDING_ASSETS);
        ENDNG_reset();
        clear_blasts();
        write_hiscore(); // a won game counts for the high score too
        history_text.state = ACTOR_ACTIVE;
        st_event_state = ENDING_LINE_IN;
        break;
    case ENDING_LINE_IN: // the line fades in
        // The line fades in over 160 frames, and shade(anim) turns the count into its colour.
        if (++history_text.anim > 159) {
            history_text.anim = 159;
            st_event_state = ENDING_LINE_OUT;
        }
        break;
    case ENDING_LINE_OUT: // and out
        if (--history_text.anim < 0) {
            history_text.anim = 0;
            history_text.state = ACTOR_FINISHED;
            st_event_state = ENDING_DARK;
        }
        break;
    case ENDING_DARK:
        // frame_count goes above 80 on the 81st dark frame. It is reset at each step so the next
        // wait starts from 0.
        if (++frame_count > 80) {
            planet.state = ACTOR_ACTIVE;
            frame_count = 0;
            st_event_state = ENDING_PLANET;
        }
        break;
    case ENDING_PLANET:
        if (++frame_count > 240) {
            play_se(snd_change);
            // The burst is centred at the hero's x, halfway between the hero and the weapon.
            create_blast_burst(hero.x, (hero_weapon.y + hero.y) / 2);
            hero.state = ACTOR_ACTIVE;
            frame_count = 0;
            st_event_state = ENDING_HERO;
        }
        break;
    case ENDING_HERO:
        if (++frame_count > 320) {
            hero.state = ACTOR_FINISHED;
            planet.state = ACTOR_FINISHED;
            staff_roll.state = ACTOR_ACTIVE;
            // The ending tune is loaded only once the roll begins, so the earlier steps have no
            // tune of their own.
            load_tune("music/ending.pttune");
            start_tune();
            frame_count = 0;
            st_event_state = ENDING_ROLL;
        }
        break;
    case ENDING_ROLL: // the roll climbs a quarter pixel per frame
        staff_roll.y -= 64;
        // The roll ends once its top is 160 pixels above the screen. By then the last credit, 112
        // pixels below the top, has gone too.
        if (staff_roll.y < -160 * SUBPIXELS_PER_PIXEL) {
            staff_roll.state = ACTOR_FINISHED;
            // The tune is faded out only when music is available.
            if (music_available) pxtone_Tune_Fadeout(3000);
            st_event_state = ENDING_AFTER_ROLL;
        }
        break;
    case ENDING_AFTER_ROLL:
        if (++frame_count > 240) {
            pf_show_cursor(true);
            play_se(snd_end);
            peace.state = ACTOR_ACTIVE;
            frame_count = 0;
            st_event_state = ENDING_PEACE;
        }
        break;
    // The ending stays on this step and never leaves by itself.
    case ENDING_PEACE:
        break;
    default:
        // Any other step value stops the program.
        fatal_error("st_event_state error", "ERROR");
    }
}

static void draw_staff_roll()
{
    // Actor positions are in subpixels, while text takes pixels.
    int sx = staff_roll.x / SUBPIXELS_PER_PIXEL, sy = staff_roll.y / SUBPIXELS_PER_PIXEL;
    for (const CreditLine& line : CREDITS) pf_draw_text(sx, sy + line.dy, line.text, COLOR_LIGHT, *line.font);
}

void ENDNG_draw()
{
    if (history_text.state == ACTOR_ACTIVE)
        pf_draw_text(history_text.x / SUBPIXELS_PER_PIXEL - history_text.w / 2,
                     history_text.y / SUBPIXELS_PER_PIXEL - history_text.h / 2,
                     HISTORY_LINE, shade(history_text.anim), FONT_16_BOLD);
    if (planet.state == ACTOR_ACTIVE) draw_actor(planet, img_planet);
    if (hero.state == ACTOR_ACTIVE) {
        // Clears a strip under the hero and weapon so they stand out over the planet.
        pf_draw_box(64, 96, 200, 128, COLOR_BG, true);
        draw_actor(hero, img_hero);
        draw_actor(hero_weapon, img_weapon);
        // Label cell 0 is drawn beside the hero and cell 1 beside the weapon, each 20 pixels to
        // its right.
        pf_draw_image(hero.x / SUBPIXELS_PER_PIXEL + 20, hero.y / SUBPIXELS_PER_PIXEL - 8, label_cells[0], true);
        pf_draw_image(hero_weapon.x / SUBPIXELS_PER_PIXEL + 20, hero_weapon.y / SUBPIXELS_PER_PIXEL - 8, label_cells[1], true);
    }
    draw_blasts();
    if (staff_roll.state == ACTOR_ACTIVE) draw_staff_roll();
    if (peace.state == ACTOR_ACTIVE) draw_actor(peace, img_peace);
    // The skin is drawn last, over everything else.
    draw_main_skin();
}
