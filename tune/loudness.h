// loudness.h -- how loud a sound is to the ear: K-weighted, gated loudness in LUFS, as broadcast meters measure it.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    LOUDNESS_BLOCK_MS = 400,      // a programme's gating block
    LOUDNESS_SHORT_BLOCK_MS = 100 // for effects shorter than one programme block
};
const double LOUDNESS_SILENT = -70.0; // LUFS given for silence, also the absolute gate

// The K-weighting filter: a high shelf (+4 dB above about 1.7 kHz) then a high-pass near 38 Hz,
// each a biquad made for the given rate.
struct KWeighting {
    double b[2][3], a[2][3];     // a[i][0] is 1
    double z[2][2][2];           // channel, stage, state
};
void kweighting_setup(KWeighting* k, int rate);
double kweighting_step(KWeighting* k, int channel, double x);

// Gated loudness of interleaved 16-bit samples (1 or 2 channels, channels summed by energy):
// blocks of block_ms overlapping by three quarters, blocks below -70 LUFS dropped, then blocks
// more than 10 LU below the mean of the rest dropped. LOUDNESS_SILENT when nothing is left.
double loudness_lufs(const int16_t* samples, size_t frames, int channels, int rate, int block_ms);

// The loudest stretch of block_ms (sliding a sample at a time), K-weighted, channels summed by
// energy: how loud a short sound is at its strongest. LOUDNESS_SILENT for silence.
double loudest_block_lufs(const int16_t* samples, size_t frames, int channels, int rate, int block_ms);
