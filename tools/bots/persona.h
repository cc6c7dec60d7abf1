// persona.h -- the autoplayer with a person's limits: it sees late, its hand wanders and has a top speed.
#pragma once
#include "tools/bots/autoplayer.h"
#include <cstdint>

// How far ahead a player carries on what was seen.
enum Anticipation {
    SEE_AS_SEEN,   // acts on the picture as it was seen, already old
    SEE_MOTION,    // carries everything on at the speed it was seen moving
    SEE_SWING,     // also knows the swing's pull, the fall's pull and the orbit's timing
};

// What the player steers with.
enum Hand {
    HAND_MOUSE, // the hand goes where it means to, no faster than hand_speed
    HAND_STICK, // a thumb on a gamepad's stick: tilted as far as it takes, moving at the stick's speed
};

// A player's limits; every one of them a parameter. Frames are 20 ms, distances field pixels.
struct HumanLimits {
    int reaction = 0;         // frames between what is seen and what the hand does
    int reaction_spread = 0;  // frames the reaction varies by, either way, from one glance to the next
    int look_every = 1;       // frames between two glances at the screen
    Anticipation anticipation = SEE_SWING;
    int hand_spread = 0;      // px: the typical size of the hand's wandering offset
    int hand_drift = 50;      // frames over which the offset wanders to a new place
    int hand_speed = 0;       // px a frame the hand can move at most; 0: no limit
    AutoplayStyle policy = STYLE_EXPERT;
    bool damps = true;        // false: never holds the button
    bool seeks_slots = false; // sends the ball into slots between blocks for a series of hits
    Hand hand = HAND_MOUSE;
};

// A named player of the panel.
struct Persona {
    const char* name;
    HumanLimits limits;
};

extern const Persona PANEL[];
extern const int PANEL_SIZE;

// The same player when every frame lasts frame_ms instead of 20 ms (the assist's slower game): his
// reactions, glances and wandering take fewer frames, and his hand goes further in one.
HumanLimits at_frame_ms(const HumanLimits& limits, int frame_ms);

// Starts a player's hand afresh for a run with the given seed (its wandering and its reactions).
void human_start(const HumanLimits& limits, uint32_t seed);
// The hand for the next play frame: what the player makes of the field as it looked a reaction ago.
HandInput human_hand();

// One stage played by a persona. The game's own chance (the boss's shots) is seeded too.
StageRun persona_run(const std::string& game_dir, int stage, const HumanLimits& limits, uint32_t seed,
                     int max_frames);
