// test_tunes_content.cpp -- the game's own tunes: each one it loads is there, loops where it must, lasts as long as its scene and stays well below full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tune/tune.h"

namespace {

const int RATE = 44100;

std::string tune_path(const std::string& name) { return std::string(TEST_SOURCE_DIR "/assets/music/") + name + ".pttune"; }

std::vector<std::string> stage_names()
{
    std::vector<std::string> names;
    char buf[16];
    for (int i = 1; i <= 21; i++) {
        std::snprintf(buf, sizeof buf, "stage%02d", i);
        names.push_back(buf);
    }
    return names;
}

std::vector<std::string> all_names()
{
    std::vector<std::string> names = {"splay", "title", "boss_clear", "ending", "stage00", "stage99"};
    for (const std::string& s : stage_names()) names.push_back(s);
    return names;
}

// How long a track plays before its loop point and how long one pass after it lasts, in seconds.
struct TrackTime {
    bool has_sound;
    bool loops;
    double intro, body;
};

TrackTime track_time(const TuneTrack& track, int tempo)
{
    TrackTime tt{false, track.loop_index >= 0, 0, 0};
    for (size_t i = 0; i < track.events.size(); i++) {
        const TuneEvent& ev = track.events[i];
        if (ev.kind == EV_TEMPO) tempo = ev.a;
        if (ev.kind != EV_NOTE && ev.kind != EV_REST) continue;
        if (ev.kind == EV_NOTE) tt.has_sound = true;
        double seconds = ev.ticks * 60.0 / (tempo * 48.0);
        (tt.loops && static_cast<int>(i) >= track.loop_index ? tt.body : tt.intro) += seconds;
    }
    return tt;
}

// The timing of the whole tune; every sounding track must agree on it when the tune loops.
struct TuneTime {
    bool loops;
    double intro, body;  // body 0 for a tune that ends; intro is then its whole length
};

TuneTime tune_time(const std::string& name, const Tune& tune)
{
    TuneTime total{false, 0, 0};
    bool first = true;
    for (const TuneTrack& track : tune.tracks) {
        TrackTime tt = track_time(track, tune.tempo);
        if (!tt.has_sound) continue;
        if (first) {
            total = {tt.loops, tt.intro, tt.body};
            first = false;
            continue;
        }
        EXPECT_EQ(tt.loops, total.loops) << name << ": every track loops, or none";
        if (total.loops) {
            EXPECT_NEAR(tt.intro, total.intro, 0.001) << name << ": tracks reach the loop point together";
            EXPECT_NEAR(tt.body, total.body, 0.001) << name << ": tracks loop together";
        }
        total.intro = std::max(total.intro, tt.intro);
    }
    return total;
}

Tune load(const std::string& name)
{
    Tune tune;
    std::string error;
    EXPECT_TRUE(tune_load_file(tune_path(name).c_str(), &tune, &error)) << name << ": " << error;
    return tune;
}

std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TunesContent, EveryTuneTheGameLoadsIsThereAndChecks)
{
    for (const std::string& name : all_names()) {
        std::string error;
        EXPECT_TRUE(std::filesystem::exists(tune_path(name))) << name;
        EXPECT_TRUE(tune_check_file(tune_path(name).c_str(), &error)) << name << ": " << error;
    }
}

TEST(TunesContent, EachLastsAsLongAsItsSceneAndLoopsWhereItMust)
{
    struct Case {
        std::string name;
        bool loops;
        double min_first_pass, max_first_pass;  // seconds from the start to the first time round
    };
    std::vector<Case> cases = {
        {"splay", false, 0.25, 0.4},    // heard for 15 frames over the logo
        {"title", true, 20, 120},
        {"boss_clear", true, 13, 17},   // the boss-clear event lasts about 15 s
        {"ending", true, 32, 120},      // the staff roll scrolls for 32 s before the fade
        {"stage21", true, 30, 180},
    };
    for (int i = 1; i <= 20; i++) cases.push_back({stage_names()[i - 1], true, 40, 180});
    for (const char* extra : {"stage00", "stage99"}) cases.push_back({extra, true, 40, 180}); // from save.dat

    for (const Case& c : cases) {
        Tune tune = load(c.name);
        TuneTime t = tune_time(c.name, tune);
        EXPECT_EQ(t.loops, c.loops) << c.name;
        double first_pass = t.intro + t.body;
        EXPECT_GE(first_pass, c.min_first_pass) << c.name;
        EXPECT_LE(first_pass, c.max_first_pass) << c.name;
        if (c.name.rfind("stage", 0) == 0 && c.name != "stage21") {
            EXPECT_GE(t.body, 40.0) << c.name << ": a stage tune runs 40 s before it repeats";
        }
    }
}

TEST(TunesContent, BlockStagesHaveAtLeastSixCompositionsThatQuickenTowardTheEnd)
{
    std::set<std::string> distinct;
    std::vector<int> tempos;
    for (int i = 0; i < 20; i++) {
        distinct.insert(file_text(tune_path(stage_names()[i])));
        tempos.push_back(load(stage_names()[i]).tempo);
    }
    EXPECT_GE(distinct.size(), 6u);
    EXPECT_GT(tempos[19], tempos[0]) << "the last block stages drive harder than the first";
    EXPECT_TRUE(std::is_sorted(tempos.begin(), tempos.end())) << "no stage tune is slower than the one before";
}

// Peak and loudness of the first pass (plus two seconds) at the game's best format, before any fade.
struct Level {
    int peak;
    double rms;
    double quietest_second_rms;
};

Level measure(const Tune& tune, double seconds)
{
    TunePlayer p;
    tune_player_setup(&p, 2, RATE, 16);
    tune_player_start(&p, &tune, 0);
    Level level{0, 0, 1e9};
    double sum = 0;
    long count = 0;
    std::vector<int16_t> block(static_cast<size_t>(RATE) * 2);
    int whole_seconds = static_cast<int>(std::ceil(seconds));
    for (int s = 0; s < whole_seconds; s++) {
        tune_render(&p, block.data(), RATE);
        double second_sum = 0;
        for (int16_t v : block) {
            level.peak = std::max(level.peak, std::abs(static_cast<int>(v)));
            second_sum += static_cast<double>(v) * v;
        }
        sum += second_sum;
        count += static_cast<long>(block.size());
        if (s + 1 < seconds) level.quietest_second_rms = std::min(level.quietest_second_rms, std::sqrt(second_sum / block.size()));
    }
    level.rms = std::sqrt(sum / count);
    return level;
}

TEST(TunesContent, NoneClipsAndAllSitBelowTheSoundEffects)
{
    std::map<std::string, Level> by_text;  // stages that share a composition are measured once
    for (const std::string& name : all_names()) {
        std::string text = file_text(tune_path(name));
        if (by_text.count(text)) continue;
        Tune tune = load(name);
        TuneTime t = tune_time(name, tune);
        double seconds = t.intro + t.body + (t.loops ? 2 : 0);
        Level level = measure(tune, seconds);
        by_text[text] = level;
        // Effects are mixed on top at about a quarter of full scale: leave them room.
        EXPECT_LT(level.peak, 32767 * 7 / 10) << name;
        EXPECT_GT(level.peak, 32767 / 10) << name;
        if (name == "splay") continue;
        EXPECT_GT(level.rms, 32767 * 0.05) << name << " is too quiet";
        EXPECT_LT(level.rms, 32767 * 0.20) << name << " is louder than the effects";
        EXPECT_GT(level.quietest_second_rms, 32767 * 0.01) << name << ": no silent second inside the tune";
    }
}

// Not run by default: renders every tune into build/tune_wav/ to listen to or inspect with sox.
TEST(TunesContent, DISABLED_WriteWavs)
{
    std::filesystem::path folder = TEST_BINARY_DIR "/tune_wav";
    std::filesystem::create_directories(folder);
    for (const std::string& name : all_names()) {
        Tune tune = load(name);
        TuneTime t = tune_time(name, tune);
        int seconds = static_cast<int>(std::ceil(t.intro + t.body)) + 3;
        std::string error;
        EXPECT_TRUE(tune_write_wav(tune_path(name).c_str(), (folder / (name + ".wav")).c_str(), seconds, &error))
            << name << ": " << error;
    }
}

} // namespace
