// test_sound_quality.cpp -- how the sound is made: clean high notes at every rate, partials kept below a few kHz, tunes and effects in balance.
#include "harness/harness.h"
#include "sound_measure.h"
#include "tune/loudness.h"
#include "tune_test_util.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

const int RATES[] = {11025, 22050, 44100};
const int SETTLE_MS = 100;      // skip the attack
const size_t SPECTRUM = 16384;  // samples analysed

// A steady note of one voice, mono, 16 bit, as doubles in -1..1.
std::vector<double> steady_note(int voice, const char* note, int rate)
{
    std::string text = "A v15 E2,0,15,30 q8 @" + std::to_string(voice) + " " + note + "1";
    std::vector<int16_t> s = play16(parse_ok(text), 1, rate, rate * SETTLE_MS / 1000 + int(SPECTRUM));
    std::vector<double> x(SPECTRUM);
    for (size_t i = 0; i < SPECTRUM; i++) x[i] = s[size_t(rate) * SETTLE_MS / 1000 + i] / 32768.0;
    return x;
}

double key_hz(int octave, int semitone) { return 440.0 * std::exp2((octave * 12 + semitone - 57) / 12.0); }

// A pulse made the plain way, one value a sample from the phase: what a voice sounds like
// when nothing keeps its partials below half the rate.
std::vector<double> plain_pulse(double hz, int rate, double duty)
{
    std::vector<double> x(SPECTRUM);
    double phase = 0;
    for (size_t i = 0; i < SPECTRUM; i++) {
        phase += hz / rate;
        phase -= std::floor(phase);
        x[i] = (phase < duty ? 1 - duty : -duty) * 0.25;
    }
    return x;
}

TEST(SoundQuality, HighNotesFoldNothingBackAtEveryRate)
{
    const char* NAMES[] = {"pulse 12.5%", "pulse 25%", "square", "triangle", "saw"};
    const double HIGH = key_hz(7, 0);   // o7 c, 2093 Hz: the top of the game's melodies and more
    for (int rate : RATES) {
        for (int voice = 0; voice <= 4; voice++) {
            NoteEnergy e = note_energy(steady_note(voice, "o7 c", rate), rate, HIGH);
            std::printf("%5d Hz  %-12s  off-harmonic energy %6.1f dB\n", rate, NAMES[voice], e.alias_db());
            EXPECT_LT(e.alias_db(), -50) << NAMES[voice] << " at " << rate << " Hz";
        }
        // The measure tells: the same square made the plain way folds its partials back.
        NoteEnergy plain = note_energy(plain_pulse(HIGH, rate, 0.5), rate, HIGH);
        std::printf("%5d Hz  %-12s  off-harmonic energy %6.1f dB\n", rate, "plain square", plain.alias_db());
        EXPECT_GT(plain.alias_db(), -40) << rate;
    }
}

TEST(SoundQuality, PartialsBelowThreeKilohertzAreTheWaveShapesOwn)
{
    // Partial k of each shape relative to the fundamental, as the ideal wave has it.
    struct Shape {
        int voice;
        double (*amplitude)(int k);
    };
    const Shape SHAPES[] = {
        {0, [](int k) { return std::fabs(std::sin(M_PI * k / 8)) / k; }},
        {1, [](int k) { return std::fabs(std::sin(M_PI * k / 4)) / k; }},
        {2, [](int k) { return k % 2 ? 1.0 / k : 0.0; }},
        {3, [](int k) { return k % 2 ? 1.0 / (k * k) : 0.0; }},
        {4, [](int k) { return 1.0 / k; }},
    };
    const double F0 = key_hz(4, 9);  // o4 a, 440 Hz
    for (int rate : RATES) {
        for (const Shape& s : SHAPES) {
            std::vector<double> x = steady_note(s.voice, "o4 a", rate);
            double ref = s.amplitude(1);
            for (int k = 2; k * F0 < 3000; k++) {
                double want = s.amplitude(k) / ref;
                if (want < 0.02) continue;   // a partial the shape does not have, or too faint to weigh
                double got = partial_db(x, rate, F0, k * F0);
                EXPECT_NEAR(got, 20 * std::log10(want), 0.5) << "voice " << s.voice << " partial " << k << " at " << rate;
            }
        }
    }
}

TEST(SoundQuality, LoudnessMeterReadsTheReferenceTone)
{
    // The weighting made for 48 kHz is the published one.
    KWeighting k;
    kweighting_setup(&k, 48000);
    EXPECT_NEAR(k.b[0][0], 1.53512485958697, 1e-9);
    EXPECT_NEAR(k.b[0][1], -2.69169618940638, 1e-9);
    EXPECT_NEAR(k.b[0][2], 1.19839281085285, 1e-9);
    EXPECT_NEAR(k.a[0][1], -1.69065929318241, 1e-9);
    EXPECT_NEAR(k.a[0][2], 0.73248077421585, 1e-9);
    EXPECT_NEAR(k.a[1][1], -1.99004745483398, 1e-9);
    EXPECT_NEAR(k.a[1][2], 0.99007225036621, 1e-9);
    // A 997 Hz sine at full scale in one channel of two reads -3.01 LUFS at every rate; a tenth as
    // loud reads 20 LU lower; silence reads the floor.
    for (int rate : {44100, 22050}) {
        for (double amplitude : {1.0, 0.1}) {
            std::vector<int16_t> s(size_t(rate) * 2 * 5, 0);
            for (size_t i = 0; i < s.size() / 2; i++)
                s[2 * i] = int16_t(std::lround(32767 * amplitude * std::sin(2 * M_PI * 997 * double(i) / rate)));
            EXPECT_NEAR(loudness_lufs(s.data(), s.size() / 2, 2, rate, LOUDNESS_BLOCK_MS),
                        -3.01 + 20 * std::log10(amplitude), 0.05) << rate;
        }
    }
    std::vector<int16_t> quiet(44100, 0);
    EXPECT_EQ(loudness_lufs(quiet.data(), quiet.size(), 1, 44100, LOUDNESS_BLOCK_MS), LOUDNESS_SILENT);
}

} // namespace
