// play_field.cpp -- one frame of the whole play field: the hero and his ball, then the wall or the boss, then the combo.
#include "play/play_field.h"
#include "frame/actor.h"
#include "frame/run_vars.h"
#include "play/blocks.h"
#include "play/boss.h"
#include "play/player.h"

int update_play_field(bool stock_flag)
{
    int r = update_player(boss_stage, stock_flag);
    bool done = boss_stage ? update_boss() : update_blocks();
    tick_combo();
    if (done)
        return boss_stage ? FIELD_BOSS_CLEAR : FIELD_BLOCK_CLEAR;
    return r;
}
