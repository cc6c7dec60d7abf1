// synth.cpp -- oscillators, pitch sweeps, noise and envelopes mixed into one short sound.
#include "synth.h"
#include "platform/media_bytes.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// One tone or noise line of the sound file. Times are in seconds and frequencies in Hz. t is the
// start time, dur the length, and f the starting frequency. f1 is the end of a sweep; left at -1,
// render takes f1 as f, so the pitch holds. Any key a line leaves out keeps the default shown
// here.
struct Voice {
    std::string kind;  // tone or noise
    std::string wave = "square";
    double t = 0, dur = 0.1, f = 440, f1 = -1, vol = 1, duty = 0.5;
    double atk = 0.003, rel = 0.02, decay = 0; // decay: time constant of an exponential fall, 0 for none
    double vib = 0, vibhz = 6;                 // vibrato depth in semitones and rate
    double lp = 0;                             // noise: one-pole low-pass cutoff in Hz, 0 for none
};

// The phase is reduced to its fractional part, so callers may let it grow without bound. square is
// high for the first duty of each cycle. tri climbs from -1 to 1 over the first half and falls
// back over the second. A wave name is only checked here, when a sample is drawn.
double osc(const std::string& wave, double phase, double duty) {
    double p = phase - std::floor(phase);
    if (wave == "square") return p < duty ? 1.0 : -1.0;
    if (wave == "tri") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "sine") return std::sin(2 * M_PI * p);
    throw std::runtime_error("unknown wave " + wave);
}

// The attack ramps linearly from 0 over atk, and the release ramps linearly to 0 over the last rel
// seconds; the smaller of the two wins. With atk 0.003, t 0.0015 gives 0.5. A decay, when set,
// multiplies in on top.
double envelope(const Voice& v, double t) {
    double e = 1;
    if (t < v.atk) e = t / v.atk;
    double left = v.dur - t;
    if (left < v.rel) e = std::min(e, left / v.rel);
    if (v.decay > 0) e *= std::exp(-t / v.decay);
    return std::max(0.0, e);
}

// Adds one voice into mix at its rounded start sample, growing mix with zeros, so voices that
// overlap simply sum. seed is shared by every voice, so each noise voice's values depend on the
// noise rendered before it.
void render(const Voice& v, std::vector<double>& mix, uint32_t& seed) {
    int start = (int)std::lround(v.t * SYNTH_RATE), n = (int)std::lround(v.dur * SYNTH_RATE);
    if ((int)mix.size() < start + n) mix.resize(start + n, 0.0);
    double f1 = v.f1 < 0 ? v.f : v.f1;
    double phase = 0, held = 0, lpv = 0;
    for (int i = 0; i < n; i++) {
        double t = double(i) / SYNTH_RATE, k = double(i) / n;
        // k runs from 0 to 1 across the voice. For f 440 and f1 880, the halfway point gives
        // 440·√2 ≈ 622 Hz.
        double f = v.f * std::pow(f1 / v.f, k); // exponential sweep sounds even to the ear
        if (v.vib > 0) f *= std::pow(2.0, v.vib / 12 * std::sin(2 * M_PI * v.vibhz * t));
        double s;
        if (v.kind == "noise") {
            double before = phase;
            phase += f / SYNTH_RATE;
            // Sample-and-hold noise: a new random value is drawn each time the phase crosses a
            // whole number, so f sets how often the value changes. i == 0 draws the first value,
            // so the voice never starts on a held 0.
            if (std::floor(phase) != std::floor(before) || i == 0) {
                seed = seed * 1664525u + 1013904223u;
                // The top 24 bits of the seed, mapped to the range -1 to 1.
                held = double(seed >> 8) / double(1 << 24) * 2 - 1;
            }
            s = held;
            if (v.lp > 0) {
                double a = 1 - std::exp(-2 * M_PI * v.lp / SYNTH_RATE);
                lpv += a * (s - lpv);
                s = lpv * 1.5;
            }
        } else {
            // The wave is read before the phase advances, so the first sample is at phase 0.
            s = osc(v.wave, phase, v.duty);
            phase += f / SYNTH_RATE;
        }
        mix[start + i] += s * v.vol * envelope(v, t);
    }
}

double number(const std::string& s, const std::string& key) {
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The whole string must be a number; an empty string or trailing characters throw.
    if (end == s.c_str() || *end) throw std::runtime_error("bad number for " + key + ": " + s);
    return d;
}

} // namespace

// Reads the file line by line, and a ';' starts a comment. Each voice line is rendered as soon as
// it is read, so a seed line only affects noise voices after it. level may appear anywhere, and
// its last value is the one used.
std::vector<int16_t> synth_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<double> mix;
    double level = 0.25, peak_limit = 0.8; // target loudness (RMS of the sounding part) and the peak ceiling
    uint32_t seed = 12345;
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        lineno++;
        if (auto c = line.find(';'); c != std::string::npos) line.erase(c);
        std::istringstream ls(line);
        std::string word;
        if (!(ls >> word)) continue;
        auto where = [&] { return path + ":" + std::to_string(lineno) + ": "; };
        if (word == "level") {
            std::string v; ls >> v; level = number(v, "level");
        } else if (word == "seed") {
            std::string v; ls >> v; seed = (uint32_t)number(v, "seed");
        } else if (word == "tone" || word == "noise") {
            Voice v;
            v.kind = word;
            std::string kv;
            while (ls >> kv) {
                auto eq = kv.find('=');
                if (eq == std::string::npos) throw std::runtime_error(where() + "expected key=value: " + kv);
                std::string k = kv.substr(0, eq), val = kv.substr(eq + 1);
                if (k == "wave") { v.wave = val; continue; }
                double d = number(val, k);
                // A key given twice keeps its last value.
                std::map<std::string, double*> fields = {
                    {"t", &v.t}, {"dur", &v.dur}, {"f", &v.f}, {"f1", &v.f1}, {"vol", &v.vol},
                    {"duty", &v.duty}, {"atk", &v.atk}, {"rel", &v.rel}, {"decay", &v.decay},
                    {"vib", &v.vib}, {"vibhz", &v.vibhz}, {"lp", &v.lp}};
                auto it = fields.find(k);
                if (it == fields.end()) throw std::runtime_error(where() + "unknown key " + k);
                *it->second = d;
            }
            if (v.dur <= 0 || v.f <= 0 || v.atk <= 0 || v.rel <= 0 || v.rel > v.dur)
                throw std::runtime_error(where() + "duration, frequency, attack and release must be positive, release within the duration");
            render(v, mix, seed);
        } else {
            throw std::runtime_error(where() + "unknown line " + word);
        }
    }
    if (mix.empty()) throw std::runtime_error(path + ": no voices");
    // Loudness: scale the sounding part to the target RMS, then keep the peak under the ceiling.
    double peak = 0, sum = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    int counted = 0;
    for (double s : mix)
        if (std::fabs(s) > peak * 0.05) { sum += s * s; counted++; }
    double rms = counted ? std::sqrt(sum / counted) : 0;
    double gain = rms > 0 ? level / rms : 0;
    // Example: rms 0.1 gives a gain of 2.5; with a peak of 0.5 that reaches 1.25, over 0.8, so the
    // gain becomes 1.6.
    if (peak * gain > peak_limit) gain = peak_limit / peak;
    std::vector<int16_t> out(mix.size() + 64, 0); // a little silence at the end
    for (size_t i = 0; i < mix.size(); i++) {
        // Fades in over the first 32 samples and out over the last 64, so the sound does not start
        // or stop with a jump.
        double fade = std::min(1.0, std::min(double(i) / 32.0, double(mix.size() - 1 - i) / 64.0));
        out[i] = (int16_t)std::lround(std::clamp(mix[i] * gain * fade, -1.0, 1.0) * 32767);
    }
    return out;
}

bool write_wav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    // Written as mono: one channel.
    return write_file_bytes(path, wav_file_bytes(samples.data(), samples.size(), 1, rate));
}
