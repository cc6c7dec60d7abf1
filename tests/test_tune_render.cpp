// test_tune_render.cpp -- the synthesiser measured on rendered buffers: pitch, length, mixing, loops, fades, formats.
#include "harness/harness.h"
#include "tune_test_util.h"

#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace {

const int RATE = 44100;

TEST(TuneRender, OneNoteHasItsPitchAndLength)
{
    // o4 a is 440 Hz; a whole note at tempo 120 lasts 2 s; q8 holds it to the end, then 30 ms of release.
    Tune t = parse_ok("A @3 q8 o4 a1");
    // Three seconds of mono, leaving a second after the note for its release.
    std::vector<int16_t> s = play16(t, 1, RATE, 3 * RATE);
    // The second from 0.5 s to 1.5 s lies wholly inside the note and must hold 440 cycles, give or
    // take 2.
    int cycles = rising_crossings(s, RATE / 2, RATE / 2 + RATE);
    EXPECT_NEAR(cycles, 440, 2);
    // The last 100 samples before 2 s are still loud, so q8 holds the note to its end.
    EXPECT_GT(peak(s, 2 * RATE - 100, 2 * RATE), 3000);
    // Silent from 35 ms after the note's end: the 30 ms release plus 5 ms of margin.
    EXPECT_EQ(peak(s, 2 * RATE + RATE * 35 / 1000, 3 * RATE), 0);
    EXPECT_GT(peak(s, 2 * RATE, 2 * RATE + RATE * 10 / 1000), 0);   // the release, not a cut
}

TEST(TuneRender, EveryVoiceSoundsInsideTheRange)
{
    // Voices @0 to @5, each at full volume, must reach over 4000 and stay below full scale.
    for (int voice = 0; voice <= 5; voice++) {
        std::string text = "A v15 @" + std::to_string(voice) + " o3 c2";
        std::vector<int16_t> s = play16(parse_ok(text), 2, RATE, RATE);
        int p = peak(s, 0, s.size());
        EXPECT_GT(p, 4000) << text;
        EXPECT_LT(p, 32767) << text;
    }
}

TEST(TuneRender, TuneVolumeScalesEveryTrack)
{
    const char* tracks = "A v15 @2 o4 a2\nB v8 @3 p4 o3 e2\n";
    std::vector<int16_t> full = play16(parse_ok(tracks), 2, RATE, RATE / 2);
    std::vector<int16_t> half = play16(parse_ok(std::string("#volume 50\n") + tracks), 2, RATE, RATE / 2);
    int a = peak(full, 0, full.size()), b = peak(half, 0, half.size());
    EXPECT_GT(a, 8000);
    // #volume 50 must halve the peak, to within 1% of the full-volume peak.
    EXPECT_NEAR(b, a / 2, a / 100);
}

TEST(TuneRender, GateAndTempoPlaceTheNotes)
{
    // tempo 240: a quarter is 0.25 s; q4 holds each note for half of it.
    Tune t = parse_ok("#tempo 240\nA q4 E0,0,15,0 c c");
    // One quarter is 11025 samples; 200 samples are kept clear on each side of every gate edge.
    std::vector<int16_t> s = play16(t, 1, RATE, RATE / 2);
    int quarter = RATE / 4;
    EXPECT_GT(peak(s, 0, quarter / 2 - 200), 1000);
    EXPECT_EQ(peak(s, quarter / 2 + 200, quarter), 0);
    EXPECT_GT(peak(s, quarter + 200, quarter + quarter / 2 - 200), 1000);
}

TEST(TuneRender, RestIsSilent)
{
    std::vector<int16_t> s = play16(parse_ok("A r4 c4"), 2, RATE, RATE);
    // 2 * RATE / 2 values are the first half second, all of the r4.
    EXPECT_EQ(peak(s, 0, 2 * RATE / 2), 0);
    EXPECT_GT(peak(s, 2 * RATE / 2, 2 * RATE), 1000);
}

TEST(TuneRender, TwoTracksMixAsTheirSum)
{
    const char* a = "A @2 o4 c4 e4 g4\n";
    const char* b = "B @3 o3 p4 g2 r4\n";
    std::vector<int16_t> sa = play16(parse_ok(a), 2, RATE, RATE);
    std::vector<int16_t> sb = play16(parse_ok(b), 2, RATE, RATE);
    std::vector<int16_t> both = play16(parse_ok(std::string(a) + b), 2, RATE, RATE);
    ASSERT_EQ(both.size(), sa.size());
    int mismatches = 0;
    // Every value of the joint render must equal the exact sum of the two separate ones, so mixing
    // neither scales nor clips here.
    for (size_t i = 0; i < both.size(); i++) mismatches += both[i] != sa[i] + sb[i];
    EXPECT_EQ(mismatches, 0);
    // Makes sure the second track is not silent, or the sum would prove nothing.
    EXPECT_GT(peak(sb, 0, sb.size()), 1000);
}

TEST(TuneRender, LoopPointRepeatsAndTheEndStops)
{
    // c8 r8 at tempo 120: half a second a round.
    TunePlayer looped, once;
    // The two tunes differ only in L: the looped one repeats c8 r8 after its first c8, the other
    // ends after 0.75 s.
    Tune tl = parse_ok("A v15 c8 L c8 r8"), to = parse_ok("A v15 c8 c8 r8");
    tune_player_setup(&looped, 1, RATE, 16);
    tune_player_setup(&once, 1, RATE, 16);
    tune_player_start(&looped, &tl, 0);
    tune_player_start(&once, &to, 0);
    std::vector<int16_t> sl = render16(&looped, 10 * RATE + RATE / 4);
    std::vector<int16_t> so = render16(&once, 2 * RATE);
    size_t round = 10 * RATE - RATE / 4;   // round 19 of the loop starts 0.25 + 19 * 0.5 s in
    // The first 0.125 s of that round's c8, with 500 samples spared at each end, must be loud.
    EXPECT_GT(peak(sl, round + 500, round + RATE / 8 - 500), 3000);
    // The end of the round before, inside its r8, must be silent once 2000 samples for the release
    // have passed.
    EXPECT_EQ(peak(sl, round - RATE / 8 + 2000, round - 10), 0);
    EXPECT_EQ(looped.state, TUNE_PLAYING);
    // The one-shot tune is silent from one second on, and its player has gone idle, while the
    // looped one still plays.
    EXPECT_EQ(peak(so, RATE, 2 * RATE), 0);
    EXPECT_EQ(once.state, TUNE_IDLE);
}

TEST(TuneRender, FadeOutReachesSilenceInTimeThenStops)
{
    // The note loops, so only the fade can end it.
    Tune t = parse_ok("A v15 @2 E2,0,15,30 q8 L c1");
    TunePlayer p;
    tune_player_setup(&p, 2, RATE, 16);
    tune_player_start(&p, &t, 0);
    render16(&p, RATE / 2);
    tune_player_fadeout(&p, 1500);
    std::vector<int16_t> s = render16(&p, RATE * 1500 / 1000);
    // Indices are interleaved: first is the fade's first 0.1 s, middle 0.7 to 0.8 s, last the
    // final 10 ms.
    int first = peak(s, 0, 2 * RATE / 10), middle = peak(s, 2 * RATE * 7 / 10, 2 * RATE * 8 / 10);
    int last = peak(s, s.size() - 2 * RATE / 100, s.size());
    EXPECT_GT(first, 4000);
    // The middle must lie between 40% and 60% of the start, so the fade is about half done near
    // half its time.
    EXPECT_LT(middle, first * 6 / 10);
    EXPECT_GT(middle, first * 4 / 10);
    EXPECT_LT(last, first / 50);
    // The fade's end leaves the player idle, and rendering on stays silent.
    EXPECT_EQ(p.state, TUNE_IDLE);
    std::vector<int16_t> after = render16(&p, RATE / 10);
    EXPECT_EQ(peak(after, 0, after.size()), 0);
}

TEST(TuneRender, StopIsSilentAfterAShortRamp)
{
    Tune t = parse_ok("A v15 @4 L c1");
    TunePlayer p;
    tune_player_setup(&p, 2, RATE, 16);
    tune_player_start(&p, &t, 0);
    std::vector<int16_t> before = render16(&p, RATE / 4);
    tune_player_stop(&p);
    // Stop clears the tune at once, but the rendered output still ramps down.
    EXPECT_EQ(p.tune, nullptr);
    std::vector<int16_t> s = render16(&p, RATE / 10);
    // The ramp length in interleaved values, two per frame.
    size_t ramp = 2 * RATE * TUNE_STOP_RAMP_MS / 1000;
    EXPECT_GT(peak(before, before.size() - 400, before.size()), 4000);
    // before.size() - 2 is the left value of the last frame before the stop, compared with the
    // first left value after it.
    EXPECT_LT(std::abs(s[0] - before[before.size() - 2]), 1000);   // no jump to zero
    // The first half of the ramp is still loud; from two values past its end everything is zero.
    EXPECT_GT(peak(s, 0, ramp / 2), 1000);
    EXPECT_EQ(peak(s, ramp + 2, s.size()), 0);
    EXPECT_EQ(p.state, TUNE_IDLE);
}

TEST(TuneRender, RestartWhilePlayingBeginsFromTheTop)
{
    Tune t = parse_ok("A v15 r4 c4");
    TunePlayer p;
    tune_player_setup(&p, 1, RATE, 16);
    tune_player_start(&p, &t, 0);
    // 0.75 s is a quarter second into the c4, which starts at 0.5 s.
    render16(&p, RATE * 3 / 4);              // into the note
    tune_player_start(&p, &t, 0);
    std::vector<int16_t> s = render16(&p, RATE / 2);
    // After the first 10 ms the restarted tune must be silent for the rest of its 0.5 s r4.
    EXPECT_EQ(peak(s, RATE / 100, RATE / 2), 0);    // the old note ramps out, the rest follows
}

TEST(TuneRender, NextTuneStartsWithFreshSettings)
{
    // The first tune sets vibrato, a low volume, another voice and hard-left pan; none of it may
    // reach the second.
    Tune first = parse_ok("A M200,20 v3 @5 p0 L c1"), second = parse_ok("A @3 q8 o4 a1");
    TunePlayer p;
    tune_player_setup(&p, 2, RATE, 16);
    tune_player_start(&p, &first, 0);
    render16(&p, RATE / 2);
    tune_player_start(&p, &second, 0);
    std::vector<int16_t> s = render16(&p, RATE);
    // a steady 440 Hz in both ears, at the starting volume: no vibrato, noise or pan left over
    size_t from = 2 * (RATE / 10), to = from + RATE;   // 0.1 s to 0.6 s, interleaved
    // RATE interleaved values are half a second, so 440 Hz gives 220 crossings in the left channel
    // and, offset by one, in the right.
    EXPECT_NEAR(rising_crossings(s, from, to, 2), 220, 1);
    EXPECT_NEAR(rising_crossings(s, from + 1, to + 1, 2), 220, 1);
    EXPECT_EQ(p.tracks[0].voice.vib_depth, 0);
    // The level must match a fresh player rendering the second tune alone, to within 100.
    EXPECT_NEAR(peak(s, from, to), peak(play16(second, 2, RATE, RATE), from, to), 100);
}

TEST(TuneRender, StartWithoutTuneStaysSilent)
{
    TunePlayer p;
    tune_player_setup(&p, 2, RATE, 16);
    // A null tune leaves the player idle, and its 1000 rendered frames are all zero.
    tune_player_start(&p, nullptr, 0);
    EXPECT_EQ(p.state, TUNE_IDLE);
    std::vector<int16_t> s = render16(&p, 1000);
    EXPECT_EQ(peak(s, 0, s.size()), 0);
}

TEST(TuneRender, OutputFormats)
{
    Tune t = parse_ok("A v15 @3 q8 o4 a1");
    {   // 8-bit unsigned mono at 11025 Hz: one byte a frame, silence at 128, same pitch
        TunePlayer p;
        tune_player_setup(&p, 1, 11025, 8);
        // Frame size: one byte for mono 8-bit, four for 16-bit stereo below.
        EXPECT_EQ(tune_frame_bytes(&p), 1);
        tune_player_start(&p, &t, 0);
        std::vector<uint8_t> b(3 * 11025, 0);
        tune_render(&p, b.data(), 3 * 11025);
        std::vector<int16_t> centred(b.size());
        // Shifts unsigned 8-bit samples, whose silence is 128, to centre on zero so the same
        // measures apply.
        for (size_t i = 0; i < b.size(); i++) centred[i] = static_cast<int16_t>(b[i] - 128);
        EXPECT_NEAR(rising_crossings(centred, 11025 / 2, 11025 / 2 + 11025), 440, 2);
        EXPECT_GT(peak(centred, 0, 11025), 10);
        // The last byte is silence, the note having ended after 2 s.
        EXPECT_EQ(b.back(), 128);
    }
    {   // 16-bit stereo at 44100 Hz: pan hard left leaves the right channel silent
        Tune left = parse_ok("A v15 @3 p0 o4 a1");
        TunePlayer p;
        tune_player_setup(&p, 2, RATE, 16);
        EXPECT_EQ(tune_frame_bytes(&p), 4);
        tune_player_start(&p, &left, 0);
        std::vector<int16_t> s = render16(&p, RATE);
        EXPECT_NEAR(rising_crossings(s, 0, s.size(), 2), 440, 2);
        int right = 0;
        for (size_t i = 1; i < s.size(); i += 2) right = std::max(right, std::abs(static_cast<int>(s[i])));
        EXPECT_EQ(right, 0);
    }
    {   // 22050 Hz keeps the tempo: the whole note still ends after 2 s
        std::vector<int16_t> s = play16(t, 1, 22050, 3 * 22050);
        EXPECT_GT(peak(s, 2 * 22050 - 200, 2 * 22050), 3000);
        // Silent from 2 s plus 1/25 s, 882 samples, after the note's end at 22050 Hz.
        EXPECT_EQ(peak(s, 2 * 22050 + 22050 / 25, 3 * 22050), 0);
    }
}

} // namespace

namespace {

TEST(TuneRender, WavFileForListening)
{
    TempDir dir;
    std::string once = dir.file("once.pttune"), loop = dir.file("loop.pttune"), wav = dir.file("out.wav");
    dir.write("once.pttune", "A c4\n"); // half a second and a release: stops within the first second
    dir.write("loop.pttune", "A L c4\n");
    auto wav_size = [&] {
        // Opening at the end makes tellg report the file's size.
        std::ifstream in(wav, std::ios::binary | std::ios::ate);
        return static_cast<long>(in.tellg());
    };
    std::string error;
    ASSERT_TRUE(tune_write_wav(once.c_str(), wav.c_str(), 5, &error)) << error;
    // 44 header bytes plus 0.6 s of 4-byte frames at 44100 Hz, 105840 bytes, although the limit
    // passed is 5 s.
    EXPECT_EQ(wav_size(), 44 + 44100 * 4 * 6 / 10);
    ASSERT_TRUE(tune_write_wav(loop.c_str(), wav.c_str(), 2, &error)) << error;
    // The looping tune never ends, so it fills the whole 2 s limit: 44 + 352800 bytes.
    EXPECT_EQ(wav_size(), 44 + 44100 * 4 * 2);
    std::ifstream in(wav, std::ios::binary);
    char head[12];
    in.read(head, 12);
    EXPECT_EQ(std::string(head, 4), "RIFF");
    EXPECT_EQ(std::string(head + 8, 4), "WAVE");
    // A missing input file makes the writer fail.
    EXPECT_FALSE(tune_write_wav(dir.file("none.pttune").c_str(), wav.c_str(), 2, &error));
}

// Random damage to a good tune: every result is either refused or plays, never crashes or hangs.
TEST(TuneRender, DamagedTunesAreRefusedOrPlayed)
{
    // A tune that uses most of the format's commands, repeats and a loop in each of two tracks, as
    // the seed for damage.
    const std::string good = "#tempo 150\nA @1 v12 E5,80,10,60 M15,6 o5 l8 L [ c e g | >c< ]3 r4\n"
                             "B @5 t90 q3 p4 [[c d]2 e]2 L c1^4\n";
    // A fixed seed gives the same 1500 damaged texts on every run.
    uint32_t seed = 12345;
    // A linear congruential step; the shift drops the weakest low bits before the modulo takes the
    // result into 0..n-1.
    auto next = [&](uint32_t n) { seed = seed * 1103515245u + 12345u; return (seed >> 8) % n; };
    // sizeof minus one below leaves out the terminating NUL.
    const char alphabet[] = "abcdefgrlotv@pqEM[]|L^<>+-#.,;0123456789 \n\x01\xff";
    int accepted = 0;
    for (int round = 0; round < 1500; round++) {
        std::string text = good;
        // One to four edits a round, each a replacement, an insertion, or an erasure of 1 to 8
        // bytes.
        for (uint32_t k = next(4) + 1; k > 0; k--) {
            size_t at = next(static_cast<uint32_t>(text.size()));
            switch (next(3)) {
            case 0: text[at] = alphabet[next(sizeof alphabet - 1)]; break;
            case 1: text.insert(at, 1, alphabet[next(sizeof alphabet - 1)]); break;
            default: text.erase(at, 1 + next(8)); break;
            }
        }
        Tune t;
        std::string error;
        if (!tune_parse(text.data(), text.size(), &t, &error)) {
            // A refusal must always come with a message.
            EXPECT_FALSE(error.empty());
            continue;
        }
        accepted++;
        TunePlayer p;
        tune_player_setup(&p, 1, 11025, 8);
        tune_player_start(&p, &t, 0);
        std::vector<uint8_t> out(11025 / 5);
        // An accepted tune is rendered for 0.2 s of 8-bit mono; the round passes simply by
        // returning.
        tune_render(&p, out.data(), static_cast<int>(out.size()));
    }
    // Over 100 accepted texts make sure the rendering path is exercised, not only refusal.
    EXPECT_GT(accepted, 100);
}

} // namespace
