// play_world.h -- the one update of the play world in a frame of play: what moves on the field and round it.
#pragma once

// What a step of the play scene lets move in its frame; the play scene picks it by its step and
// nothing else moves the field, its blasts, the count-down or the opening shutter.
struct PlayTick {
    bool intro = false;        // the count-down's last cell falls away and the shutter opens
    bool field = false;        // the hero and his ball, the wall or the boss, the combo (update_play_field)
    bool stock_kept = false;   // a ball lost in this frame costs none of the stock
    // The blasts move before the field starts new ones, which then show first where they start;
    // otherwise after it, and new ones move at once.
    bool blasts_first = false;
};

int update_play_world(const PlayTick& tick); // the field's result, FIELD_GOES_ON when it stands still
