// sound_measure.h -- spectra of rendered sound: how much of a note's energy lies off its harmonics.
#pragma once
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

// In-place radix-2 FFT; the size must be a power of two.
inline void fft(std::vector<std::complex<double>>& a)
{
    size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(2 * M_PI / len), -std::sin(2 * M_PI / len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1, 0);
            for (size_t k = 0; k < len / 2; k++) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wk *= w;
            }
        }
    }
}

// Power spectrum (bins 0..n/2) of n mono samples under a four-term Blackman-Harris window,
// whose side lobes lie 92 dB down.
inline std::vector<double> power_spectrum(const std::vector<double>& x)
{
    size_t n = x.size();
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; i++) {
        double t = 2 * M_PI * double(i) / double(n);
        double w = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        a[i] = x[i] * w;
    }
    fft(a);
    std::vector<double> p(n / 2 + 1);
    for (size_t i = 0; i < p.size(); i++) p[i] = std::norm(a[i]);
    return p;
}

// A steady note's spectrum split in two: the energy on its harmonics below half the rate, and
// everything else above the lowest few bins (partials folded back from above half the rate).
struct NoteEnergy {
    double harmonic = 0, off_harmonic = 0;
    double alias_db() const { return 10 * std::log10(off_harmonic / harmonic); }
};

inline NoteEnergy note_energy(const std::vector<double>& x, int rate, double f0)
{
    const int LOBE = 6;   // bins either side of a harmonic that belong to it (the window's main lobe is 4)
    std::vector<double> p = power_spectrum(x);
    double bin_hz = double(rate) / double(x.size());
    std::vector<bool> on(p.size(), false);
    for (double f = f0; f < rate / 2.0; f += f0) {
        long c = std::lround(f / bin_hz);
        for (long b = c - LOBE; b <= c + LOBE; b++)
            if (b >= 0 && b < long(p.size())) on[size_t(b)] = true;
    }
    NoteEnergy e;
    for (size_t b = LOBE; b < p.size(); b++) (on[b] ? e.harmonic : e.off_harmonic) += p[b];
    return e;
}

// Amplitude of the partial nearest f, relative to that of the partial nearest f0 (dB).
inline double partial_db(const std::vector<double>& x, int rate, double f0, double f)
{
    std::vector<double> p = power_spectrum(x);
    double bin_hz = double(rate) / double(x.size());
    auto around = [&](double hz) {
        long c = std::lround(hz / bin_hz);
        double s = 0;
        for (long b = c - 6; b <= c + 6; b++)
            if (b >= 0 && b < long(p.size())) s += p[size_t(b)];
        return s;
    };
    return 10 * std::log10(around(f) / around(f0));
}
