// autoplay.cpp -- plays every stage with the autoplayer or the panel of personas: tables, the curve, fuzzer seed scripts.
#include "tools/bots/autoplayer.h"
#include "tools/bots/panel.h"
#include "harness/harness.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int STAGE_BUDGET = 15000;   // play frames a stage may take
constexpr int RUN_OVERHEAD = 1000;    // presented frames of opening, title and count-down
constexpr int SEED_FRAMES = 6000;     // presented frames at most in a recorded script
constexpr int FIRST_HARD_STAGE = 4;   // stages before it are played the newcomer's way



int write_table(const char* path)
{
    TempDir dir;
    copy_game_assets(built_asset_root(), dir.path);
    std::string text = "# Stages played by the autoplayer\n\n"
                       "Written by `build/tools/autoplay --table FILE`. Each stage starts from the title's "
                       "continue entry in NORMAL mode with a fresh stock (3 weapons, 20 hit points); stages 1-3 are "
                       "played the newcomer's way (pump under the nearest block, damp on the way down, step away "
                       "from falling pieces), the rest by the full autoplayer. A frame is 20 ms.\n\n"
                       "| Stage | Cleared | Frames to clear | Seconds | Stocks lost | Hit points lost | Hits | Combos |\n"
                       "|---|---|---|---|---|---|---|---|\n";
    int failures = 0;
    for (int n = 1; n <= STAGE_BOSS; n++) {
        AutoplayStyle style = n < FIRST_HARD_STAGE ? STYLE_NEWCOMER : STYLE_EXPERT;
        StageRun r = autoplay_run(dir.path, n, style, STAGE_BUDGET + RUN_OVERHEAD);
        char row[256];
        std::snprintf(row, sizeof row, "| %s | %s | %d | %d.%02d | %d | %d | %d | %d |\n",
                      n == STAGE_BOSS ? "21 (boss)" : std::to_string(n).c_str(), r.cleared ? "yes" : "NO", r.frames,
                      r.frames / 50, r.frames % 50 * 2, r.stocks_lost, r.hp_lost, r.hits, r.combos);
        text += row;
        std::fputs(row, stdout);
        if (!r.cleared) failures++;
    }
    std::ofstream(path) << text;
    return failures ? 1 : 0;
}

int write_seeds(const char* folder)
{
    TempDir dir;
    copy_game_assets(built_asset_root(), dir.path);
    std::filesystem::create_directories(folder);
    for (int start = 0; start < SCRIPT_STARTS; start++) {
        const char* save = script_save(start);
        int stage = save ? std::atoi(save) : -1;
        char map[32];
        std::snprintf(map, sizeof map, "stage/No%02d.csv", stage);
        if (save && !std::filesystem::exists(dir.file(map))) continue; // no map: nothing to play
        std::vector<ScriptFrame> frames;
        AutoplayStyle style = stage < FIRST_HARD_STAGE ? STYLE_NEWCOMER : STYLE_EXPERT;
        StageRun r = autoplay_run(dir.path, stage, style, SEED_FRAMES, &frames);
        std::string name = save ? std::string("save") + save : "fresh";
        std::ofstream(std::string(folder) + "/" + name + ".script", std::ios::binary) << script_bytes(start, frames);
        std::printf("%s: %zu frames, stage %d %s\n", name.c_str(), frames.size(), r.stage,
                    r.cleared ? "cleared" : "not cleared yet");
    }
    return 0;
}

constexpr int PANEL_SEEDS = 20;
int speed_frame_ms = 20;              // --speed=80 or --speed=60: the assist's slower game
constexpr int PANEL_WORKERS = 2;      // the machines it runs on have two cores or more
const char* const PANEL_REPORT = "docs/stages.md";
const char* const PANEL_PICTURE = "docs/pictures/stage-curve.png";
const char* const PANEL_PICTURE_LINK = "pictures/stage-curve.png"; // as the report links it

// Every stage, the warm-up and the extra stage for every persona; the boss's damage tables from the
// same runs; every stage and the boss again at each slower game speed; the report and the curve.
const int SLOWER_FRAME_MS[] = {25, 33}; // the assist's 80% and 60%
// The aids the slowest game is played with again, as assist.dat holds them and as the report names them.
struct AidSet { const char* assist_line; const char* name; };
const AidSet PANEL_AID_SETS[] = {
    {"2,0,3,1,0,0,1", "+ 体力 ∞, ピルカ 4個, 攻撃 ×2"},
    {"2,0,3,1,0,1,1", "+ 体力 ∞, ピルカ 4個, 攻撃 ×2, ブレーキ 弱"},
};
constexpr int SLOWEST_FRAME_MS = 33;

int write_panel(int seeds)
{
    std::vector<int> stages = {0};
    for (int n = 1; n <= STAGE_BOSS; n++) stages.push_back(n);
    stages.push_back(99);
    std::vector<PanelPlayer> players = panel_players();
    auto cells = play_panel(built_asset_root(), players, stages, seeds, PANEL_WORKERS, true);
    std::string report = panel_report(players, stages, cells, seeds, PANEL_PICTURE_LINK);

    size_t boss_at = size_t(std::find(stages.begin(), stages.end(), STAGE_BOSS) - stages.begin());
    std::vector<PanelCell> boss_cells;
    for (const auto& c : cells) boss_cells.push_back(c[boss_at]);
    report += panel_boss_section(players, boss_cells);

    std::vector<int> run_stages(stages.begin() + 1, stages.end() - 1); // the run's stages: 1..20 and the boss
    std::vector<std::vector<PanelPlayer>> speed_players = {players};
    std::vector<std::vector<std::vector<PanelCell>>> speed_cells(1);
    for (const auto& c : cells) speed_cells[0].push_back(std::vector<PanelCell>(c.begin() + 1, c.end() - 1));
    for (int frame_ms : SLOWER_FRAME_MS) {
        speed_players.push_back(panel_players(frame_ms));
        speed_cells.push_back(play_panel(built_asset_root(), speed_players.back(), run_stages, seeds, PANEL_WORKERS, true));
    }
    for (const AidSet& aids : PANEL_AID_SETS) {
        speed_players.push_back(panel_players(SLOWEST_FRAME_MS));
        for (PanelPlayer& p : speed_players.back()) p.aids = aids.name;
        autoplay_assist_line = aids.assist_line; // the workers start every run with these aids
        speed_cells.push_back(play_panel(built_asset_root(), speed_players.back(), run_stages, seeds, PANEL_WORKERS, true));
    }
    autoplay_assist_line.clear();
    report += panel_speed_section(run_stages, speed_players, speed_cells, seeds);

    std::filesystem::create_directories(std::filesystem::path(PANEL_PICTURE).parent_path());
    std::ofstream(PANEL_REPORT) << report;
    std::vector<std::string> names;
    std::vector<std::vector<double>> shares(players.size());
    for (size_t p = 0; p < players.size(); p++) {
        names.push_back(players[p].name);
        for (const PanelCell& c : cells[p]) shares[p].push_back(c.share_cleared());
    }
    std::ofstream(PANEL_PICTURE, std::ios::binary) << panel_curve_png(names, stages, shares);
    std::printf("wrote %s and %s\n", PANEL_REPORT, PANEL_PICTURE);
    return 0;
}

// The curve drawn again from the report's table of shares, without playing.
int redraw_curve()
{
    std::ifstream in(PANEL_REPORT);
    std::string report((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> names;
    std::vector<int> stages;
    std::vector<std::vector<double>> shares;
    if (!read_panel_shares(report, &names, &stages, &shares)) {
        std::fprintf(stderr, "%s holds no table of shares\n", PANEL_REPORT);
        return 1;
    }
    std::ofstream(PANEL_PICTURE, std::ios::binary) << panel_curve_png(names, stages, shares);
    std::printf("wrote %s\n", PANEL_PICTURE);
    return 0;
}

// A few stages only, while a map is being made: the share cleared of each, on the terminal.
int show_panel(int seeds, const char* stage_list, const char* only = nullptr)
{
    std::vector<int> stages;
    for (const char* p = stage_list; *p;) {
        stages.push_back(std::atoi(p));
        while (*p && *p != ',') p++;
        if (*p == ',') p++;
    }
    std::vector<PanelPlayer> players;
    for (const PanelPlayer& p : panel_players(speed_frame_ms))
        if (!only || p.name == only) players.push_back(p);
    // or a persona with its hand on a gamepad's stick: NAME+stick
    const char* stick = only ? std::strstr(only, "+stick") : nullptr;
    for (const PanelPlayer& p : panel_players(speed_frame_ms))
        if (stick && p.name == std::string(only, stick)) {
            players.push_back(p);
            players.push_back({p.name + " (stick)", p.limits});
            players.back().limits.hand = HAND_STICK;
        }
    // or a player of one's own: NAME:reaction,spread,look,anticipation,hand,drift,speed,policy,damps,slots
    int v[10];
    char name[64];
    if (only && std::sscanf(only, "%63[^:]:%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", name, &v[0], &v[1], &v[2], &v[3], &v[4],
                            &v[5], &v[6], &v[7], &v[8], &v[9]) == 11)
        players.push_back({name, HumanLimits{v[0], v[1], v[2], Anticipation(v[3]), v[4], v[5], v[6],
                                             AutoplayStyle(v[7]), v[8] != 0, v[9] != 0}});
    auto cells = play_panel(built_asset_root(), players, stages, seeds, PANEL_WORKERS, true);
    std::fputs(panel_report(players, stages, cells, seeds, "").c_str(), stdout);
    return 0;
}

// The boss lab: every persona (or one) fights the boss over many seeds; what took its hit points.
int boss_lab(int seeds, const char* only)
{
    std::vector<PanelPlayer> players;
    for (const PanelPlayer& p : panel_players(speed_frame_ms))
        if (!only || p.name == only) players.push_back(p);
    auto cells = play_panel(built_asset_root(), players, {STAGE_BOSS}, seeds, PANEL_WORKERS, true);
    std::vector<PanelCell> boss_cells;
    for (auto& c : cells) boss_cells.push_back(c[0]);
    std::fputs(panel_report(players, {STAGE_BOSS}, cells, seeds, "").c_str(), stdout);
    std::fputs("\n", stdout);
    std::fputs(boss_harm_report(players, boss_cells).c_str(), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int speed = 0;               // the game's own speed setting: 0, 1, 2 for 100%, 80%, 60%
    int more_hp = 0;             // the hit points' step: 0, 1, 2 for 1, 2, 3 times
    bool spare = false, soft_moon = false, gentle = false, strong = false, aided = false;
    while (argc >= 2 && (std::strncmp(argv[1], "--speed=", 8) == 0 || std::strncmp(argv[1], "--assist=", 9) == 0)) {
        if (argv[1][2] == 's') {
            int percent = std::atoi(argv[1] + 8);
            speed_frame_ms = percent == 80 ? 25 : percent == 60 ? 33 : 20;
            speed = percent == 80 ? 1 : percent == 60 ? 2 : 0;
        } else {
            // --assist=hp,spare,moon,gentle (hp3: three times the hit points; unhurt: hits cost nothing):
            // the aids every run starts with
            aided = true;
            more_hp = std::strstr(argv[1], "unhurt") ? 3 : std::strstr(argv[1], "hp3") ? 2 : std::strstr(argv[1], "hp") ? 1 : 0;
            spare = std::strstr(argv[1], "spare") != nullptr;
            soft_moon = std::strstr(argv[1], "moon") != nullptr;
            gentle = std::strstr(argv[1], "gentle") != nullptr;
            strong = std::strstr(argv[1], "strong") != nullptr;
        }
        argv[1] = argv[0];
        argv++;
        argc--;
    }
    if (aided) {
        autoplay_assist_line = std::to_string(speed) + ",0," + std::to_string(more_hp) + "," + (spare ? "1" : "0") + "," +
                               (soft_moon ? "1" : "0") + "," + (gentle ? "1" : "0") + "," + (strong ? "1" : "0");
        std::printf("Aids: game speed %d%%%s%s%s%s%s.\n\n", speed == 1 ? 80 : speed == 2 ? 60 : 100,
                    more_hp == 3   ? ", hits that cost nothing"
                    : more_hp == 2 ? ", three times the hit points"
                    : more_hp      ? ", twice the hit points"
                                   : "",
                    spare ? ", a spare ball more" : "", soft_moon ? ", the Moon's touch costs 8 hit points" : "",
                    gentle ? ", a gentler button" : "", strong ? ", a ball that strikes the boss twice as hard" : "");
    }
    if (argc == 3 && std::strcmp(argv[1], "--table") == 0) return write_table(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--seeds") == 0) return write_seeds(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--curve") == 0) return redraw_curve();
    if (argc >= 3 && std::strcmp(argv[1], "--boss-lab") == 0)
        return boss_lab(std::max(1, std::atoi(argv[2])), argc >= 4 ? argv[3] : nullptr);
    if (argc >= 4 && std::strcmp(argv[1], "--panel") == 0)
        return show_panel(std::max(1, std::atoi(argv[2])), argv[3], argc >= 5 ? argv[4] : nullptr);
    if (argc >= 2 && std::strcmp(argv[1], "--panel") == 0)
        return write_panel(argc >= 3 ? std::max(1, std::atoi(argv[2])) : PANEL_SEEDS);
    std::fprintf(stderr, "usage: autoplay [--speed=100|80|60] [--assist=hp|hp3|unhurt,spare,moon,gentle,strong] --table FILE.md | --seeds FOLDER | --panel [SEEDS [STAGE,STAGE,... [PERSONA[+stick]]]] | --boss-lab SEEDS [PERSONA] | --curve\n");
    return 2;
}
