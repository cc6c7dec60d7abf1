// play_field.h -- one frame of the whole play field: the hero and his ball, then the wall or the boss, then the combo.
#pragma once

// results of update_play_field, and of update_player (play/player.h), which gives the first four
enum {
    FIELD_GOES_ON = 0, FIELD_PLAYER_LOST = 1, FIELD_WEAPON_LOST = 2, FIELD_WEAPON_EXPIRED = 3,
    FIELD_BLOCK_CLEAR = 4, FIELD_BOSS_CLEAR = 5
};

// A clear of the wall or of the boss outranks what befell the hero in the same frame. With the
// stock flag a broken tether costs no ball.
int update_play_field(bool stock_flag);
