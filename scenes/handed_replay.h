// handed_replay.h -- a replay file the player hands to the game is watched over the title, then the game goes on from the title.
#pragma once

// Between frames: when the title menu waits for a choice and the player has handed over a replay
// file, it is read and watched (or the reader says what is wrong with it); afterwards the game is
// as it was and comes back through its way to the title. False when the window was closed while
// watching: the game ends.
bool watch_handed_replay();
