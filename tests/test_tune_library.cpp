// test_tune_library.cpp -- the library calls heard through the platform's mixer: formats, loading, start, stop, fade.
#include "harness/harness.h"
#include "tune/pxtone.h"
#include "sound_measure.h"
#include "tune_test_util.h"
#include "scenes/game_table.h"

namespace {

// The rate the mixer output is measured at. mix(OUT_RATE) yields one second of frames, but the
// vectors hold interleaved stereo values, so the index ranges handed to peak and rising_crossings
// run to 2 * OUT_RATE for one second.
const int OUT_RATE = 44100;
// Only its address is used, as the non-null first argument to pxtone_Ready and pxtone_Reset; a
// null pointer is refused in ReadyAcceptsOnlyTheGameFormats.
int window_stand_in;

// Each test starts headless in a fresh temporary directory holding four tunes, and TearDown resets
// every module so library state cannot carry into the next test.
struct TuneLibrary : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        start_headless(dir.path);
        // One looping whole note o4 a, heard at 440 Hz; the loop point before it keeps it sounding
        // for as long as a test mixes.
        dir.write("music/a440.pttune", "A v15 @3 q8 L o4 a1\n");
        // The same looping note panned with p0; PanNeedsStereo expects it only in the left channel
        // of stereo output.
        dir.write("music/left.pttune", "A v15 @3 p0 L o4 a1\n");
        // An unclosed '[' that the parser refuses, so loading it returns 0 and leaves nothing to
        // start.
        dir.write("music/broken.pttune", "A c d [e f\n");
        dir.write("music/high.pttune", "A v15 @2 E2,0,15,30 q8 L o7 c1\n");
    }
    void TearDown() override { reset_all_modules(); }

    // Output frames as the audio thread would produce them, interleaved stereo.
    static std::vector<int16_t> mix(int frames)
    {
        // Two int16 values a frame, left then right.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        // Mixes in chunks of at most 1024 frames, the last one shorter: 44100 frames are 43 full
        // chunks and one of 68.
        for (int done = 0; done < frames; done += 1024)
            hl_mix_audio(out.data() + 2 * done, std::min(1024, frames - done));
        return out;
    }
    static int ready(int channels, int sps, int bps)
    {
        return pxtone_Ready(&window_stand_in, channels, sps, bps, 0.1f, 1, 0);
    }
};

TEST_F(TuneLibrary, ReadyAcceptsOnlyTheGameFormats)
{
    // All twelve combinations of 1 or 2 channels, three rates and 8 or 16 bits must be accepted.
    for (int ch : {1, 2})
        for (int sps : {11025, 22050, 44100})
            for (int bps : {8, 16}) EXPECT_EQ(ready(ch, sps, bps), 1) << ch << " " << sps << " " << bps;
    struct Bad { int ch, sps, bps; };
    // Each case breaks one field of an otherwise valid format: channels 0 or 3, rate 48000 or 0,
    // bits 24 or 0.
    for (Bad b : {Bad{0, 44100, 16}, Bad{3, 44100, 16}, Bad{2, 48000, 16}, Bad{2, 0, 16}, Bad{2, 44100, 24},
                  Bad{2, 44100, 0}})
        EXPECT_EQ(ready(b.ch, b.sps, b.bps), 0) << b.ch << " " << b.sps << " " << b.bps;
    EXPECT_EQ(pxtone_Ready(nullptr, 2, 44100, 16, 0.1f, 1, 0), 0);
}

TEST_F(TuneLibrary, ResetNeedsReadyAndKeepsTheLoadedTune)
{
    // Reset before any Ready returns 0.
    EXPECT_EQ(pxtone_Reset(&window_stand_in, 2, 44100, 16, 0.1f, 1, 0), 0);
    ASSERT_EQ(ready(2, 44100, 16), 1);
    ASSERT_EQ(pxtone_Tune_Load(nullptr, nullptr, "music/a440.pttune"), 1);
    // Switching to mono 22050 Hz 8-bit keeps the tune: it is started below without being loaded
    // again and still measures 440 Hz.
    ASSERT_EQ(pxtone_Reset(&window_stand_in, 1, 22050, 8, 0.1f, 1, 0), 1);
    pxtone_Tune_Start(0, 0);
    std::vector<int16_t> s = mix(OUT_RATE);
    // Index 22050 is frame 11025, a quarter second in, so the onset is skipped; the step of 2
    // reads only the left channel up to the end at one second.
    EXPECT_NEAR(rising_crossings(s, OUT_RATE / 2, 2 * OUT_RATE, 2), 330, 3);   // 440 Hz over 0.75 s
}

TEST_F(TuneLibrary, StartWithoutATunePlaysNothing)
{
    ready(2, 44100, 16);
    // With nothing loaded Start returns 0, and the whole tenth of a second mixed, 2 * 4410 values,
    // must be exactly zero.
    EXPECT_EQ(pxtone_Tune_Start(0, 0), 0);
    EXPECT_FALSE(tune_library_playing());
    EXPECT_EQ(peak(mix(OUT_RATE / 10), 0, 2 * OUT_RATE / 10), 0);

    EXPECT_EQ(pxtone_Tune_Load(nullptr, nullptr, "music/broken.pttune"), 0);
    pxtone_Tune_Start(0, 0);
    EXPECT_EQ(peak(mix(OUT_RATE / 10), 0, 2 * OUT_RATE / 10), 0);

    // A missing file and a null path both fail the same way.
    EXPECT_EQ(pxtone_Tune_Load(nullptr, nullptr, "music/missing.pttune"), 0);
    EXPECT_EQ(pxtone_Tune_Load(nullptr, nullptr, nullptr), 0);
    pxtone_Tune_Start(0, 0);
    EXPECT_FALSE(tune_library_playing());

    // Release after a good load discards the tune, so the next Start is silent too.
    pxtone_Tune_Load(nullptr, nullptr, "music/a440.pttune");
    pxtone_Tune_Release();
    pxtone_Tune_Start(0, 0);
    EXPECT_EQ(peak(mix(OUT_RATE / 10), 0, 2 * OUT_RATE / 10), 0);
}

TEST_F(TuneLibrary, EveryFormatReachesTheOutputAtItsPitch)
{
    for (int ch : {1, 2})
        for (int sps : {11025, 22050, 44100})
            for (int bps : {8, 16}) {
                SCOPED_TRACE(testing::Message() << ch << " ch " << sps << " Hz " << bps << " bit");
                ASSERT_EQ(ready(ch, sps, bps), 1);
                pxtone_Tune_Load(nullptr, nullptr, "music/a440.pttune");
                pxtone_Tune_Start(0, 0);
                std::vector<int16_t> s = mix(OUT_RATE);
                EXPECT_NEAR(rising_crossings(s, OUT_RATE / 2, 2 * OUT_RATE, 2), 330, 3);
                // Counts the left samples that land on a multiple of 64.
                int steps_of_64 = 0;   // 8-bit music is 256 apart where it reaches the output unstretched
                for (size_t i = 0; i < s.size(); i += 2) steps_of_64 += s[i] % 64 == 0;
                if (bps == 8 && sps == 44100) {
                    // 8-bit at 44100 Hz: every one of the 44100 left samples must sit on that
                    // grid, so nothing between source and output smooths the steps.
                    EXPECT_EQ(steps_of_64, OUT_RATE);
                }
                if (bps == 16) {
                    // 16-bit output must fall on the grid for fewer than half of its samples.
                    EXPECT_LT(steps_of_64, OUT_RATE / 2);
                }
                EXPECT_GT(peak(s, 0, s.size()), 3000);
                // Stopped before the next format is readied and the tune loaded again.
                pxtone_Tune_Stop();
            }
}

// A tune at a half or a quarter of the output rate is raised to it without mirror images of
// its partials: what reaches the output is the note's harmonics alone.
TEST_F(TuneLibrary, LowerRatesReachTheOutputWithoutMirrorImages)
{
    // The reference frequency for note_energy: 440 Hz raised by 15 semitones, about 1046.5 Hz.
    const double O7_C = 440.0 * std::exp2(15 / 12.0);
    for (int sps : {11025, 22050}) {
        ASSERT_EQ(ready(2, sps, 16), 1);
        pxtone_Tune_Load(nullptr, nullptr, "music/high.pttune");
        pxtone_Tune_Start(0, 0);
        // Mixes the first 0.1 s, which is skipped as the attack, plus 16384 frames that are
        // analysed.
        std::vector<int16_t> s = mix(OUT_RATE / 10 + 16384);
        std::vector<double> left(16384);
        // Takes the left value of each analysed frame and scales it into -1..1.
        for (size_t i = 0; i < left.size(); i++) left[i] = s[2 * (OUT_RATE / 10 + i)] / 32768.0;
        NoteEnergy e = note_energy(left, OUT_RATE, O7_C);
        std::printf("%5d Hz tune heard at %d Hz: off-harmonic energy %.1f dB\n", sps, OUT_RATE, e.alias_db());
        EXPECT_LT(e.alias_db(), -50) << sps;
        pxtone_Tune_Stop();
    }
}

TEST_F(TuneLibrary, PanNeedsStereo)
{
    for (int ch : {1, 2}) {
        ready(ch, 44100, 16);
        pxtone_Tune_Load(nullptr, nullptr, "music/left.pttune");
        pxtone_Tune_Start(0, 0);
        std::vector<int16_t> s = mix(OUT_RATE / 4);
        int left = 0, right = 0;
        for (size_t i = 0; i < s.size(); i += 2) {
            left = std::max(left, std::abs(static_cast<int>(s[i])));
            right = std::max(right, std::abs(static_cast<int>(s[i + 1])));
        }
        EXPECT_GT(left, 3000);
        // Stereo leaves the right channel at zero; mono output has both sides equal, so the right
        // peak matches the left one.
        EXPECT_EQ(right, ch == 2 ? 0 : left);
    }
}

TEST_F(TuneLibrary, FadeOutIsSilentAfterItsTimeAndStops)
{
    ready(2, 22050, 16);
    pxtone_Tune_Load(nullptr, nullptr, "music/a440.pttune");
    pxtone_Tune_Start(0, 0);
    std::vector<int16_t> before = mix(OUT_RATE / 4);
    // Fade starts after a quarter second of full-volume playing.
    pxtone_Tune_Fadeout(1500);
    // one source block may already have been rendered before the fade began
    std::vector<int16_t> s = mix(OUT_RATE * 1500 / 1000 + OUT_RATE / 50);
    int loud = peak(before, 0, before.size());
    // Values 44100 to 52920 are frames 22050 to 26460, 0.5 to 0.6 s into the fade; they must keep
    // over 30% of the pre-fade peak.
    EXPECT_GT(peak(s, OUT_RATE, OUT_RATE + OUT_RATE / 5), loud * 3 / 10);   // still sounding half-way
    // The last 882 values, 441 frames or 10 ms, must be below 1% of the pre-fade peak.
    EXPECT_LT(peak(s, s.size() - OUT_RATE / 50, s.size()), loud / 100);
    // Once the fade has run out the library reports not playing, and further mixing is exact
    // silence.
    EXPECT_FALSE(tune_library_playing());
    EXPECT_EQ(peak(mix(OUT_RATE / 10), 0, 2 * OUT_RATE / 10), 0);
}

TEST_F(TuneLibrary, StopAndReleaseSilenceWithinMilliseconds)
{
    // Runs once ending with Stop and once with Release; both must fall silent in the same time.
    for (int release : {0, 1}) {
        ready(1, 11025, 8);
        pxtone_Tune_Load(nullptr, nullptr, "music/a440.pttune");
        pxtone_Tune_Start(0, 0);
        mix(OUT_RATE / 4);
        if (release) pxtone_Tune_Release();
        else pxtone_Tune_Stop();
        std::vector<int16_t> s = mix(OUT_RATE / 10);
        // 2 * 44100 * 30 / 1000 = 2646 values, 1323 frames or 30 ms; every value after that must
        // be zero.
        int settle = 2 * OUT_RATE * 30 / 1000;   // a source block of 23 ms, then the 4 ms ramp
        EXPECT_EQ(peak(s, settle, s.size()), 0) << release;
        EXPECT_FALSE(tune_library_playing());
    }
}

TEST_F(TuneLibrary, ReleaseClosesTheLibrary)
{
    ready(2, 44100, 16);
    pxtone_Tune_Load(nullptr, nullptr, "music/a440.pttune");
    pxtone_Tune_Start(0, 0);
    // After pxtone_Release, mixing is silent, Start returns 0, and Reset fails as it does before
    // any Ready.
    pxtone_Release();
    EXPECT_EQ(peak(mix(OUT_RATE / 10), 0, 2 * OUT_RATE / 10), 0);
    EXPECT_EQ(pxtone_Tune_Start(0, 0), 0);
    EXPECT_EQ(pxtone_Reset(&window_stand_in, 2, 44100, 16, 0.1f, 1, 0), 0);
}

} // namespace
