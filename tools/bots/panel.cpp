// panel.cpp -- the panel of personas plays stages over many seeds in forked workers; its report and its curve.
#include "tools/bots/panel.h"
#include "harness/harness.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Added to PANEL_STAGE_BUDGET to give the frame limit for each persona_run, so the part of a run
// before play starts does not eat into the stage's own budget.
constexpr int RUN_OVERHEAD = 1000; // presented frames of opening, title and count-down
// Turns frame counts into seconds, both in median_seconds and in the progress line: 2000 frames
// give 40 s.
constexpr int FRAMES_A_SECOND = 50;

// One run to be played: player and stage_index are indexes into the vectors passed to play_panel,
// and seed runs from 1 to the seed count.
struct Job {
    int player, stage_index, seed;
};

// A finished run as a worker sends it to the panel.
struct Report {
    // The index of the Job in the jobs vector, so the panel can find the cell the run belongs to.
    // The Report is sent over the pipe as raw bytes, so StageRun must hold only plain values.
    int job;
    StageRun run;
};

// Loops because a read from a pipe may return fewer bytes than asked. It gives false on end of
// stream or on any error, and the caller then treats the pipe as closed, even when part of a
// Report had already arrived.
bool read_all(int fd, void* buf, size_t n)
{
    char* p = static_cast<char*>(buf);
    while (n > 0) {
        ssize_t got = read(fd, p, n);
        if (got <= 0) return false;
        p += got;
        n -= size_t(got);
    }
    return true;
}

// Loops on short writes like read_all. It gives up silently on an error, so a worker whose panel
// has gone just carries on playing.
void write_all(int fd, const void* buf, size_t n)
{
    const char* p = static_cast<const char*>(buf);
    while (n > 0) {
        ssize_t put = write(fd, p, n);
        if (put <= 0) return;
        p += put;
        n -= size_t(put);
    }
}

// A worker plays every job whose number is its own modulo the workers, in a game folder of its own.
[[noreturn]] void work(int fd, int worker, int workers, const std::string& asset_root,
                       const std::vector<PanelPlayer>& players, const std::vector<int>& stages,
                       const std::vector<Job>& jobs)
{
    {
        // The folder lives in an inner block so that its destructor runs before _exit, which skips
        // destructors.
        TempDir dir;
        copy_game_assets(asset_root, dir.path);
        // Worker w takes every workers-th job starting at its own number: with 3 workers, worker 1
        // plays jobs 1, 4, 7 and so on. No two workers share a job.
        for (size_t j = size_t(worker); j < jobs.size(); j += size_t(workers)) {
            const Job& job = jobs[j];
            // The job's index goes back with the run rather than the job itself; play_panel looks
            // the job up again.
            Report r{int(j), persona_run(dir.path, stages[size_t(job.stage_index)], players[size_t(job.player)].limits,
                                         uint32_t(job.seed), PANEL_STAGE_BUDGET + RUN_OVERHEAD)};
            write_all(fd, &r, sizeof r);
        }
    }
    // Closing the write end is what lets the panel's read_all see end of stream for this worker.
    close(fd);
    // _exit rather than exit, so the forked child neither flushes stdio buffers it copied from the
    // parent nor runs static destructors.
    _exit(0);
}

// Names the boss stage "21 (boss)" in every table and in the progress line; any other stage shows
// as its number.
std::string stage_name(int stage) { return stage == STAGE_BOSS ? "21 (boss)" : std::to_string(stage); }

// Indexed by HumanLimits::anticipation and ::policy, so the order of these names must follow the
// order of those values.
const char* const ANTICIPATION_NAMES[] = {"acts on what it saw", "carries motion on", "foresees the swing"};
const char* const POLICY_NAMES[] = {"expert", "newcomer"};

// Who the players are, and where their limits come from.
std::string panel_people(const std::vector<PanelPlayer>& players)
{
    // Builds the Markdown section on the personas. Each row turns the limits, which are counted in
    // frames, back into milliseconds by multiplying by frame_ms. Hand speed, in pixels a frame,
    // becomes pixels a second as speed * 1000 / frame_ms: 24 at 20 ms gives 1200.
    std::string text = "## The panel\n\n"
                       "Each persona is the autoplayer (`tools/bots/autoplayer.cpp`) with a person's limits "
                       "(`tools/bots/persona.cpp`): it sees the field a reaction late and only at each glance, carries on "
                       "what it saw as far as it can foresee, and its hand wanders around where it means to be and "
                       "moves no faster than a hand can. Distances are field pixels; the game's window shows the field "
                       "twice magnified by default, so a field pixel is two pixels of the screen.\n\n"
                       "| Persona | Reaction (ms) | Glances every (ms) | Foresight | Hand wanders (px, typical) | "
                       "Hand speed (px/s) | Policy | Damps | Aims into slots |\n|---|---|---|---|---|---|---|---|---|\n";
    for (const PanelPlayer& p : players) {
        const HumanLimits& l = p.limits;
        // snprintf cuts a row that would run past 320 bytes, as a long name might.
        char row[320];
        std::snprintf(row, sizeof row, "| %s | %d ± %d | %d | %s | %d over %d ms | %d | %s | %s | %s |\n", p.name.c_str(),
                      l.reaction * p.frame_ms, l.reaction_spread * p.frame_ms, l.look_every * p.frame_ms,
                      ANTICIPATION_NAMES[l.anticipation], l.hand_spread, l.hand_drift * p.frame_ms,
                      l.hand_speed * 1000 / p.frame_ms, POLICY_NAMES[l.policy],
                      l.damps ? "yes" : "never", l.seeks_slots ? "yes" : "no");
        text += row;
    }
    text += "\n"
            "Where the figures come from:\n\n"
            "- A simple visual reaction takes about 200-250 ms (Welford, *Reaction Times*, 1980; Woods et al., "
            "\"Factors influencing the latency of simple reaction time\", *Frontiers in Human Neuroscience* 9:131, 2015). "
            "A reaction that must first choose among several answers takes longer, more the more choices there are "
            "(Hick, \"On the rate of gain of information\", *Quarterly Journal of Experimental Psychology* 4, 1952): "
            "the skilled player's 180 ms is a practised player's simple reaction, the casual player's 240 ms a "
            "typical one, the newcomer's 480 ms a choice still being made.\n"
            "- The eye takes in a scene in fixations of about 200-300 ms (Rayner, \"Eye movements in reading and "
            "information processing\", *Psychological Bulletin* 124, 1998); a new user was seen to look at the field at "
            "most five times a second, the newcomer's 200 ms between glances.\n"
            "- Where a hand on a mouse stops scatters by a few screen pixels around its aim, more for a smaller, "
            "quicker aim (Fitts, \"The information capacity of the human motor system\", *Journal of Experimental "
            "Psychology* 47, 1954; MacKenzie, \"Fitts' law as a research and design tool in human-computer "
            "interaction\", *Human-Computer Interaction* 7, 1992; the effective target width, 4.133 standard "
            "deviations, in Soukoreff and MacKenzie, *International Journal of Human-Computer Studies* 61, 2004): "
            "4 and 6 screen pixels (2 and 3 field pixels) for the skilled and casual players. The wandering is a "
            "seeded random walk drawn back toward the aim, so the offset drifts over about a second instead of "
            "jittering each frame.\n"
            "- The hand's top speed (1200, 700 and 500 field pixels a second, twice that on the screen) keeps a "
            "crossing of the hero's box to a quarter to a half of a second, as Fitts' law gives for a mouse.\n\n"
            "How the newcomer was calibrated: a new user who followed the README and looked at the screen at most "
            "five times a second cleared the stage 1 of the maps before this design in 4 of 6 tries (31-138 s), "
            "stage 2 in 2 of 4 and stage 3 in 0 of 2. The newcomer's policy (pump under the nearest block, hold the "
            "button on every fall, step away from a falling piece it sees) was given the reaction and hand error of a "
            "person, then its reaction and hand error were raised until it played those maps as that user did: stage "
            "3 cleared rarely (1 of 12 seeds, 0 of 10 in the panel), stages 1 and 2 taking about as long as they "
            "took the user (stage 1 in a median of 40 s). It still clears stage 1 every time where the user lost "
            "a third of the tries: the user lost them by snapping the tether with a quick flick, which the "
            "newcomer, holding the button whenever the tether warns, never does.\n\n";
    return text;
}

// What the runs lost on time left standing: the median count of breakable blocks and the median
// of the highest row they stood in (row 0 the top), or "-".
std::string left_at_time(const PanelCell& c)
{
    std::vector<int> counts, rows;
    // Only runs that ran out of time with breakable blocks still up are counted. Clears, other
    // losses and time-outs with nothing standing are all left out.
    for (const StageRun& r : c.runs)
        if (!r.cleared && r.harm.end == END_TIME && r.blocks_left > 0) {
            counts.push_back(r.blocks_left);
            rows.push_back(r.highest_row_left);
        }
    if (counts.empty()) return "-";
    // Counts and rows are sorted apart, so the two medians may come from different runs. With an
    // even number of runs, size / 2 takes the upper of the middle two: for 4 runs, index 2.
    std::sort(counts.begin(), counts.end());
    std::sort(rows.begin(), rows.end());
    return std::to_string(counts[counts.size() / 2]) + " (row " + std::to_string(rows[rows.size() / 2]) + ")";
}

} // namespace

// Number of runs marked cleared, whatever their frame count.
int PanelCell::cleared() const
{
    return int(std::count_if(runs.begin(), runs.end(), [](const StageRun& r) { return r.cleared; }));
}

// Gives 0 for a cell with no runs instead of dividing by zero.
double PanelCell::share_cleared() const { return runs.empty() ? 0 : double(cleared()) / double(runs.size()); }

// Median over the cleared runs only, in seconds. It gives 0 when none cleared, which the table
// cannot tell apart from an instant clear.
double PanelCell::median_seconds() const
{
    std::vector<int> frames;
    for (const StageRun& r : runs)
        if (r.cleared) frames.push_back(r.frames);
    if (frames.empty()) return 0;
    std::sort(frames.begin(), frames.end());
    return double(frames[frames.size() / 2]) / FRAMES_A_SECOND;
}

// Pointer to a StageRun member, so one routine serves hp_lost, hits and the rest. The median is
// taken over every run, cleared or not, and is 0 when there are no runs.
int PanelCell::median(int StageRun::*field) const
{
    if (runs.empty()) return 0;
    std::vector<int> v;
    for (const StageRun& r : runs) v.push_back(r.*field);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts at 0, so an empty cell, or one whose values are all negative, gives 0.
int PanelCell::most(int StageRun::*field) const
{
    int m = 0;
    for (const StageRun& r : runs) m = std::max(m, r.*field);
    return m;
}

// Counts the runs whose longest series of hits reached at least length.
int PanelCell::runs_with_combo_of(int length) const
{
    return int(std::count_if(runs.begin(), runs.end(), [&](const StageRun& r) { return r.best_combo >= length; }));
}

// at_frame_ms rescales each panel persona's limits to the given frame length. The frame length is
// kept so that panel_people can turn frames back into milliseconds.
std::vector<PanelPlayer> panel_players(int frame_ms)
{
    std::vector<PanelPlayer> players;
    for (int i = 0; i < PANEL_SIZE; i++) players.push_back({PANEL[i].name, at_frame_ms(PANEL[i].limits, frame_ms), frame_ms});
    return players;
}

// Returns cells[player][stage index]. Jobs are listed by stage, then seed, then player, so each
// seed of a stage is played by every persona before the next seed.
std::vector<std::vector<PanelCell>> play_panel(const std::string& asset_root, const std::vector<PanelPlayer>& players,
                                               const std::vector<int>& stages, int seeds, int workers, bool progress)
{
    std::vector<std::vector<PanelCell>> cells(players.size(), std::vector<PanelCell>(stages.size()));
    std::vector<Job> jobs;
    for (size_t s = 0; s < stages.size(); s++)
        for (int seed = 1; seed <= seeds; seed++)
            for (size_t p = 0; p < players.size(); p++) {
                cells[p][s].stage = stages[s];
                jobs.push_back({int(p), int(s), seed});
            }
    // At least one worker, even when asked for zero or fewer.
    workers = std::max(1, workers);
    std::vector<pollfd> pipes;
    std::vector<pid_t> pids;
    // Flushes every stdio stream before fork so that text still buffered is not written again by
    // each child.
    std::fflush(nullptr);
    for (int w = 0; w < workers; w++) {
        int fds[2];
        // When pipe or fork fails, the loop stops with fewer workers than planned. The jobs are
        // still striped over the original count, so the runs of workers never started are left out
        // of the cells.
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // The child closes the read ends of the workers forked before it, which it has no use
            // for.
            for (const pollfd& other : pipes) close(other.fd);
            work(fds[1], w, workers, asset_root, players, stages, jobs);
        }
        // The parent must drop its copy of the write end. Otherwise the pipe would never reach end
        // of stream and the loop below would wait forever.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        pids.push_back(pid);
        pipes.push_back(pollfd{fds[0], POLLIN, 0});
    }
    size_t done = 0;
    int open_pipes = int(pipes.size());
    while (open_pipes > 0) {
        // Blocks until some pipe is ready. On a poll error every pipe still open is abandoned, and
        // only the runs read so far are returned.
        if (poll(pipes.data(), pipes.size(), -1) < 0) break;
        for (pollfd& p : pipes) {
            // POLLHUP is handled too, so a worker that has finished gets one last read. That read
            // fails and closes the pipe. Closed pipes are set to -1, which poll ignores.
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP))) continue;
            Report r;
            // A failed read means the worker has exited, or sent only part of a Report; either way
            // its pipe is finished.
            if (!read_all(p.fd, &r, sizeof r)) {
                close(p.fd);
                p.fd = -1;
                open_pipes--;
                continue;
            }
            const Job& job = jobs[size_t(r.job)];
            // Runs are appended in the order they arrive, so their order within a cell depends on
            // how the workers were scheduled.
            cells[size_t(job.player)][size_t(job.stage_index)].runs.push_back(r.run);
            done++;
            if (progress)
                std::fprintf(stderr, "\r%zu/%zu runs: stage %s, %s, seed %d: %s in %d s, %d hit points and %d weapons lost   ",
                             done, jobs.size(), stage_name(r.run.stage).c_str(), players[size_t(job.player)].name.c_str(),
                             job.seed, r.run.cleared ? "cleared" : "not cleared", r.run.frames / FRAMES_A_SECOND,
                             r.run.hp_lost, r.run.stocks_lost);
        }
    }
    // Reaps every started worker so that none is left a zombie; their exit status is not looked
    // at.
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);
    if (progress) std::fprintf(stderr, "\n");
    return cells;
}

// The frame length is taken from the first player, or 20 ms when there are none. The "## Share
// cleared" table written here is what read_panel_shares parses back, so its header and row layout
// must stay in step with that parser.
std::string panel_report(const std::vector<PanelPlayer>& players, const std::vector<int>& stages,
                         const std::vector<std::vector<PanelCell>>& cells, int seeds, const std::string& picture)
{
    std::string text = "# The stages as people play them\n\n"
                       "Written by `build/tools/autoplay --panel` (run from the source folder). Every stage is played "
                       "by every persona of the panel with " + std::to_string(seeds) +
                       " seeds, each from the title's continue entry in NORMAL mode with a fresh stock (3 weapons, "
                       "20 hit points) and at most five minutes of play. A seed moves the player's wandering hand "
                       "and reactions and the game's own chance. A frame is " +
                       std::to_string(players.empty() ? 20 : players[0].frame_ms) + " ms" +
                       (players.empty() || players[0].frame_ms == 20
                            ? std::string(".")
                            : ": the assist's slower game; the limits below are the same person's, in frames that last longer.") +
                       "\n\n";
    if (!picture.empty()) text += "![Share of runs cleared by stage, one line per persona](" + picture + ")\n\n";
    text += panel_people(players);
    text += "## Share cleared\n\n| Stage |";
    for (const PanelPlayer& p : players) text += " " + p.name + " |";
    text += "\n|---|";
    for (size_t i = 0; i < players.size(); i++) text += "---|";
    text += "\n";
    for (size_t s = 0; s < stages.size(); s++) {
        text += "| " + stage_name(stages[s]) + " |";
        for (size_t p = 0; p < players.size(); p++) {
            char cell[32];
            // Rounds to a whole percent: 7 of 20 cleared gives 35%.
            std::snprintf(cell, sizeof cell, " %d%% |", int(std::lround(100 * cells[p][s].share_cleared())));
            text += cell;
        }
        text += "\n";
    }
    for (size_t p = 0; p < players.size(); p++) {
        text += "\n## " + players[p].name + "\n\n"
                "Medians over all runs but the time, which is the median of the cleared runs.\n\n"
                "| Stage | Cleared | Median time (s) | Hit points lost | Weapons lost | Hits | Combos | Longest combo "
                "| Runs with a combo of 3+ | Lost on hit points / balls / time | Left when time ran out: blocks (highest row) "
                "|\n|---|---|---|---|---|---|---|---|---|---|---|\n";
        for (size_t s = 0; s < stages.size(); s++) {
            const PanelCell& c = cells[p][s];
            int ends[FIGHT_ENDS] = {};
            // Clamps a bad end value into range, so it is counted as the last kind of end rather
            // than indexing outside the array.
            for (const StageRun& r : c.runs) ends[std::clamp(r.harm.end, 0, FIGHT_ENDS - 1)]++;
            char row[256];
            std::snprintf(row, sizeof row, "| %s | %d of %zu | %.1f | %d | %d | %d | %d | %d | %d | %d / %d / %d | %s |\n",
                          stage_name(stages[s]).c_str(), c.cleared(), c.runs.size(), c.median_seconds(),
                          c.median(&StageRun::hp_lost), c.median(&StageRun::stocks_lost), c.median(&StageRun::hits),
                          c.median(&StageRun::combos), c.most(&StageRun::best_combo), c.runs_with_combo_of(3),
                          ends[END_HIT_POINTS] + ends[END_ORBIT], ends[END_BALLS], ends[END_TIME], left_at_time(c).c_str());
            text += row;
        }
    }
    return text;
}

// Reads the share table back out of a report. The header after "| Stage |" (9 characters) gives
// the names, each trimmed of one space at each side; pieces of two characters or fewer are
// skipped. The "|---|" line does not start with "| ", so it is skipped. Each row's first cell is
// read with atoi, so "21 (boss)" gives 21, and " 85% |" gives 0.85. Reading stops at the first
// other line once rows have been read. The result is false when the section or its rows are
// missing.
bool read_panel_shares(const std::string& report, std::vector<std::string>* names, std::vector<int>* stages,
                       std::vector<std::vector<double>>* shares)
{
    size_t at = report.find("## Share cleared");
    if (at == std::string::npos) return false;
    std::istringstream in(report.substr(at));
    std::string line;
    names->clear();
    stages->clear();
    shares->clear();
    while (std::getline(in, line)) {
        if (line.rfind("| Stage |", 0) == 0) {
            std::istringstream cells(line.substr(9));
            std::string name;
            while (std::getline(cells, name, '|'))
                if (name.size() > 2) names->push_back(name.substr(1, name.size() - 2));
            shares->assign(names->size(), {});
        } else if (line.rfind("| ", 0) == 0 && !names->empty()) {
            std::istringstream cells(line.substr(2));
            std::string cell;
            std::getline(cells, cell, '|');
            stages->push_back(std::atoi(cell.c_str()));
            for (size_t p = 0; p < names->size() && std::getline(cells, cell, '|'); p++)
                (*shares)[p].push_back(std::atof(cell.c_str()) / 100);
        } else if (!names->empty() && !stages->empty()) {
            break;
        }
    }
    return !stages->empty();
}

namespace {

// Writes a part with its share of a whole: 3 of 12 gives "3 (25%)"; a whole of 0 gives 0%.
std::string share(int part, int whole)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d (%d%%)", part, whole ? int(std::lround(100.0 * part / whole)) : 0);
    return text;
}

// One table row per player: each column a part of the hit points lost, with its share.
template <size_t N>
std::string harm_table(const char* title, const char* const (&columns)[N], const std::vector<PanelPlayer>& players,
                       const std::vector<PanelCell>& cells, const int* (*parts)(const BossHarm&))
{
    // parts picks one array out of a BossHarm, and N, the number of column names, is how many of
    // its entries are read. Each player's whole is the sum over every column and every run, so a
    // row's shares come to about 100%: sums of 30 and 10 give 75% and 25%.
    std::string text = std::string("| ") + title + " |";
    for (const char* c : columns) text += std::string(" ") + c + " |";
    text += "\n|---|";
    for (size_t i = 0; i < N; i++) text += "---|";
    text += "\n";
    for (size_t p = 0; p < players.size(); p++) {
        int sum[N] = {}, whole = 0;
        for (const StageRun& r : cells[p].runs)
            for (size_t i = 0; i < N; i++) {
                sum[i] += parts(r.harm)[i];
                whole += parts(r.harm)[i];
            }
        text += "| " + players[p].name + " |";
        for (size_t i = 0; i < N; i++) text.append(" ").append(share(sum[i], whole)).append(" |");
        text += "\n";
    }
    return text + "\n";
}

} // namespace

// Expects one cell per player, all of the boss stage. Each label array is in the order of its
// enum, which is the order of the columns read from BossHarm.
std::string boss_harm_report(const std::vector<PanelPlayer>& players, const std::vector<PanelCell>& cells)
{
    static const char* const WEAPONS[] = {"pellets (a, 1)", "rising shells (b, 2)", "big shots (c, 4)", "circling body (d)"};
    static const char* const ROWS[] = {"top of the box (above 170 px)", "middle (170-211 px)", "bottom (212 px and lower)"};
    static const char* const SIDES[] = {"under the boss (within 40 px)", "further out"};
    static const char* const DEEDS[] = {"running down", "stepping up", "walking sideways", "standing"};
    static const char* const PHASES[] = {"60-45: a", "44-30: a, b", "29-15: a, b, c", "below 15: a-d"};
    // The fight's ends in FightEnd order; a column is written for each.
    static const char* const ENDS[] = {"cleared", "out of hit points", "the circling body", "out of balls", "time (5 min)"};
    std::string text = "Hit points lost at the boss, summed over every run, and the share of each part.\n\n";
    text += harm_table("By what", WEAPONS, players, cells, [](const BossHarm& h) -> const int* { return h.by_weapon; });
    text += harm_table("Where he stood", ROWS, players, cells, [](const BossHarm& h) -> const int* { return h.by_row; });
    text += harm_table("Which side", SIDES, players, cells, [](const BossHarm& h) -> const int* { return h.by_side; });
    text += "Where the hero spent the fight, in frames:\n\n";
    text += harm_table("Time by row", ROWS, players, cells, [](const BossHarm& h) -> const int* { return h.frames_by_row; });
    text += harm_table("Time by side", SIDES, players, cells, [](const BossHarm& h) -> const int* { return h.frames_by_side; });
    text += harm_table("Doing what", DEEDS, players, cells, [](const BossHarm& h) -> const int* { return h.by_deed; });
    text += harm_table("The boss's hit points", PHASES, players, cells, [](const BossHarm& h) -> const int* { return h.by_phase; });
    text += "| How the fight ended | runs |";
    for (const char* e : ENDS) text += std::string(" ") + e + " |";
    text += " median boss hit points left | median minutes at 60-45 / 44-30 / 29-15 / below 15 |\n|---|---|";
    for (size_t i = 0; i < sizeof ENDS / sizeof ENDS[0]; i++) text += "---|";
    text += "---|---|\n";
    for (size_t p = 0; p < players.size(); p++) {
        const std::vector<StageRun>& runs = cells[p].runs;
        int ends[FIGHT_ENDS] = {};
        std::vector<int> left, minutes[BOSS_PHASES];
        for (const StageRun& r : runs) {
            // Same clamp as in panel_report, so an out-of-range end is counted in the last column.
            ends[std::clamp(r.harm.end, 0, FIGHT_ENDS - 1)]++;
            left.push_back(r.harm.boss_hp_left);
            for (int k = 0; k < BOSS_PHASES; k++) minutes[k].push_back(r.harm.frames_in_phase[k]);
        }
        // Takes its vector by value, so sorting leaves the collected values in run order. It gives
        // 0 when there are no runs, and the upper middle value when the count is even.
        auto median = [](std::vector<int> v) {
            if (v.empty()) return 0;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        char row[256];
        std::snprintf(row, sizeof row, "| %s | %zu |", players[p].name.c_str(), runs.size());
        text += row;
        for (int e = 0; e < FIGHT_ENDS; e++) text.append(" ").append(std::to_string(ends[e])).append(" |");
        // frames_in_phase is divided by 3000, the frames in a minute at 50 a second: 4500 frames
        // print as 1.5.
        std::snprintf(row, sizeof row, " %d | %.1f / %.1f / %.1f / %.1f |\n", median(left),
                      median(minutes[0]) / 3000.0, median(minutes[1]) / 3000.0, median(minutes[2]) / 3000.0,
                      median(minutes[3]) / 3000.0);
        text += row;
    }
    return text;
}
