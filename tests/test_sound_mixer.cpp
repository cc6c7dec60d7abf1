// test_sound_mixer.cpp -- the mixer's limiter: a lone sound passes untouched, a pile-up is turned down below full scale and let go again.
#include "platform_fixture.h"
#include <cmath>
#include <vector>

namespace {

const int RATE = 44100;
const int KNEE = 19660;                                           // 0.6 of full scale
const int PEAK_LIMIT = int(32768 * std::pow(10.0, -1.0 / 20));    // -1 dBFS

// A 44100 Hz stereo WAV (it reaches the mixer unconverted) of a sine at `amplitude`.
std::vector<int16_t> sine(int frames, double hz, int amplitude)
{
    std::vector<int16_t> s(size_t(frames) * 2);
    for (int i = 0; i < frames; i++)
        s[2 * size_t(i)] = s[2 * size_t(i) + 1] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * hz * i / RATE)));
    return s;
}

struct Limiter : PlatformTest {
    int load(const std::string& name, const std::vector<int16_t>& pcm)
    {
        dir.write("sound/" + name, wav_file_bytes(pcm.data(), pcm.size(), 2, RATE));
        return pf_load_sound(("sound/" + name).c_str());
    }
    static std::vector<int16_t> mix(int frames)
    {
        std::vector<int16_t> out(size_t(frames) * 2);
        for (int done = 0; done < frames; done += 882)   // as the device takes it, 20 ms at a time
            hl_mix_audio(out.data() + 2 * done, std::min(882, frames - done));
        return out;
    }
};

TEST_F(Limiter, ALoneSoundJustBelowTheKneePassesBitExact)
{
    std::vector<int16_t> tone = sine(RATE / 4, 523.25, KNEE - 1);
    int snd = load("tone.wav", tone);
    ASSERT_NE(snd, -1);
    pf_play_sound(snd);
    std::vector<int16_t> out = mix(RATE / 4);
    EXPECT_EQ(out, tone);
}

TEST_F(Limiter, APileUpIsTurnedDownBelowFullScaleNotCutFlat)
{
    // Six loud sounds at once over a tune: three times full scale summed.
    // (each sound has three play buffers: two sounds of the same wave give six voices)
    std::vector<int16_t> loud = sine(RATE / 2, 440, 16000);
    int snd[2] = {load("loud.wav", loud), load("loud2.wav", loud)};
    pf_set_music_source([](int16_t* stereo, int frames) {
        for (int i = 0; i < frames * 2; i++) stereo[i] = int16_t(stereo[i] + 1000);
    });
    for (int i = 0; i < 6; i++) pf_play_sound(snd[i % 2]);
    std::vector<int16_t> out = mix(RATE / 2);
    int peak = 0, at_full_scale = 0, wrong_sign = 0;
    for (size_t i = 0; i < out.size(); i++) {
        int in = 6 * loud[i] + 1000;
        peak = std::max(peak, std::abs(int(out[i])));
        at_full_scale += std::abs(int(out[i])) >= 32767;
        wrong_sign += (in > 0 && out[i] < 0) || (in < 0 && out[i] > 0);
    }
    EXPECT_EQ(at_full_scale, 0);
    EXPECT_LT(peak, PEAK_LIMIT);
    EXPECT_GT(peak, KNEE);
    EXPECT_EQ(wrong_sign, 0);
    // Turned down, not cut flat: after the first peak the gain barely moves within a cycle, so
    // each sample keeps its share of the sum (a clipped wave would lose its crests).
    for (size_t from = 2 * RATE / 20; from + 2 * 100 < out.size(); from += 2 * 100) {
        double lo = 1e9, hi = 0;
        for (size_t i = from; i < from + 2 * 100; i++) {
            int in = 6 * loud[i] + 1000;
            if (std::abs(in) < 20000) continue;
            double g = double(out[i]) / in;
            lo = std::min(lo, g), hi = std::max(hi, g);
        }
        if (hi > 0) {
            ASSERT_LT(hi - lo, 0.03 * hi) << "at frame " << from / 2;
        }
    }
    // Once the pile-up has passed, a lone sound is untouched again.
    pf_set_music_source(nullptr);
    mix(RATE / 2);
    std::vector<int16_t> tone = sine(RATE / 10, 523.25, KNEE - 1);
    int quiet = load("tone.wav", tone);
    pf_play_sound(quiet);
    EXPECT_EQ(mix(RATE / 10), tone);
}

} // namespace
