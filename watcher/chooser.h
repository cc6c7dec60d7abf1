// chooser.h -- the watcher's first screen: the last run, and for every stage its demo and the player's own best clear.
#pragma once
#include "replay/replay.h"
#include <string>

// Shows the choices until one is clicked. True with the chosen replay read; false when the one
// who watches left (said stays "") or the chosen file could not be read (said tells why).
bool choose_replay(Replay* out, std::string* said, bool (*next_shown_frame)());
