// steps.h -- every step variable listed with the steps its switch knows, so tests can walk them all.
#pragma once
#include <cstdint>

// Every step variable is listed with the steps its switch knows (bit n set: step n), and a
// scene's own with its scene number, as that one is back at 0 whenever another scene runs:
//   {"TITLE_progress", &st_event_state, steps_up_to(TITLE_LEAVE), SCENE_TITLE}
// Each module lists its own in a StepList beside the variables; the game's table gathers them.
enum { NOT_A_SCENE_STEP = -1 };
struct StepVariable { const char* name; int* step; uint32_t steps; int scene = NOT_A_SCENE_STEP; };
struct StepList { const StepVariable* lines; int count; };
template <int N> constexpr StepList step_list(const StepVariable (&lines)[N]) { return {lines, N}; }
constexpr uint32_t steps_up_to(int last) { return (2u << last) - 1; }
