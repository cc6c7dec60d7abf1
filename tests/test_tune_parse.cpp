// test_tune_parse.cpp -- the tune text format: what it means, and what it refuses.
#include "harness/harness.h"
#include "tune_test_util.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace {

// The length in ticks of each note and rest in the track, in order; events of other kinds are
// skipped.
std::vector<uint32_t> durations(const Tune& t, int track)
{
    std::vector<uint32_t> d;
    for (const TuneEvent& e : t.tracks[track].events)
        if (e.kind == EV_NOTE || e.kind == EV_REST) d.push_back(e.ticks);
    return d;
}

// Each note's key, or -1 for a rest, so a whole track compares as one vector.
std::vector<int> keys(const Tune& t, int track)
{
    std::vector<int> k;
    for (const TuneEvent& e : t.tracks[track].events)
        if (e.kind == EV_NOTE) k.push_back(e.key);
        else if (e.kind == EV_REST) k.push_back(-1);
    return k;
}

TEST(TuneParse, NotesLengthsAndOctaves)
{
    // Traced: o4 c is 48, d+ and e- are both 51, >c is 60, <b is 59, a is 57. The default quarter
    // is 48 ticks, r8 24; after l16 a bare c is 12, c8. is 24+12, c4^8 is 48+24, c^ is 12+12,
    // a32.. is 6+3+1.
    Tune t = parse_ok("A o4 c d+ e- r8 >c <b l16 c c8. c4^8 c^ a32..\n");
    EXPECT_EQ(keys(t, 0), (std::vector<int>{48, 51, 51, -1, 60, 59, 48, 48, 48, 48, 57}));
    EXPECT_EQ(durations(t, 0), (std::vector<uint32_t>{48, 48, 48, 24, 48, 48, 12, 36, 72, 24, 6 + 3 + 1}));
    // No L in the track leaves loop_index at -1, and with no #tempo the tempo is 120.
    EXPECT_EQ(t.tracks[0].loop_index, -1);
    EXPECT_EQ(t.tempo, 120);
}

TEST(TuneParse, EquivalentSpellings)
{
    // Each left text must expand to the right one: a bare '[...]' repeats twice, '|' ends the last
    // round early, ';' starts a comment, CRLF ends a line, and lines of the same letter join up.
    const char* pairs[][2] = {
        {"A [c d | e]3", "A c d e c d e c d"},
        {"A [c [d]2 ]2", "A c d d c d d"},
        {"A [c d]", "A c d c d"},
        {"A [c | d]1", "A c"},
        {"A c4.", "A c4^8"},
        {"A l8 c", "A c8"},
        {"A c ; e f g", "A c"},
        {"A c\r\nA d\r\n", "A c d"},
        {"A c+ d- e#", "A c# c# f"},
    };
    for (auto& p : pairs) {
        Tune a = parse_ok(p[0]), b = parse_ok(p[1]);
        EXPECT_EQ(keys(a, 0), keys(b, 0)) << p[0];
        EXPECT_EQ(durations(a, 0), durations(b, 0)) << p[0];
    }
}

TEST(TuneParse, DirectivesTracksAndLoopPoint)
{
    // Track B gets no line and stays empty, while C's line fills the third track; loop_index 1 is
    // the position of d, the first event after L.
    Tune t = parse_ok("; comment\n#title x\n#tempo 150\n#volume 40\nA c L d\nC e\nA e\n");
    EXPECT_EQ(t.tempo, 150);
    EXPECT_EQ(t.volume, 40);
    // With no #volume directive the volume is 100.
    EXPECT_EQ(parse_ok("A c").volume, 100);
    EXPECT_EQ(keys(t, 0), (std::vector<int>{48, 50, 52}));
    EXPECT_EQ(t.tracks[0].loop_index, 1);
    EXPECT_TRUE(t.tracks[1].events.empty());
    EXPECT_EQ(keys(t, 2), (std::vector<int>{52}));
}

// Columns count from 1 at the line's first byte and point at the start of the offending token: in
// "A o8 b >c" column 8 is the '>' that would lift the octave to 9.
TEST(TuneParse, ErrorsNameLineAndColumn)
{
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"A c d x", "line 1, column 7: unknown command 'x'"},
        {"A c\nB  c t0", "line 2, column 7: tempo must be 20..600"},
        {"A o99", "line 1, column 4: octave must be 0..8"},
        {"A c0", "line 1, column 4: length must be"},
        {"A c5", "line 1, column 4: length must be"},
        {"A v16", "line 1, column 4: volume must be 0..15"},
        {"A o8 b >c", "line 1, column 8: octave must be 0..8"},
        {"A o0 c-", "line 1, column 6: note out of range"},
        {"A c\nA [c d\n", "line 2, column 3: '[' without ']'"},
        {"A c ]", "line 1, column 5: ']' without '['"},
        {"A c |", "line 1, column 5: '|' outside a repeat"},
        {"A [c]0", "line 1, column 6: repeat count must be 1..99"},
        {"A ^8", "line 1, column 3: '^' must follow a note or rest"},
        {"A v10 ^8", "line 1, column 7: '^' must follow a note or rest"},
        {"A [|c]1^8", "line 1, column 8: '^' must follow a note or rest"},
        {"A [c|d]1^8", "line 1, column 9: '^' must follow a note or rest"},
        {"A [c d]2^8", "line 1, column 9: '^' must follow a note or rest"},
        {"A E1,2,3", "line 1, column 9: E: ',' expected"},
        {"A M10", "line 1, column 6: M: ',' expected"},
        {"A c L v10", "line 1, column 5: no note or rest after the loop point"},
        {"A L c L d", "line 1, column 7: second loop point in one track"},
        {"A [L c]", "line 1, column 4: loop point inside a repeat"},
        {"A c123456", "line 1, column 4: number too large"},
        {"#tempo 0", "line 1, column 8: tempo must be 20..600"},
        {"#volume 0", "line 1, column 9: volume must be 1..100"},
        {"#volume 101", "line 1, column 9: volume must be 1..100"},
        {"#speed 9", "line 1, column 1: unknown directive"},
        {"I c", "line 1, column 1: a line starts with a track letter"},
        {"Ac", "line 1, column 2: a blank must follow the track letter"},
        {"; タイトル\nA c ど", "line 2, column 5: unexpected byte 0xE3"},
        {"A c\nA d\x01", "line 2, column 4: not a text file"},
        {"", "empty file"},
        {"; nothing\n\n", "no track holds any music"},
    };
    for (const Case& c : cases) {
        Tune t;
        std::string error;
        EXPECT_FALSE(tune_parse(c.text, std::strlen(c.text), &t, &error)) << c.text;
        // rfind at 0 checks that the error begins with the expected text, so "length must be" is
        // matched as a prefix.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
        // A refused parse leaves every track of the output empty.
        for (const TuneTrack& tr : t.tracks) EXPECT_TRUE(tr.events.empty());
    }
}

TEST(TuneParse, RunawayRepeatsAndHugeInputAreBounded)
{
    Tune t;
    std::string error;
    // Six nested 99-fold repeats would expand to about 9.4e11 notes; the parser must refuse with
    // "tune too long" rather than expand them.
    std::string nested = "A [[[[[[c d e f]99]99]99]99]99]99";
    EXPECT_FALSE(tune_parse(nested.data(), nested.size(), &t, &error));
    EXPECT_NE(error.find("tune too long"), std::string::npos);

    std::string big = "A ";
    while (big.size() <= TUNE_MAX_FILE_BYTES) big += "c d e f g a b ";
    EXPECT_FALSE(tune_parse(big.data(), big.size(), &t, &error));
    EXPECT_EQ(error, "file too large");

    std::string many = "A ";
    // One note more than TUNE_MAX_EVENTS.
    for (int i = 0; i < TUNE_MAX_EVENTS + 1; i++) many += "c";
    EXPECT_FALSE(tune_parse(many.data(), many.size(), &t, &error));
    EXPECT_NE(error.find("tune too long"), std::string::npos);

    std::string binary(4096, '\0');
    for (size_t i = 0; i < binary.size(); i++) binary[i] = static_cast<char>(i * 37);
    // Only refusal is required here; the message is not checked.
    EXPECT_FALSE(tune_parse(binary.data(), binary.size(), &t, &error));

    std::string tied = "A c1";
    // A whole note tied to 100 more whole notes is refused as one note too long.
    for (int i = 0; i < 100; i++) tied += "^1";
    EXPECT_FALSE(tune_parse(tied.data(), tied.size(), &t, &error));
    EXPECT_NE(error.find("note too long"), std::string::npos);
}

TEST(TuneParse, CheckFileReadsFromDisk)
{
    TempDir dir;
    std::string good = dir.file("good.pttune"), bad = dir.file("bad.pttune");
    dir.write("good.pttune", "#tempo 90\nA c d e\n");
    dir.write("bad.pttune", "A c\nA d z\n");
    std::string error;
    EXPECT_TRUE(tune_check_file(good.c_str(), &error)) << error;
    EXPECT_FALSE(tune_check_file(bad.c_str(), &error));
    // The file check reports in the same line-and-column form as tune_parse.
    EXPECT_EQ(error, "line 2, column 5: unknown command 'z'");
    EXPECT_FALSE(tune_check_file(dir.file("missing.pttune").c_str(), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(TuneParse, ExampleInTheFormatDocumentParses)
{
    std::ifstream doc(TEST_SOURCE_DIR "/docs/tune-format.md");
    std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    size_t from = text.find("## Example");
    ASSERT_NE(from, std::string::npos);
    // Skips the four bytes of "```\n" opening the first fenced block after the heading; the block
    // ends at the next fence.
    from = text.find("```\n", from) + 4;
    size_t to = text.find("```", from);
    Tune t = parse_ok(text.substr(from, to - from));
    // Sums the ticks from the loop point to the track's end, the length that repeats.
    auto ticks_after_loop = [&](int track) {
        uint32_t sum = 0;
        const TuneTrack& tr = t.tracks[track];
        for (size_t i = tr.loop_index; i < tr.events.size(); i++) sum += tr.events[i].ticks;
        return sum;
    };
    // All three tracks repeat exactly four whole notes, so they stay in step however many times
    // the loop comes round.
    EXPECT_EQ(ticks_after_loop(0), 4u * TUNE_TICKS_WHOLE);
    EXPECT_EQ(ticks_after_loop(1), 4u * TUNE_TICKS_WHOLE);
    EXPECT_EQ(ticks_after_loop(2), 4u * TUNE_TICKS_WHOLE);
}

} // namespace

namespace {

TEST(TuneParse, EveryTuneOfTheGameChecks)
{
    // Checks every .pttune file in the game's music folder; the count below fails the test if the
    // folder holds none.
    std::filesystem::path folder = TEST_SOURCE_DIR "/assets/music";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".pttune") continue;
        std::string error;
        EXPECT_TRUE(tune_check_file(entry.path().c_str(), &error)) << entry.path() << ": " << error;
        count++;
    }
    EXPECT_GT(count, 0);
}

} // namespace
