// tune_test_util.h -- helpers for the tune tests: parse a text, render seconds of it, measure what came out.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tune/tune.h"

inline Tune parse_ok(const std::string& text)
{
    Tune tune;
    std::string error;
    EXPECT_TRUE(tune_parse(text.data(), text.size(), &tune, &error)) << text << " -> " << error;
    return tune;
}

// Renders 16-bit frames; the player must have been set up for 16 bits.
inline std::vector<int16_t> render16(TunePlayer* p, int frames)
{
    std::vector<int16_t> out(static_cast<size_t>(frames) * p->channels);
    tune_render(p, out.data(), frames);
    return out;
}

inline std::vector<int16_t> play16(const Tune& tune, int channels, int rate, int frames)
{
    TunePlayer p;
    tune_player_setup(&p, channels, rate, 16);
    tune_player_start(&p, &tune, 0);
    return render16(&p, frames);
}

inline int peak(const std::vector<int16_t>& s, size_t from, size_t to)
{
    int m = 0;
    for (size_t i = from; i < to && i < s.size(); i++) m = std::max(m, std::abs(static_cast<int>(s[i])));
    return m;
}

// Sign changes from negative to non-negative: one per cycle of a clean wave.
inline int rising_crossings(const std::vector<int16_t>& s, size_t from, size_t to, int stride = 1)
{
    int n = 0;
    for (size_t i = from + stride; i < to && i < s.size(); i += stride)
        if (s[i - stride] < 0 && s[i] >= 0) n++;
    return n;
}
