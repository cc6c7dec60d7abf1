// scene_table.cpp -- runs one frame of a scene from the table the game lends the frame, and walks its resets and steps.
#include "frame/scene_table.h"
#include <cstdlib>
#include <span>

GameTable game_table;
const Scene* scene_table;

void lend_game_table(const GameTable& table)
{
    game_table = table;
    scene_table = table.scenes;
}

SceneWatch scene_watch;

// the lent rows, walked in table order
static std::span<const Scene> scenes() { return {game_table.scenes, game_table.scenes ? size_t(SCENE_COUNT) : 0}; }
static std::span<const Module> modules() { return {game_table.modules, size_t(game_table.module_count)}; }

static int answer(const SceneProgress& p)
{
    if (p.leaves) return p.leaves() ? SCENE_LEAVES : SCENE_STAYS;
    if (p.result) return p.result();
    p.runs();
    return NO_RESULT;
}

bool scene_frame(int scene)
{
    const Scene& s = scene_table[scene];
    int result = answer(s.progress);
    for (const SceneExit& exit : s.exits) {
        if (exit.result == NO_RESULT || exit.result != result) continue;
        if (exit.sets_game_mode) game_mode = result;
        scene_no = exit.next_scene;
        return false;
    }
    s.draw();
    return true;
}

int& scene_step(int scene)
{
    return *scene_table[scene].steps->lines[0].step;
}

void reset_scene_modules()
{
    for (const Scene& s : scenes()) s.reset();
    for (const Module& m : modules())
        if (m.reset) m.reset();
}

// Numbered through the scenes' lists, then the modules'.
int step_variable_count()
{
    int n = 0;
    for (const Scene& s : scenes()) n += s.steps->count;
    for (const Module& m : modules()) n += m.steps->count;
    return n;
}

const StepVariable& step_variable(int i)
{
    for (const Scene& s : scenes()) {
        if (i < s.steps->count) return s.steps->lines[i];
        i -= s.steps->count;
    }
    for (const Module& m : modules()) {
        if (i < m.steps->count) return m.steps->lines[i];
        i -= m.steps->count;
    }
    std::abort(); // past the last one: a fault of the caller
}
