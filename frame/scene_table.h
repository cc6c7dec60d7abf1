// scene_table.h -- every scene in one table: its prefix, its progress and draw routines, where its results lead, its reset and its steps.
#pragma once
#include "frame/game.h"
#include <climits>

// A scene's progress routine answers yes or no (yes: the scene is left), a result code, or
// nothing at all (the ending, which is never left). One of the three is set.
enum { SCENE_STAYS = 0, SCENE_LEAVES = 1, NO_RESULT = INT_MIN };
struct SceneProgress {
    bool (*leaves)();
    int (*result)();
    void (*runs)();
};
constexpr SceneProgress progress(bool (*routine)()) { return {routine, nullptr, nullptr}; }
constexpr SceneProgress progress(int (*routine)()) { return {nullptr, routine, nullptr}; }
constexpr SceneProgress progress(void (*routine)()) { return {nullptr, nullptr, routine}; }

// A result that leaves the scene and the scene it leads to; the title's first three entries
// are also the game mode they start. Unused lines keep NO_RESULT, which no routine returns.
struct SceneExit {
    int result = NO_RESULT;
    int next_scene = SCENE_QUIT;
    bool sets_game_mode = false;
};
enum { SCENE_EXITS = 5 };

struct Scene {
    const char* prefix;
    SceneProgress progress;
    void (*draw)();
    SceneExit exits[SCENE_EXITS]; // any other result draws the scene
    void (*reset)();              // starting values of the scene's module
    const StepList* steps;
};
extern const Scene scene_table[SCENE_COUNT]; // indexed by scene_no

// The modules with state of their own besides the scenes'.
struct Module {
    const char* name;
    void (*reset)(); // none where another module's reset sets it
    const StepList* steps;
};

// One frame of the scene: its progress routine runs; a result that leaves the scene sets
// scene_no and returns false without drawing, any other draws the scene and returns true.
bool scene_frame(int scene);

// Tests and tools may put a routine of their own around every scene's frame: the loop calls it
// instead of scene_frame, and it calls scene_frame itself. reset_all_modules takes it away.
typedef bool (*SceneWatch)(int scene);
extern SceneWatch scene_watch;

// A scene's own step variable (tests put a scene at any step, one it never reaches included).
int& scene_step(int scene);
void reset_scene_modules(); // every scene's and module's reset, in table order
