// stage_table.cpp -- every stage there is, a row each (its number, name, successor and tip), and the names of a stage's files.
#include "play/stage_table.h"

#include <cstdio>

#include "frame/run_vars.h"
#include "records/save.h"

// Each stage teaches what it first asks for: the pump on the first stages, the sidestep when
// pieces start to fall where the hero stands, the button when the tether is stretched, slots
// with the blocks that take several hits, the calm swing at the guards, the towers, the boss.
// The boss is the last stage there is: the last wall leads there, and so does the extra stage
// (a clear of the boss itself leads to the ending, not to another stage).
// {number, label, next, tip}
static const StageRow ROWS[] = {
    {0, "00", 1,
     {{"Move the mouse: the hero follows.", "Up and down makes the ball swing."}}},
    {1, "01", 2,
     {{"PUMP: step up as the ball rises,", "run down as it falls.", "One swing takes about 5 seconds."}}},
    {2, "02", 3,
     {{"Each pumped swing climbs higher.", "Walking sideways only aims."}}},
    {3, "03", 4,
     {{"A broken block drops straight down.", "Step aside BEFORE the hit,", "while the ball is still rising."}}},
    {4, "04", 5,
     {{"The ball may leave the field below:", "the red mark at the bottom edge", "shows where it is."}}},
    {5, "05", 6,
     {{"Tether blinking red? Hold the", "LEFT BUTTON until the red stops."}}},
    {6, "06", 7,
     {{"Send the ball up a slot between", "two blocks: it rattles from side", "to side, a quick series of hits."}}},
    {7, "07", 8,
     {{"Ball swinging from side to side?", "Hold the left button a moment", "to calm it, then pump again."}}},
    {8, "08", 9,
     {{"Never flick the mouse: a quick", "jerk stretches the tether to snap."}}},
    {9, "09", 10,
     {{"Holding the button on every fall", "takes away the swing you pumped."}}},
    {10, "10", 11,
     {{"Hit after hit scores a COMBO.", "Slots give the longest ones."}}},
    {11, "11", 12,
     {{"Hatched steel never breaks.", "Calm the swing with the button,", "then send the ball through the gap."}}},
    {12, "12", 13,
     {{"A wandering swing hits the pillars:", "calm it, then pump straight up."}}},
    {13, "13", 14,
     {{"Stand right under the slot", "and let the swing grow straight."}}},
    {14, "14", 15,
     {{"Columns hang low under the pillars:", "their pieces land almost at once.", "Step aside BEFORE the hit."}}},
    {15, "15", 16,
     {{"Through the gap in the shelf:", "a calm, straight swing gets there.", "Low columns drop fast: step aside."}}},
    {16, "16", 17,
     {{"Towers hang low: every piece falls", "where you stand to hit the next.", "Step aside before the hit."}}},
    {17, "17", 18,
     {{"Under a roof the ball bounces hard:", "hold the button when it comes back."}}},
    {18, "18", 19,
     {{"High blocks need a big swing:", "pump, and calm it when it goes red."}}},
    {19, "19", 20,
     {{"Step out from under a tower", "while the ball is on its way up."}}},
    {LAST_BLOCK_STAGE, "20", STAGE_BOSS,
     {{"The last wall. Next: the Earth.", "Its shots fall under it: swing", "at it from the side."}}},
    {STAGE_BOSS, "VS", STAGE_BOSS,
     {{"Stand at the top, to the SIDE.", "Never under the Earth: shells fall.", "Warning call: the Moon swings low."}}},
    {SAVE_STAGE_SPECIAL, "99", STAGE_BOSS,
     {{"The hardest wall there is.", "Calm every swing under the roof."}}},
};

std::span<const StageRow> stage_rows() { return ROWS; }

const StageRow* find_stage(int number)
{
    for (const StageRow& row : ROWS)
        if (row.number == number) return &row;
    return nullptr;
}

const StageRow& stage_row(int number)
{
    const StageRow* row = find_stage(number);
    return row ? *row : *find_stage(SAVE_STAGE_SPECIAL);
}

// One name of a stage's files: pattern holds one "%02d" for the number; "" when it cannot be made.
static std::string file_of(const char* pattern, int number)
{
    char name[48];
    int n = std::snprintf(name, sizeof name, pattern, number);
    return n < 0 || n >= int(sizeof name) ? std::string() : std::string(name);
}

StageFiles stage_files(int number)
{
    return {file_of("stage/No%02d.csv", number), file_of("music/stage%02d.pttune", number),
            file_of("demo/stage%02d.replay", number), file_of("best-%02d.replay", number)};
}
