// panel_sections.cpp -- the report's later sections: the boss as the panel fights it, and the panel at each game speed.
#include "tools/bots/panel.h"
#include "harness/harness.h"
#include <cmath>
#include <cstdio>

namespace {

std::string stage_label(int stage) { return stage == STAGE_BOSS ? "21 (boss)" : std::to_string(stage); }

// Gives the game speed as a percentage of the 20 ms frame, rounded to the nearest ten, and needs a
// positive frame_ms. For 33 ms, 2000/33 = 60 in integer division, (60 + 5)/10·10 = 60, so the
// label is "60%". For 25 ms: 80 → 80%.
std::string speed_label(int frame_ms)
{
    constexpr int FULL_SPEED_MS = 20;
    return std::to_string((FULL_SPEED_MS * 100 / frame_ms + 5) / 10 * 10) + "%"; // to the nearest ten
}

} // namespace

// The fixed prose is followed by boss_harm_report's tables, with boss_cells indexed in the same
// order as players.
std::string panel_boss_section(const std::vector<PanelPlayer>& players, const std::vector<PanelCell>& boss_cells)
{
    // The figures in this prose are literal text; none of them is computed from boss_cells or
    // checked against the game's rules, so they stay the same whatever the runs show.
    std::string text =
        "\n## The boss\n\n"
        "The boss row above is played like every other stage. For it the expert's policy (the casual and the "
        "skilled player) plays the boss as a person who knows it can (`boss_hand` in `tools/bots/autoplayer.cpp`): the "
        "hero stands at the top of his box 58 px to one side of the boss, out of the rising shells' reach and where "
        "the circling body never comes, swings the ball up the slant to a point 14 px inside the boss's lower "
        "corner, pumps and calms along the slant, and never steps into the shells' strip to get out of another "
        "shot's way. The newcomer's policy pumps straight up under its target, the boss included.\n\n"
        "What a person can learn of the boss, from its rules: the rising shells (b) start within 23 px of the "
        "boss's centre, drift at most 16-21 px sideways and fall fast, so they land only within 48-53 px of its "
        "column; the Moon (d) circles 144 px round the boss's centre (112, 48), so it never reaches the top of "
        "the box within 65 px of the middle, nor anything at 212 px or lower; the warning sound comes 2.4 s "
        "before it passes straight under the boss; the ball bounces back off the boss as fast as it came, so "
        "the swing keeps itself going and needs a pump only when it falls short.\n\n"
        "Before the expert was taught this (the ball swung straight up from under the boss; 6 seeds), the "
        "boss was cleared 0% / 0% / 33% of the time by the newcomer, the casual and the skilled player; the "
        "casual lost 56% of his hit points to the rising shells, 97% of them standing under the boss.\n\n"
        "### What takes the hero's hit points\n\n"
        "`build/tools/autoplay --boss-lab SEEDS [PERSONA]` prints these tables alone. For every hit point lost: "
        "what took it (weapon a is the small pellet, 1 hit point, the ball passes through it; b the rising "
        "shell, 2, from 44 of the boss's hit points down; c the big shot, 4, from 29 down; d the Moon circling "
        "the Earth, all, from 14 down), where the hero stood, what he was doing and which weapons the boss was "
        "using then; and how each fight ended. From the boss runs of the panel above.\n\n";
    return text + boss_harm_report(players, boss_cells);
}

// Builds one Markdown table whose columns run over each speed and then each player within it.
// cells must be nested in the same order as players, or rows and headers fall out of step. Every
// player's cell list needs at least stages.size() entries.
std::string panel_speed_section(const std::vector<int>& stages, const std::vector<std::vector<PanelPlayer>>& players,
                                const std::vector<std::vector<std::vector<PanelCell>>>& cells, int seeds)
{
    // The text ends in the first cell of the header row so the loops below can finish it. seeds
    // appears only in this prose.
    std::string text =
        "\n## At each game speed (the assist mode)\n\n"
        "The assist slows the game to 80% or 60%: every frame lasts 25 or 33 ms instead of 20, the frames "
        "themselves are the same. A person's reaction, glances and hand are the same in milliseconds, so in "
        "frames they shrink: `build/tools/autoplay --speed=60 ...` plays the panel with each persona's limits "
        "converted (`at_frame_ms` in `tools/bots/persona.cpp`: at 60% the casual reacts in 7 frames instead of 12, "
        "glances every 3 instead of 5, and his hand goes 23 px a frame instead of 14). Every stage and the boss "
        "with " + std::to_string(seeds) + " seeds at each speed. The last columns play the slowest game again "
        "with the other aids the settings screen offers, as the player may choose them (`build/tools/autoplay "
        "--speed=60 --assist=unhurt,spare,strong[,gentle] ...`): 体力 ∞, hits that cost nothing; ピルカ 4個, a "
        "spare ball more; 攻撃 ×2, a ball that strikes the boss twice as hard; ブレーキ 弱, a held button that "
        "calms the swing half as hard, so a player who holds it on every fall still swings up to the high "
        "blocks. The share of runs cleared:\n\n| Stage |";
    // Each header reads name, speed label, then the aids if any, for example "casual 60% unhurt
    // |".
    for (const auto& at_speed : players)
        for (const PanelPlayer& p : at_speed)
            text += " " + p.name + " " + speed_label(p.frame_ms) + (p.aids.empty() ? "" : " " + p.aids) + " |";
    // The separator row gets one "---|" per header column, counted the same way.
    text += "\n|---|";
    for (const auto& at_speed : players)
        for (size_t p = 0; p < at_speed.size(); p++) text += "---|";
    text += "\n";
    for (size_t s = 0; s < stages.size(); s++) {
        text += "| " + stage_label(stages[s]) + " |";
        for (const auto& at_speed : cells)
            for (const auto& player_cells : at_speed) {
                // 16 bytes is plenty: the widest cell, " 100% |", is 7 characters plus the
                // terminator.
                char cell[16];
                // A share of 0.666 becomes lround(66.6) = 67, written " 67% |".
                std::snprintf(cell, sizeof cell, " %d%% |", int(std::lround(100 * player_cells[s].share_cleared())));
                text += cell;
            }
        text += "\n";
    }
    return text;
}
