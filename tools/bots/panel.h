// panel.h -- the panel of personas plays stages over many seeds, in worker processes, and sums up.
#pragma once
#include "tools/bots/persona.h"
#include <string>
#include <vector>

constexpr int PANEL_STAGE_BUDGET = 15000; // play frames a stage may take: five minutes

// One player to play: a persona's name and limits.
struct PanelPlayer {
    std::string name;
    HumanLimits limits;
    int frame_ms = 20; // how long a frame of the game lasts for him
    std::string aids = ""; // the aids he has chosen besides the speed, as the report names them; "" none
};

// Every run of one player on one stage.
struct PanelCell {
    int stage = 0;
    std::vector<StageRun> runs;

    double share_cleared() const;
    int cleared() const;
    double median_seconds() const;        // of the cleared runs; 0 when none was
    int median(int StageRun::*field) const;
    int most(int StageRun::*field) const;
    int runs_with_combo_of(int length) const;
};

// Plays every stage for every player with seeds 1..seeds, spread over workers forked processes
// (the game keeps its state in globals, so each worker is a process of its own). The game's
// built assets are read from asset_root. progress, when true, keeps a progress line on stderr.
// The result holds a cell per player and stage: result[player][stage index].
std::vector<std::vector<PanelCell>> play_panel(const std::string& asset_root, const std::vector<PanelPlayer>& players,
                                               const std::vector<int>& stages, int seeds, int workers, bool progress);

// The panel's own players, from the persona table, in a game whose frames last frame_ms.
std::vector<PanelPlayer> panel_players(int frame_ms = 20);

// The Markdown report of a panel and the picture of its curve (share cleared by stage, a line per player).
std::string panel_report(const std::vector<PanelPlayer>& players, const std::vector<int>& stages,
                         const std::vector<std::vector<PanelCell>>& cells, int seeds, const std::string& picture);
// shares[player][stage index], 0..1.
std::string panel_curve_png(const std::vector<std::string>& names, const std::vector<int>& stages,
                            const std::vector<std::vector<double>>& shares);
// The curve's figures read back from a report's table of shares: false when it holds none.
bool read_panel_shares(const std::string& report, std::vector<std::string>* names, std::vector<int>* stages,
                       std::vector<std::vector<double>>* shares);

// What took the hero's hit points at the boss, per player: the Markdown tables of the boss lab.
// cells[player] holds that player's runs of the boss stage.
std::string boss_harm_report(const std::vector<PanelPlayer>& players, const std::vector<PanelCell>& cells);

// The report's section on the boss: what the expert knows of it and the boss lab's tables, from
// boss_cells[player], that player's runs of the boss stage.
std::string panel_boss_section(const std::vector<PanelPlayer>& players, const std::vector<PanelCell>& boss_cells);
// The report's section on the game speeds: one table, a column per player and speed.
// players[speed][player] and cells[speed][player][stage index], the stages as given.
std::string panel_speed_section(const std::vector<int>& stages, const std::vector<std::vector<PanelPlayer>>& players,
                                const std::vector<std::vector<std::vector<PanelCell>>>& cells, int seeds);
