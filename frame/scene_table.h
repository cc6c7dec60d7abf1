// scene_table.h -- the shape of the scene table (a scene's prefix, progress and draw routines, where its results lead, its reset and steps) and the frame routine that runs one row.
#pragma once
#include "frame/run_vars.h"
#include "frame/settings.h"
#include "frame/steps.h"
#include <climits>
#include <string>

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
// The game's rows, indexed by scene_no, and its other modules: the scenes lend them to the frame
// before anything runs (scenes/game_table.cpp), so the frame loop never names a scene.
extern const Scene* scene_table;

// The modules with state of their own besides the scenes'.
struct Module {
    const char* name;
    void (*reset)(); // none where another module's reset sets it
    const StepList* steps;
};

// What the layers above lend the frame: the scenes and modules, and the records it reads at the
// start and keeps at the end.
struct GameTable {
    const Scene* scenes;   // SCENE_COUNT rows
    const Module* modules;
    int module_count;
    void (*load_config)(int* screen_mode, int* se, int* channel_num, int* sps_mode, int* bps_mode);
    void (*read_assist)();
    void (*keep_unfinished_run)();     // at shut-down: a stage left half played is kept
    std::string (*write_fault_run)();  // at a fatal end: the run in play written, its path or ""
    bool (*between_frames)();          // after each presented frame; false ends the game
};
extern GameTable game_table;
void lend_game_table(const GameTable& table);

// One frame of the scene: its progress routine runs; a result that leaves the scene sets
// scene_no and returns false without drawing, any other draws the scene and returns true.
bool scene_frame(int scene);

// Tests and tools may put a routine of their own around every scene's frame: the loop calls it
// instead of scene_frame, and it calls scene_frame itself. reset_frame_module takes it away.
typedef bool (*SceneWatch)(int scene);
extern SceneWatch scene_watch;

// A scene's own step variable (tests put a scene at any step, one it never reaches included).
int& scene_step(int scene);
void reset_scene_modules(); // every scene's and module's reset, in table order

// Every step variable of the scenes and modules, numbered through the scenes' lists, then the modules'.
int step_variable_count();
const StepVariable& step_variable(int i);
