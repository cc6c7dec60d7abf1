// loudness.cpp -- K-weighting and the two-gate loudness measure over rendered sound.
#include "tune/loudness.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The weighting curve, as two analogue prototypes made digital at any rate.
const double SHELF_HZ = 1681.974450955533, SHELF_GAIN_DB = 3.999843853973347, SHELF_Q = 0.7071752369554196;
// The shelf's middle coefficient uses vb, the top gain vh raised to this share.
const double SHELF_MID_SHARE = 0.4996667741545416;
const double HIGHPASS_HZ = 38.13547087602444, HIGHPASS_Q = 0.5003270373238773;
const double ENERGY_OFFSET = -0.691;   // makes a 1 kHz full-scale sine in one channel read -3.01 LUFS
const double RELATIVE_GATE_LU = 10.0;

// Zero energy gives -1e9, which lies below any gate. A mean square of 1 gives -0.691.
double lufs_of(double mean_square) { return mean_square > 0 ? ENERGY_OFFSET + 10 * std::log10(mean_square) : -1e9; }

} // namespace

// Both biquads come from the bilinear transform with K = tan(π·f/rate). Stage 0 is the shelf,
// divided through by a0 so that a[0][0] is 1. Stage 1 is the high-pass, with numerator 1, -2, 1.
// The memset also clears every channel's state, so setup resets the filter.
void kweighting_setup(KWeighting* k, int rate)
{
    std::memset(k, 0, sizeof *k);
    double K = std::tan(M_PI * SHELF_HZ / rate);
    double vh = std::pow(10.0, SHELF_GAIN_DB / 20), vb = std::pow(vh, SHELF_MID_SHARE);
    double a0 = 1 + K / SHELF_Q + K * K;
    k->b[0][0] = (vh + vb * K / SHELF_Q + K * K) / a0;
    k->b[0][1] = 2 * (K * K - vh) / a0;
    k->b[0][2] = (vh - vb * K / SHELF_Q + K * K) / a0;
    k->a[0][0] = 1;
    k->a[0][1] = 2 * (K * K - 1) / a0;
    k->a[0][2] = (1 - K / SHELF_Q + K * K) / a0;

    K = std::tan(M_PI * HIGHPASS_HZ / rate);
    a0 = 1 + K / HIGHPASS_Q + K * K;
    k->b[1][0] = 1;
    k->b[1][1] = -2;
    k->b[1][2] = 1;
    k->a[1][0] = 1;
    k->a[1][1] = 2 * (K * K - 1) / a0;
    k->a[1][2] = (1 - K / HIGHPASS_Q + K * K) / a0;
}

// Direct form II, transposed.
double kweighting_step(KWeighting* k, int channel, double x)
{
    // The shelf's output feeds the high-pass. channel picks its own state, so it must be 0 or 1.
    for (int s = 0; s < 2; s++) {
        double* z = k->z[channel][s];
        double y = k->b[s][0] * x + z[0];
        z[0] = k->b[s][1] * x - k->a[s][1] * y + z[1];
        z[1] = k->b[s][2] * x - k->a[s][2] * y;
        x = y;
    }
    return x;
}

double loudness_lufs(const int16_t* samples, size_t frames, int channels, int rate, int block_ms)
{
    KWeighting k;
    kweighting_setup(&k, rate);
    // At 48000 Hz with 400 ms blocks, a quarter is 4800 frames.
    size_t step = static_cast<size_t>(rate) * block_ms / 4000;   // a quarter block
    if (step < 1) step = 1;
    // Energy of each quarter block, K-weighted, channels summed.
    std::vector<double> quarters;
    double sum = 0;
    size_t in_quarter = 0;
    for (size_t i = 0; i < frames; i++) {
        for (int c = 0; c < channels; c++) {
            double y = kweighting_step(&k, c, samples[i * channels + c] / 32768.0);
            sum += y * y;
        }
        if (++in_quarter == step) {
            quarters.push_back(sum);
            sum = 0;
            in_quarter = 0;
        }
    }
    // A trailing partial quarter is kept here. The mean square is taken over all frames, then
    // clamped to LOUDNESS_SILENT.
    if (quarters.size() < 4) {   // shorter than one block: the whole sound is the block
        if (in_quarter) quarters.push_back(sum);
        double total = 0;
        for (double q : quarters) total += q;
        double l = frames ? lufs_of(total / frames) : -1e9;
        return l > LOUDNESS_SILENT ? l : LOUDNESS_SILENT;
    }
    std::vector<double> blocks;
    // Each block is four consecutive quarters and moves on by one quarter, giving the 75% overlap.
    // Dividing by 4·step turns the block's energy into its mean square per frame.
    for (size_t i = 3; i < quarters.size(); i++)
        blocks.push_back((quarters[i - 3] + quarters[i - 2] + quarters[i - 1] + quarters[i]) / (4.0 * step));
    double mean = 0;
    int kept = 0;
    for (double b : blocks)
        if (lufs_of(b) > LOUDNESS_SILENT) mean += b, kept++;
    if (kept == 0) return LOUDNESS_SILENT;
    // The relative gate sits 10 LU below the loudness of the mean energy of the blocks that passed
    // the absolute gate. It is an average of energies, not of LUFS values.
    double relative_gate = lufs_of(mean / kept) - RELATIVE_GATE_LU;
    mean = 0;
    kept = 0;
    for (double b : blocks)
        if (lufs_of(b) > LOUDNESS_SILENT && lufs_of(b) > relative_gate) mean += b, kept++;
    return kept ? lufs_of(mean / kept) : LOUDNESS_SILENT;
}

double loudest_block_lufs(const int16_t* samples, size_t frames, int channels, int rate, int block_ms)
{
    KWeighting k;
    kweighting_setup(&k, rate);
    size_t block = static_cast<size_t>(rate) * block_ms / 1000;
    if (block < 1) block = 1;
    std::vector<double> energy(frames);
    for (size_t i = 0; i < frames; i++) {
        double e = 0;
        for (int c = 0; c < channels; c++) {
            double y = kweighting_step(&k, c, samples[i * channels + c] / 32768.0);
            e += y * y;
        }
        energy[i] = e;
    }
    double sum = 0, best = 0;
    for (size_t i = 0; i < frames; i++) {
        sum += energy[i];
        // The window covers at most block frames. Until i reaches block it covers fewer, yet the
        // final result still divides by the full block.
        if (i >= block) sum -= energy[i - block];
        best = std::max(best, sum);
    }
    double l = lufs_of(best / static_cast<double>(block));
    return l > LOUDNESS_SILENT ? l : LOUDNESS_SILENT;
}
