// synth.cpp -- oscillators, pitch sweeps, noise and envelopes mixed into one short sound.
#include "tools/assets/synth.h"
#include "platform/media_bytes.h"
#include "tune/loudness.h"
#include "tune/kaiser.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Voices are made at OVERSAMPLE times the sound's rate and brought down through a long low-pass,
// so that no partial of a sharp edge above half the rate folds back into the sound.
constexpr int OVERSAMPLE = 8;
constexpr int WORK_RATE = SYNTH_RATE * OVERSAMPLE;
constexpr int DOWN_TAPS = 64 * OVERSAMPLE;    // the low-pass spans 64 samples of the sound's rate
constexpr double DOWN_CUTOFF = 0.45;          // of the sound's rate
constexpr double DOWN_WINDOW_BETA = 9.0;      // Kaiser window: some 90 dB down past the cut
constexpr double DEFAULT_LEVEL = -15.0;       // LUFS as heard in the game, both ears: 4 LU over the tunes
constexpr double PEAK_LIMIT = 0.55;           // of full scale: the mixer passes a lone effect untouched
constexpr double BOTH_EARS_LU = 3.0103;       // a mono sound played in both ears reads this much louder

struct Voice {
    std::string kind;  // tone or noise
    std::string wave = "square";
    double t = 0, dur = 0.1, f = 440, f1 = -1, vol = 1, duty = 0.5;
    double atk = 0.003, rel = 0.02, decay = 0; // decay: time constant of an exponential fall, 0 for none
    double vib = 0, vibhz = 6;                 // vibrato depth in semitones and rate
    double lp = 0;                             // noise: one-pole low-pass cutoff in Hz, 0 for none
};

double osc(const std::string& wave, double phase, double duty) {
    double p = phase - std::floor(phase);
    if (wave == "square") return p < duty ? 1.0 : -1.0;
    if (wave == "tri") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    if (wave == "saw") return 2 * p - 1;
    if (wave == "sine") return std::sin(2 * M_PI * p);
    throw std::runtime_error("unknown wave " + wave);
}

double envelope(const Voice& v, double t) {
    double e = 1;
    if (t < v.atk) e = t / v.atk;
    double left = v.dur - t;
    if (left < v.rel) e = std::min(e, left / v.rel);
    if (v.decay > 0) e *= std::exp(-t / v.decay);
    return std::max(0.0, e);
}

void render(const Voice& v, std::vector<double>& mix, uint32_t& seed) {
    int start = (int)std::lround(v.t * WORK_RATE), n = (int)std::lround(v.dur * WORK_RATE);
    if ((int)mix.size() < start + n) mix.resize(start + n, 0.0);
    double f1 = v.f1 < 0 ? v.f : v.f1;
    double phase = 0, held = 0, lpv = 0;
    for (int i = 0; i < n; i++) {
        double t = double(i) / WORK_RATE, k = double(i) / n;
        double f = v.f * std::pow(f1 / v.f, k); // exponential sweep sounds even to the ear
        if (v.vib > 0) f *= std::pow(2.0, v.vib / 12 * std::sin(2 * M_PI * v.vibhz * t));
        double s;
        if (v.kind == "noise") {
            double before = phase;
            phase += f / WORK_RATE;
            if (std::floor(phase) != std::floor(before) || i == 0) {
                seed = seed * 1664525u + 1013904223u;
                held = double(seed >> 8) / double(1 << 24) * 2 - 1;
            }
            s = held;
            if (v.lp > 0) {
                double a = 1 - std::exp(-2 * M_PI * v.lp / WORK_RATE);
                lpv += a * (s - lpv);
                s = lpv * 1.5;
            }
        } else {
            s = osc(v.wave, phase, v.duty);
            phase += f / WORK_RATE;
        }
        mix[start + i] += s * v.vol * envelope(v, t);
    }
}

// From WORK_RATE down to SYNTH_RATE through a windowed-sinc low-pass.
std::vector<double> bring_down(const std::vector<double>& work) {
    std::vector<double> taps(DOWN_TAPS + 1);
    double sum = 0;
    for (int k = 0; k <= DOWN_TAPS; k++) {
        double m = k - DOWN_TAPS / 2.0, x = 2 * M_PI * DOWN_CUTOFF * m / OVERSAMPLE, u = m / (DOWN_TAPS / 2.0);
        taps[k] = (x == 0 ? 1 : std::sin(x) / x) * bessel_i0(DOWN_WINDOW_BETA * std::sqrt(std::max(0.0, 1 - u * u)));
        sum += taps[k];
    }
    std::vector<double> out((work.size() + OVERSAMPLE - 1) / OVERSAMPLE, 0.0);
    for (size_t n = 0; n < out.size(); n++) {
        long centre = long(n) * OVERSAMPLE;
        double acc = 0;
        for (int k = 0; k <= DOWN_TAPS; k++) {
            long i = centre + k - DOWN_TAPS / 2;
            if (i >= 0 && i < long(work.size())) acc += taps[k] * work[size_t(i)];
        }
        out[n] = acc / sum;
    }
    return out;
}

// Loudness as heard in the game: the mono sound in both ears, K-weighted, its loudest 100 ms.
double heard_lufs(const std::vector<double>& mix, double gain) {
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); i++) pcm[i] = (int16_t)std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767);
    return loudest_block_lufs(pcm.data(), pcm.size(), 1, SYNTH_RATE, LOUDNESS_SHORT_BLOCK_MS) + BOTH_EARS_LU;
}

double number(const std::string& s, const std::string& key) {
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end) throw std::runtime_error("bad number for " + key + ": " + s);
    return d;
}

} // namespace

// The key=value fields of a tone or noise line; where is the line's place for complaints.
static Voice read_voice(const std::string& kind, std::istringstream& ls, const std::string& where) {
    Voice v;
    v.kind = kind;
    std::string kv;
    while (ls >> kv) {
        auto eq = kv.find('=');
        if (eq == std::string::npos) throw std::runtime_error(where + "expected key=value: " + kv);
        std::string k = kv.substr(0, eq), val = kv.substr(eq + 1);
        if (k == "wave") { v.wave = val; continue; }
        double d = number(val, k);
        std::map<std::string, double*> fields = {
            {"t", &v.t}, {"dur", &v.dur}, {"f", &v.f}, {"f1", &v.f1}, {"vol", &v.vol},
            {"duty", &v.duty}, {"atk", &v.atk}, {"rel", &v.rel}, {"decay", &v.decay},
            {"vib", &v.vib}, {"vibhz", &v.vibhz}, {"lp", &v.lp}};
        auto it = fields.find(k);
        if (it == fields.end()) throw std::runtime_error(where + "unknown key " + k);
        *it->second = d;
    }
    if (v.dur <= 0 || v.f <= 0 || v.atk <= 0 || v.rel <= 0 || v.rel > v.dur)
        throw std::runtime_error(where + "duration, frequency, attack and release must be positive, release within the duration");
    return v;
}

// The mix at its level, unless that would lift its peak over the limit, faded in and out over a
// few samples, with a little silence at the end.
static std::vector<int16_t> at_level(const std::vector<double>& mix, double level, const std::string& path) {
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) throw std::runtime_error(path + ": silent");
    double trial = PEAK_LIMIT / peak;   // measured where 16 bits hold it well
    double gain = trial * std::pow(10.0, (level - heard_lufs(mix, trial)) / 20);
    if (peak * gain > PEAK_LIMIT) gain = PEAK_LIMIT / peak;
    std::vector<int16_t> out(mix.size() + 64, 0);
    for (size_t i = 0; i < mix.size(); i++) {
        double fade = std::min(1.0, std::min(double(i) / 32.0, double(mix.size() - 1 - i) / 64.0));
        out[i] = (int16_t)std::lround(std::clamp(mix[i] * gain * fade, -1.0, 1.0) * 32767);
    }
    return out;
}

std::vector<int16_t> synth_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<double> work;
    double level = DEFAULT_LEVEL;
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
            render(read_voice(word, ls, where()), work, seed);
        } else {
            throw std::runtime_error(where() + "unknown line " + word);
        }
    }
    if (work.empty()) throw std::runtime_error(path + ": no voices");
    return at_level(bring_down(work), level, path);
}

bool write_wav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    return write_file_bytes(path, wav_file_bytes(samples.data(), samples.size(), 1, rate));
}
