// game_table.cpp -- the game put together: its scenes and modules, each with its routines, its reset and its steps, lent to the frame.
#include "scenes/game_table.h"

#include "frame/module_resets.h"
#include "frame/scene_table.h"
#include "frame/play_input.h"
#include "music_player/music.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/events.h"
#include "frame/field_frame.h"
#include "play/hud.h"
#include "play/player.h"
#include "play/playing.h"
#include "records/assist.h"
#include "records/config.h"
#include "records/config_scene.h"
#include "replay/replay.h"
#include "scenes/handed_replay.h"
#include "replay/replay_run.h"
#include "play/blast.h"
#include "scenes/ending.h"
#include "scenes/gameover.h"
#include "scenes/gototitle.h"
#include "scenes/opening.h"
#include "scenes/setstage.h"
#include "scenes/title.h"
#include "scenes/title_hero.h"
#include <cstdlib>

// Every way out of every scene: 0 -> 1 -> 2; 2 to 3 (and back), to 4 or to the end; 4 -> 5;
// 5 to 6, back to 4, or to 7; 6 to 4 or to 2. The ending is never left.
static const Scene SCENES[SCENE_COUNT] = {
    {"OPING", progress(OPING_event), OPING_draw,
     {{SCENE_LEAVES, SCENE_GOTO_TITLE}},
     reset_opening_module, &OPENING_STEPS},
    {"GOTTL", progress(GOTTL_progress), GOTTL_draw,
     {{SCENE_LEAVES, SCENE_TITLE}},
     reset_gototitle_module, &GOTO_TITLE_STEPS},
    {"TITLE", progress(TITLE_progress), TITLE_draw,
     {{TITLE_NEW_GAME, SCENE_SET_STAGE, true}, {TITLE_CONTINUE, SCENE_SET_STAGE, true},
      {TITLE_TRIAL, SCENE_SET_STAGE, true}, {TITLE_CONFIG, SCENE_CONFIG}, {TITLE_QUIT, SCENE_QUIT}},
     reset_title_module, &TITLE_STEPS},
    {"SETCF", progress(SETCF_progress), SETCF_draw,
     {{SCENE_LEAVES, SCENE_TITLE}},
     reset_config_scene_module, &CONFIG_STEPS},
    {"SETSG", progress(SETSG_progress), SETSG_draw,
     {{SETSG_DONE, SCENE_PLAY}},
     reset_setstage_module, &SET_STAGE_STEPS},
    {"PLYNG", progress(replay_play_progress), PLYNG_draw,
     {{PLAY_GAME_OVER, SCENE_GAME_OVER}, {PLAY_NEXT_STAGE, SCENE_SET_STAGE}, {PLAY_ENDING, SCENE_ENDING}},
     reset_playing_module, &PLAY_STEPS},
    {"GMOVR", progress(GMOVR_progress), GMOVR_draw,
     {{GMOVR_CONTINUE, SCENE_SET_STAGE}, {GMOVR_TO_TITLE, SCENE_TITLE}},
     reset_gameover_module, &GAME_OVER_STEPS},
    {"ENDNG", progress(ENDNG_progress), ENDNG_draw,
     {},
     reset_ending_module, &ENDING_STEPS},
};

// A list with no entries, shared by every module below that has no step variables of its own.
static const StepList NO_STEPS = {nullptr, 0};
// The modules that are not scenes, each with its name, its reset and its steps; events has no
// reset here because the play scene's reset covers it.
static const Module MODULES[] = {
    {"events", nullptr, &EVENT_STEPS}, // reset with the play scene
    {"player", reset_player_module, &NO_STEPS},
    {"gauges", reset_gauges_module, &NO_STEPS},
    {"blocks", reset_blocks_module, &NO_STEPS},
    {"boss", reset_boss_module, &NO_STEPS},
    {"hud", reset_hud_module, &NO_STEPS},
    {"field_frame", reset_field_frame_module, &NO_STEPS},
    {"blast", reset_blast_module, &NO_STEPS},
    {"title_hero", reset_title_hero_module, &NO_STEPS},
    {"music", reset_music_module, &NO_STEPS},
    {"play_input", reset_play_input, &NO_STEPS},
    {"replay", reset_replay_module, &NO_STEPS},
    {"assist", reset_assist_module, &NO_STEPS},
};

// The module count comes from the array itself (sizeof MODULES over one entry's size, 13 entries
// now), so an entry added to MODULES is counted with no other change; the five routines after it
// are handed over as they are.
static const GameTable GAME = {
    SCENES, MODULES, int(sizeof MODULES / sizeof MODULES[0]),
    load_config, read_assist, replay_keep_unfinished, replay_write_fault, watch_handed_replay,
};

// Safe to call again and again: every run in one process begins by putting the whole game back to
// its starting values.
void reset_all_modules()
{
    // The table is lent first, so the resets that follow work from this game's scenes and modules.
    lend_game_table(GAME);
    reset_frame_module();
    // Each scene's own reset from SCENES, such as reset_opening_module, putting its step back to 0
    // and clearing its objects.
    reset_scene_modules();
    // Then every entry of MODULES that has a reset, and the registered tools after them.
    reset_registered_modules();
}
