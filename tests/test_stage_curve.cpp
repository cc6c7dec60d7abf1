// test_stage_curve.cpp -- the panel of personas plays every stage: a curve a person can climb, the boss at the top.
#include "harness/harness.h"
#include "tools/bots/panel.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int CURVE_SEEDS = 4;       // the panel's tool plays 20; a few keep the suite quick
constexpr int WORKERS = 2;
constexpr int DAMPING_GROUP_FIRST = 16, DAMPING_GROUP_LAST = 20; // roofs and high blocks ask for a calm swing
constexpr double CLEARLY_LESS = 0.2;
constexpr double RISE_HP = 4;        // hit points a stage costs more, on average: two more pieces on the head
enum { NEWCOMER, CASUAL, SKILLED };

double share(const std::vector<PanelCell>& cells, int stage) { return cells[size_t(stage - 1)].share_cleared(); }

TEST(StageCurve, ThePanelClimbsTheStagesAsDesigned)
{
    std::vector<PanelPlayer> players = panel_players();
    ASSERT_EQ(players.size(), 3u);
    ASSERT_EQ(players[NEWCOMER].name, "newcomer");
    ASSERT_EQ(players[CASUAL].name, "casual");
    ASSERT_EQ(players[SKILLED].name, "skilled");
    std::vector<int> stages;
    for (int n = 1; n <= STAGE_BOSS; n++) stages.push_back(n);
    // the newcomer plays the first two groups and the boss: the stages he cannot clear cost the most time
    std::vector<int> newcomer_stages = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, STAGE_BOSS};
    auto newcomer_cells = play_panel(TEST_BINARY_DIR, {players[NEWCOMER]}, newcomer_stages, CURVE_SEEDS, WORKERS, false);
    auto cells = play_panel(TEST_BINARY_DIR, {players[CASUAL], players[SKILLED]}, stages, CURVE_SEEDS, WORKERS, false);
    cells.insert(cells.begin(), newcomer_cells[0]);

    auto newcomer_share = [&](int stage) {
        size_t i = size_t(std::find(newcomer_stages.begin(), newcomer_stages.end(), stage) - newcomer_stages.begin());
        return cells[NEWCOMER][i].share_cleared();
    };
    for (int n = 1; n <= 3; n++) EXPECT_GE(newcomer_share(n), 0.9) << "newcomer, stage " << n;
    for (int n = 4; n <= 5; n++) EXPECT_GE(newcomer_share(n), 0.6) << "newcomer, stage " << n;
    for (int n = 6; n <= 10; n++) EXPECT_GE(newcomer_share(n), 0.5) << "newcomer, stage " << n;
    for (int n = 1; n <= 5; n++) EXPECT_LE(newcomer_share(STAGE_BOSS), newcomer_share(n)) << "newcomer, the boss and stage " << n;
    EXPECT_LT(newcomer_share(STAGE_BOSS), newcomer_share(1)) << "newcomer, the boss";
    for (int n = 1; n <= 10; n++) EXPECT_GE(share(cells[CASUAL], n), 0.8) << "casual, stage " << n;
    for (int n = 11; n <= LAST_BLOCK_STAGE; n++) EXPECT_GE(share(cells[CASUAL], n), 0.5) << "casual, stage " << n;
    for (int n = 1; n < LAST_BLOCK_STAGE; n++)
        EXPECT_LE(share(cells[CASUAL], n) - share(cells[CASUAL], n + 1), 0.25) << "casual, stage " << n << " to " << n + 1;
    for (int n = 1; n <= LAST_BLOCK_STAGE; n++) EXPECT_GE(share(cells[SKILLED], n), 0.9) << "skilled, stage " << n;
    EXPECT_GE(share(cells[SKILLED], STAGE_BOSS), 0.3) << "skilled, the boss";

    // The casual player feels the stages rise: what a stage costs him in hit points (how close he came to
    // losing it) grows from the first groups to the towers; from the low columns of 14 on every stage costs
    // clearly more than the guards' first stages, and the towers' group ends at least as dear as it begins.
    // A few seeds seldom lose a stage, but they always pay for it.
    auto hp_lost = [&](int stage) {
        const PanelCell& c = cells[CASUAL][size_t(stage - 1)];
        double sum = 0;
        for (const StageRun& r : c.runs) sum += r.hp_lost;
        return sum / double(c.runs.size());
    };
    auto group_hp_lost = [&](int first) {
        double sum = 0;
        for (int n = first; n < first + 5; n++) sum += hp_lost(n) / 5;
        return sum;
    };
    EXPECT_GE(group_hp_lost(16), group_hp_lost(1) + RISE_HP) << "the towers against the first stages";
    EXPECT_GE(group_hp_lost(16), group_hp_lost(6) + RISE_HP / 2) << "the towers against the slots";
    for (int n = 14; n <= LAST_BLOCK_STAGE; n++)
        for (int guards = 11; guards <= 13; guards++)
            EXPECT_GE(hp_lost(n), hp_lost(guards) + RISE_HP) << "the low columns of stage " << n << " against stage " << guards;
    EXPECT_GE(hp_lost(LAST_BLOCK_STAGE), hp_lost(16)) << "the towers' group climbs";
    for (int n = 16; n <= LAST_BLOCK_STAGE; n++) EXPECT_LT(hp_lost(n), hp_lost(STAGE_BOSS)) << "stage " << n;

    // the boss is the hardest stage for everyone (the newcomer's first group above)
    for (size_t p = CASUAL; p < players.size(); p++) {
        double easiest = 0;
        for (int n = 1; n <= LAST_BLOCK_STAGE; n++) {
            EXPECT_LE(share(cells[p], STAGE_BOSS), share(cells[p], n)) << players[p].name << ", stage " << n;
            easiest = std::max(easiest, share(cells[p], n));
        }
        EXPECT_LT(share(cells[p], STAGE_BOSS), easiest) << players[p].name;
    }

    // a skilled player chains series of three hits or more on a few stages
    int chaining = 0;
    for (int n = 1; n <= LAST_BLOCK_STAGE; n++) chaining += cells[SKILLED][size_t(n - 1)].runs_with_combo_of(3) > 0;
    EXPECT_GE(chaining, 3);

    // the towers' group asks for a calm swing: the casual player without the button does clearly worse
    PanelPlayer wild = players[CASUAL];
    wild.name = "casual, never damping";
    wild.limits.damps = false;
    std::vector<int> group;
    for (int n = DAMPING_GROUP_FIRST; n <= DAMPING_GROUP_LAST; n++) group.push_back(n);
    auto wild_cells = play_panel(TEST_BINARY_DIR, {wild}, group, CURVE_SEEDS, WORKERS, false);
    double calm = 0, undamped = 0;
    for (size_t i = 0; i < group.size(); i++) {
        calm += share(cells[CASUAL], group[i]) / double(group.size());
        undamped += wild_cells[0][i].share_cleared() / double(group.size());
    }
    EXPECT_LE(undamped, calm - CLEARLY_LESS) << "stages " << DAMPING_GROUP_FIRST << "-" << DAMPING_GROUP_LAST;
}

// A cell of runs, so many of them cleared.
PanelCell cell_of(int stage, int cleared, int runs)
{
    PanelCell c;
    c.stage = stage;
    for (int i = 0; i < runs; i++) {
        StageRun r;
        r.stage = stage;
        r.cleared = i < cleared;
        c.runs.push_back(r);
    }
    return c;
}

// The report holds the boss's tables and a table of every speed after the panel's own; the curve is
// drawn again from the report alone, so it must find the full-speed shares, not a slower speed's.
TEST(StageCurve, TheCurveIsReadBackFromTheFullSpeedTableOfAWholeReport)
{
    const std::vector<int> stages = {1, STAGE_BOSS};
    std::vector<PanelPlayer> players = panel_players(), slow = panel_players(33);
    ASSERT_EQ(players.size(), 3u);
    std::vector<std::vector<PanelCell>> cells, slow_cells;
    for (int p = 0; p < 3; p++) {
        cells.push_back({cell_of(1, 4 - p, 4), cell_of(STAGE_BOSS, p, 4)}); // 100/75/50%, 0/25/50%
        slow_cells.push_back({cell_of(1, 4, 4), cell_of(STAGE_BOSS, 4, 4)});
    }
    std::vector<PanelCell> boss_cells = {cells[0][1], cells[1][1], cells[2][1]};
    std::string report = panel_report(players, stages, cells, 4, "") + panel_boss_section(players, boss_cells) +
                         panel_speed_section(stages, {players, slow}, {cells, slow_cells}, 4);

    EXPECT_NE(report.find("| Stage | newcomer 100% | casual 100% | skilled 100% | newcomer 60% | casual 60% |"),
              std::string::npos);
    EXPECT_NE(report.find("| 21 (boss) | 0% | 25% | 50% | 100% | 100% | 100% |"), std::string::npos);
    EXPECT_NE(report.find("| How the fight ended |"), std::string::npos);

    std::vector<std::string> names;
    std::vector<int> read_stages;
    std::vector<std::vector<double>> shares;
    ASSERT_TRUE(read_panel_shares(report, &names, &read_stages, &shares));
    EXPECT_EQ(names, (std::vector<std::string>{"newcomer", "casual", "skilled"}));
    EXPECT_EQ(read_stages, stages);
    EXPECT_EQ(shares, (std::vector<std::vector<double>>{{1.0, 0.0}, {0.75, 0.25}, {0.5, 0.5}}));
}

} // namespace
