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

#include "frame/run_vars.h"
#include "tune/tune.h"

namespace {

const int RATE = 44100;

std::string tune_path(const std::string& name) { return std::string(TEST_SOURCE_DIR "/assets/music/") + name + ".pttune"; }

std::vector<std::string> stage_names()
{
    std::vector<std::string> names;
    char buf[16];
    for (int i = 1; i <= STAGE_BOSS; i++) {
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
    long intro_ticks, body_ticks; // the same in beats of 48 ticks, whatever the tempo
};

TrackTime track_time(const TuneTrack& track, int tempo)
{
    TrackTime tt{false, track.loop_index >= 0, 0, 0, 0, 0};
    for (size_t i = 0; i < track.events.size(); i++) {
        const TuneEvent& ev = track.events[i];
        if (ev.kind == EV_TEMPO) tempo = ev.a;
        if (ev.kind != EV_NOTE && ev.kind != EV_REST) continue;
        if (ev.kind == EV_NOTE) tt.has_sound = true;
        double seconds = ev.ticks * 60.0 / (tempo * 48.0);
        bool in_body = tt.loops && static_cast<int>(i) >= track.loop_index;
        (in_body ? tt.body : tt.intro) += seconds;
        (in_body ? tt.body_ticks : tt.intro_ticks) += ev.ticks;
    }
    return tt;
}

// The timing of the whole tune; every sounding track must agree on it when the tune loops.
struct TuneTime {
    bool loops;
    double intro, body;  // body 0 for a tune that ends; intro is then its whole length
    long intro_ticks, body_ticks;
    int tracks_sounding;  // tracks with a note
};

TuneTime tune_time(const std::string& name, const Tune& tune)
{
    TuneTime total{false, 0, 0, 0, 0, 0};
    for (const TuneTrack& track : tune.tracks) {
        TrackTime tt = track_time(track, tune.tempo);
        if (!tt.has_sound) {
            EXPECT_TRUE(track.events.empty()) << name << ": a track of rests alone has lost its notes";
            continue;
        }
        if (total.tracks_sounding++ == 0) {
            total = {tt.loops, tt.intro, tt.body, tt.intro_ticks, tt.body_ticks, 1};
            continue;
        }
        EXPECT_EQ(tt.loops, total.loops) << name << ": every track loops, or none";
        if (total.loops) {
            EXPECT_NEAR(tt.intro, total.intro, 0.001) << name << ": tracks reach the loop point together";
            EXPECT_NEAR(tt.body, total.body, 0.001) << name << ": tracks loop together";
        }
        total.intro = std::max(total.intro, tt.intro);
        total.intro_ticks = std::max(total.intro_ticks, tt.intro_ticks);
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

// Each tune is as long as it was written, to the beat, with every track sounding: a tune cut short, a bar
// or a track lost, or a tempo gone wrong is caught here, while the seconds stay within what its scene needs.
TEST(TunesContent, EachLastsAsLongAsItsSceneAndLoopsWhereItMust)
{
    const int BEAT = 48; // ticks
    struct Case {
        std::string name;
        bool loops;
        int tracks;                             // tracks with notes
        int intro_beats, body_beats;            // body 0 for a tune that ends
        double min_first_pass, max_first_pass;  // seconds from the start to the first time round
    };
    std::vector<Case> cases = {
        {"title", true, 5, 8, 64, 30, 40},         // a two-bar lead-in, then 16 bars round and round
        {"boss_clear", true, 5, 16, 16, 13, 17},   // the boss-clear event lasts about 15 s
        {"ending", true, 4, 0, 64, 32, 40},        // the staff roll scrolls for 32 s before the fade
        {"stage21", true, 5, 0, 128, 40, 50},
    };
    // The block stages by composition: stages that share one are the same file (checked below).
    const struct { int first, last, beats; } compositions[] = {
        {1, 3, 96}, {4, 6, 96}, {7, 9, 96}, {10, 12, 112}, {13, 15, 112}, {16, 18, 128}, {19, 20, 128},
    };
    for (auto [first, last, beats] : compositions)
        for (int i = first; i <= last; i++) cases.push_back({stage_names()[i - 1], true, 5, 0, beats, 40, 50});
    cases.push_back({"stage00", true, 5, 0, 96, 40, 50});  // from save.dat: as stage 1
    cases.push_back({"stage99", true, 5, 0, 128, 40, 50}); // as stage 20

    for (const Case& c : cases) {
        Tune tune = load(c.name);
        TuneTime t = tune_time(c.name, tune);
        EXPECT_EQ(t.loops, c.loops) << c.name;
        EXPECT_EQ(t.tracks_sounding, c.tracks) << c.name;
        EXPECT_EQ(t.intro_ticks, long(c.intro_beats) * BEAT) << c.name;
        EXPECT_EQ(t.body_ticks, long(c.body_beats) * BEAT) << c.name;
        double first_pass = t.intro + t.body;
        EXPECT_GE(first_pass, c.min_first_pass) << c.name;
        EXPECT_LE(first_pass, c.max_first_pass) << c.name;
        if (c.name.rfind("stage", 0) == 0 && c.name != "stage21") {
            EXPECT_GE(t.body, 40.0) << c.name << ": a stage tune runs 40 s before it repeats";
        }
    }
    // the logo's chime: one short phrase over the logo's 15 frames, no loop
    Tune splay = load("splay");
    TuneTime t = tune_time("splay", splay);
    EXPECT_FALSE(t.loops);
    EXPECT_EQ(t.tracks_sounding, 3);
    EXPECT_EQ(t.intro_ticks, 30);
    EXPECT_GE(t.intro, 0.25);
    EXPECT_LE(t.intro, 0.4);
}

// Two tunes are one composition when their notes are the same, whatever their comments say.
bool same_notes(const Tune& a, const Tune& b)
{
    if (a.tempo != b.tempo) return false;
    for (int k = 0; k < TUNE_TRACKS; k++) {
        const TuneTrack &p = a.tracks[k], &q = b.tracks[k];
        if (p.loop_index != q.loop_index || p.events.size() != q.events.size()) return false;
        for (size_t i = 0; i < p.events.size(); i++) {
            const TuneEvent &e = p.events[i], &f = q.events[i];
            if (e.kind != f.kind || e.key != f.key || e.a != f.a || e.b != f.b || e.c != f.c || e.d != f.d || e.ticks != f.ticks)
                return false;
        }
    }
    return true;
}

TEST(TunesContent, BlockStagesHaveAtLeastSixCompositionsThatQuickenTowardTheEnd)
{
    // stages 1-3, 4-6, 7-9, 10-12, 13-15, 16-18 and 19-20 each share a composition (the file itself)
    const int group_first[] = {1, 1, 1, 4, 4, 4, 7, 7, 7, 10, 10, 10, 13, 13, 13, 16, 16, 16, 19, 19};
    std::vector<Tune> compositions;
    std::vector<int> tempos;
    for (int i = 0; i < 20; i++) {
        const std::string name = stage_names()[i];
        EXPECT_EQ(file_text(tune_path(name)), file_text(tune_path(stage_names()[group_first[i] - 1]))) << name;
        Tune tune = load(name);
        tempos.push_back(tune.tempo);
        bool known = false;
        for (const Tune& c : compositions) known = known || same_notes(c, tune);
        if (!known) compositions.push_back(tune);
    }
    EXPECT_EQ(compositions.size(), 7u) << "one composition a group, every group its own";
    EXPECT_EQ(file_text(tune_path("stage00")), file_text(tune_path("stage01")));
    EXPECT_EQ(file_text(tune_path("stage99")), file_text(tune_path("stage20")));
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

} // namespace
