// test_sound_balance.cpp -- every tune and effect measured by ear-weighted loudness: the stage tunes alike, the others near them, effects a set step above.
#include "harness/harness.h"
#include "platform/platform.h"
#include "tune/loudness.h"
#include "tune_test_util.h"
#include "scenes/game_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

const int RATE = 44100;
const int RENDER_SECONDS = 60;       // every looping tune has gone round once or more by then
const double STAGE_SPREAD_LU = 1.5;  // loudest stage tune to quietest
const double OTHER_TUNES_LU = 3.0;   // title, ending and the rest, from the stage tunes' middle
const int KNEE = 19660;              // the mixer leaves anything quieter untouched (0.6 of full scale)

enum TuneGroup { STAGE, OTHER };
struct TuneCase {
    const char* name;
    TuneGroup group;
};

const TuneCase TUNES[] = {
    {"splay", OTHER},     {"title", OTHER},     {"boss_clear", OTHER}, {"ending", OTHER},
    {"stage00", STAGE},   {"stage01", STAGE},   {"stage02", STAGE},    {"stage03", STAGE},
    {"stage04", STAGE},   {"stage05", STAGE},   {"stage06", STAGE},    {"stage07", STAGE},
    {"stage08", STAGE},   {"stage09", STAGE},   {"stage10", STAGE},    {"stage11", STAGE},
    {"stage12", STAGE},   {"stage13", STAGE},   {"stage14", STAGE},    {"stage15", STAGE},
    {"stage16", STAGE},   {"stage17", STAGE},   {"stage18", STAGE},    {"stage19", STAGE},
    {"stage20", STAGE},   {"stage21", STAGE},   {"stage99", STAGE},
};

struct Measured {
    double lufs;
    int peak;
};

Measured measure_tune(const char* name)
{
    Tune tune;
    std::string error;
    std::string path = std::string(TEST_SOURCE_DIR "/assets/music/") + name + ".pttune";
    EXPECT_TRUE(tune_load_file(path.c_str(), &tune, &error)) << name << ": " << error;
    std::vector<int16_t> s = play16(tune, 2, RATE, RATE * RENDER_SECONDS);
    return {loudness_lufs(s.data(), s.size() / 2, 2, RATE, LOUDNESS_BLOCK_MS), peak(s, 0, s.size())};
}

double stage_middle(const std::map<std::string, Measured>& m)
{
    double lo = 1e9, hi = -1e9;
    for (const TuneCase& c : TUNES)
        if (c.group == STAGE) lo = std::min(lo, m.at(c.name).lufs), hi = std::max(hi, m.at(c.name).lufs);
    return (lo + hi) / 2;
}

std::map<std::string, Measured> measure_all_tunes()
{
    std::map<std::string, Measured> m;
    for (const TuneCase& c : TUNES) m[c.name] = measure_tune(c.name);
    return m;
}

TEST(SoundBalance, StageTunesAreAlikeAndTheOthersNearThem)
{
    std::map<std::string, Measured> m = measure_all_tunes();
    double middle = stage_middle(m);
    std::printf("| Tune | Loudness (LUFS) | From the stage tunes' middle (LU) | Peak (dBFS) |\n|---|---|---|---|\n");
    for (const TuneCase& c : TUNES) {
        const Measured& t = m[c.name];
        std::printf("| %s | %.1f | %+.1f | %.1f |\n", c.name, t.lufs, t.lufs - middle, 20 * std::log10(t.peak / 32768.0));
        double allowed = c.group == STAGE ? STAGE_SPREAD_LU / 2 : OTHER_TUNES_LU;
        EXPECT_LE(std::fabs(t.lufs - middle), allowed) << c.name;
        EXPECT_LT(t.peak, KNEE) << c.name << ": a tune alone stays below the mixer's knee";
    }
}

// The effects, each played alone through the mixer from the built sound files.
struct EffectCase {
    const char* name;
    double min_over_music, max_over_music;   // LU over the stage tunes' middle
};

// Hits and blows stand a few LU over the tune; calls and menu sounds near that; ticks and
// footsteps nearer the tune. None stands more than 6 LU over it.
const EffectCase EFFECTS[] = {
    {"m_hit", 2, 6},    {"e_damage", 2, 6},  {"b_damage", 2, 6},   {"b_guard", 2, 6},     {"e_dead", 2, 6},
    {"b_dead", 2, 6},   {"p_damage", 2, 6},  {"p_dead", 2, 6},     {"s_dead", 2, 6},      {"enemy_wa", 0, 6},
    {"enemy_wb", 0, 6}, {"enemy_wc", 0, 6},  {"enemy_wd", 0, 6},   {"jump", 0, 6},        {"foot", -2, 4},
    {"cursor", -3, 3},  {"decide", 0, 6},    {"pause", 0, 6},      {"countdown", 0, 6},   {"count0", 0, 6},
    {"end", 0, 6},      {"shutter", 0, 6},   {"splay", 0, 6},      {"title_start", 0, 6}, {"ending_change", 0, 6},
};

TEST(SoundBalance, EffectsStandASetStepOverTheMusic)
{
    double middle = stage_middle(measure_all_tunes());
    TempDir dir;
    std::filesystem::copy(TEST_BINARY_DIR "/sound", dir.file("sound"));
    start_headless(dir.path);
    std::printf("| Effect | Loudest 100 ms (LUFS) | Over the stage tunes (LU) | Peak (dBFS) |\n|---|---|---|---|\n");
    for (const EffectCase& c : EFFECTS) {
        int snd = pf_load_sound((std::string("sound/") + c.name + ".wav").c_str());
        ASSERT_NE(snd, -1) << c.name;
        pf_play_sound(snd);
        std::vector<int16_t> s(size_t(RATE) * 2 * 3);
        hl_mix_audio(s.data(), RATE * 3);
        pf_delete_sound(snd);
        double lufs = loudest_block_lufs(s.data(), s.size() / 2, 2, RATE, LOUDNESS_SHORT_BLOCK_MS);
        int p = peak(s, 0, s.size());
        std::printf("| %s | %.1f | %+.1f | %.1f |\n", c.name, lufs, lufs - middle, 20 * std::log10(p / 32768.0));
        EXPECT_GE(lufs - middle, c.min_over_music) << c.name;
        EXPECT_LE(lufs - middle, c.max_over_music) << c.name;
        EXPECT_LT(p, KNEE) << c.name << ": an effect alone passes the mixer untouched";
    }
    reset_all_modules();
}

} // namespace
