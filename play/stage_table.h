// stage_table.h -- every stage there is, a row each (its number, name, successor and tip), and the names of a stage's files.
#pragma once
#include <span>
#include <string>

enum { TIP_LINES = 3 };

// A few lines of advice for the stage about to start (unused lines are nullptr); every stage has at least one.
struct StageTip {
    const char* line[TIP_LINES];
};

struct StageRow {
    int number;        // as stage_no, save.dat and a replay's header hold it
    const char* label; // its cell on the watcher's grid: "07", the boss "VS"
    int next;          // the stage a clear of it leads to
    StageTip tip;      // shown under the stage intro's count-down
};

// Every stage, in the order of the watcher's grid: 0 the warm-up, 1..20 the block stages, 21 the
// boss, 99 the extra stage. Only a save.dat holding 0 or 99 leads to those two.
std::span<const StageRow> stage_rows();
const StageRow* find_stage(int number); // nullptr when there is no stage of that number
// The row a stage is played by; a number with no row of its own (only tests set one) is played
// by the extra stage's: its tip, the boss after it.
const StageRow& stage_row(int number);

// The names of a stage's files ("" where a name could not be made), for any number (a test may hand the game a map of a stage there
// is not): its map and tune among the assets, its demo beside them, the best clear among the records.
struct StageFiles {
    std::string map;  // "stage/No07.csv"
    std::string tune; // "music/stage07.pttune"
    std::string demo; // "demo/stage07.replay"
    std::string best; // "best-07.replay"
};
StageFiles stage_files(int number);
