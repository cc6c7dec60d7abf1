// tune_synth.cpp -- the synthesiser: steps each track through its events and renders its voice into a mix.
#include "tune/tune.h"
#include "tune/kaiser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

enum {
    BLOCK_FRAMES = 256,
    CHUNK = 64,                 // vibrato is updated once per chunk
    MIN_RAMP_MS = 2,            // shortest attack, decay and release: no clicks
};
const int32_t FULL = 1 << 24;   // envelope and master gain at full scale

int64_t ms_to_samples(const TunePlayer* p, int ms) { return static_cast<int64_t>(ms) * p->rate / 1000; }

int32_t ramp_samples(const TunePlayer* p, int ms)
{
    int64_t n = ms_to_samples(p, ms < MIN_RAMP_MS ? MIN_RAMP_MS : ms);
    return n < 1 ? 1 : static_cast<int32_t>(n);
}

void reset_track(TuneTrackState* ts, int tempo)
{
    TuneVoice keep = ts->voice;
    std::memset(ts, 0, sizeof *ts);
    ts->voice = keep;
    ts->tempo = tempo;
    ts->volume = 12;
    ts->gate = 7;
    ts->pan = 8;
    ts->attack_ms = 2;
    ts->decay_ms = 0;
    ts->sustain = 15;
    ts->release_ms = 30;
    ts->voice_kind = 2;
}

void key_off(TuneVoice* v)
{
    if (v->stage == 0 || v->stage == 4) return;
    v->stage = 4;
    v->release_step = v->level / v->release_samples;
    if (v->release_step < 1) v->release_step = 1;
}

// Fades a sounding voice out quickly, e.g. when the tune restarts under it.
void quick_release(const TunePlayer* p, TuneVoice* v, int32_t gain)
{
    if (v->stage == 0) return;
    v->level = static_cast<int32_t>(static_cast<int64_t>(v->level) * gain / FULL);
    v->stage = 3;
    v->release_samples = ramp_samples(p, TUNE_STOP_RAMP_MS);
    key_off(v);
}

void note_on(const TunePlayer* p, TuneTrackState* ts, int key)
{
    TuneVoice* v = &ts->voice;
    double freq = 440.0 * std::exp2((key - 57) / 12.0);
    if (ts->voice_kind == 5) freq *= 8.0;       // noise: the shift register runs faster than the note
    double inc = freq / p->rate * 4294967296.0;
    if (inc > 2147483647.0) inc = 2147483647.0;
    v->base_inc = v->inc = static_cast<uint32_t>(inc);
    v->wave = ts->voice_kind;
    if (v->lfsr == 0) v->lfsr = 1;
    // The attack starts from wherever the last note left the level, so legato notes do not click.
    v->stage = 1;
    v->attack_step = FULL / ramp_samples(p, ts->attack_ms);
    if (v->attack_step < 1) v->attack_step = 1;
    v->sustain_level = static_cast<int32_t>(static_cast<int64_t>(FULL) * ts->sustain / 15);
    v->decay_step = (FULL - v->sustain_level) / ramp_samples(p, ts->decay_ms);
    if (v->decay_step < 1) v->decay_step = 1;
    v->release_samples = ramp_samples(p, ts->release_ms);
    v->vol_q16 = static_cast<int32_t>(static_cast<int64_t>(ts->volume) * 65536 * p->tune->volume / (60 * TUNE_FULL_VOLUME));
    v->left_q8 = (16 - ts->pan) * 32 > 256 ? 256 : (16 - ts->pan) * 32;
    v->right_q8 = ts->pan * 32 > 256 ? 256 : ts->pan * 32;
    v->vib_depth = ts->vib_depth;
    v->vib_speed = ts->vib_speed;
    v->vib_delay = static_cast<int>(ms_to_samples(p, ts->vib_delay_ms));
    v->age = 0;
}

int64_t samples_for(const TunePlayer* p, TuneTrackState* ts, uint32_t ticks)
{
    // 48 ticks a quarter note: samples = ticks * rate * 60 / (tempo * 48)
    uint64_t num = static_cast<uint64_t>(ticks) * p->rate * 5 + ts->remainder;
    uint64_t den = static_cast<uint64_t>(ts->tempo) * 4;
    ts->remainder = static_cast<uint32_t>(num % den);
    int64_t n = static_cast<int64_t>(num / den);
    return n < 1 ? 1 : n;
}

// Reads events up to the next note or rest.
void advance(TunePlayer* p, int t)
{
    TuneTrackState* ts = &p->tracks[t];
    const TuneTrack& tt = p->tune->tracks[t];
    size_t count = tt.events.size();
    for (size_t guard = 0; guard <= count; guard++) {
        if (static_cast<size_t>(ts->index) >= count) {
            if (tt.loop_index < 0 || static_cast<size_t>(tt.loop_index) >= count) break;
            ts->index = tt.loop_index;
        }
        const TuneEvent& ev = tt.events[ts->index++];
        switch (ev.kind) {
        case EV_NOTE:
            note_on(p, ts, ev.key);
            ts->samples_left = samples_for(p, ts, ev.ticks);
            ts->gate_left = ts->gate < 8 ? ts->samples_left * ts->gate / 8 : 0;
            if (ts->gate < 8 && ts->gate_left < 1) ts->gate_left = 1;
            return;
        case EV_REST:
            key_off(&ts->voice);
            ts->samples_left = samples_for(p, ts, ev.ticks);
            ts->gate_left = 0;
            return;
        case EV_TEMPO: ts->tempo = ev.a; break;
        case EV_VOLUME: ts->volume = ev.a; break;
        case EV_VOICE: ts->voice_kind = ev.a; break;
        case EV_PAN: ts->pan = ev.a; break;
        case EV_GATE: ts->gate = ev.a; break;
        case EV_ENVELOPE:
            ts->attack_ms = ev.a;
            ts->decay_ms = ev.b;
            ts->sustain = ev.c;
            ts->release_ms = ev.d;
            break;
        case EV_VIBRATO:
            ts->vib_depth = ev.a;
            ts->vib_speed = ev.b;
            ts->vib_delay_ms = ev.c;
            break;
        default: break;
        }
    }
    ts->done = true;             // the end, or a track with nothing to play
    key_off(&ts->voice);
}

void update_vibrato(const TunePlayer* p, TuneVoice* v)
{
    if (v->vib_depth == 0 || v->age < static_cast<uint32_t>(v->vib_delay)) {
        v->inc = v->base_inc;
        return;
    }
    double t = static_cast<double>(v->age - v->vib_delay) / p->rate;
    double cents = v->vib_depth * std::sin(6.283185307179586 * v->vib_speed * t);
    double inc = v->base_inc * std::exp2(cents / 1200.0);
    v->inc = inc > 2147483647.0 ? 2147483647u : static_cast<uint32_t>(inc);
}

// ---- band-limited edges ----
// A plain oscillator jumps (or turns) between one sample and the next, and every partial of that
// sharp edge above half the rate folds back as a tone that is not in the note. Each edge is
// instead drawn as a windowed-sinc step (or its integral, for the triangle's corners): the plain
// value plus a short correction spread over the samples around the edge. Partials above
// EDGE_CUTOFF of the rate fade out before half the rate and nothing folds back.
constexpr int EDGE_HALF = TUNE_EDGE_SPAN / 2;
constexpr int EDGE_MASK = TUNE_EDGE_SPAN - 1;
constexpr int EDGE_PHASES = 64;            // table rows per sample of edge position, read between rows
constexpr int EDGE_STEPS_PER_PHASE = 16;   // integration steps per row when the tables are made
const double EDGE_CUTOFF = 0.43;       // of the rate
const double EDGE_WINDOW_BETA = 7.5;   // Kaiser window: side lobes some 75 dB down

struct EdgeTables {
    // [position of the edge before the sample, in 1/EDGE_PHASES][sample - EDGE_HALF]
    float step[EDGE_PHASES + 1][TUNE_EDGE_SPAN];  // band-limited unit step minus the plain step
    float ramp[EDGE_PHASES + 1][TUNE_EDGE_SPAN];  // the same for a unit change of slope
};

EdgeTables make_edge_tables()
{
    const int steps = int(TUNE_EDGE_SPAN) * EDGE_PHASES * EDGE_STEPS_PER_PHASE;
    const double dt = 1.0 / (EDGE_PHASES * EDGE_STEPS_PER_PHASE), pi = 3.141592653589793;
    std::vector<double> impulse(steps + 1), step(steps + 1, 0.0), ramp(steps + 1, 0.0);
    for (int k = 0; k <= steps; k++) {
        double t = -EDGE_HALF + k * dt, x = 2 * pi * EDGE_CUTOFF * t, u = t / EDGE_HALF;
        double sinc = x == 0 ? 1 : std::sin(x) / x;
        impulse[k] = sinc * bessel_i0(EDGE_WINDOW_BETA * std::sqrt(std::max(0.0, 1 - u * u)));
    }
    for (int k = 1; k <= steps; k++) step[k] = step[k - 1] + (impulse[k - 1] + impulse[k]) * dt / 2;
    for (int k = 0; k <= steps; k++) step[k] /= step[steps];
    const int zero = steps / 2;          // the sample of the edge itself
    auto plain = [&](int k) { return k > zero ? 1.0 : k < zero ? 0.0 : 0.5; };
    for (int k = 1; k <= steps; k++)
        ramp[k] = ramp[k - 1] + (step[k - 1] - plain(k - 1) + step[k] - plain(k)) * dt / 2;
    EdgeTables t;
    for (int p = 0; p <= EDGE_PHASES; p++) {
        for (int j = 0; j < TUNE_EDGE_SPAN; j++) {
            int k = (j * EDGE_PHASES + p) * EDGE_STEPS_PER_PHASE;
            // samples from the edge's own on hold the new value in the plain wave
            t.step[p][j] = static_cast<float>(step[k] - (j >= EDGE_HALF ? 1.0 : 0.0));
            t.ramp[p][j] = static_cast<float>(ramp[k]);
        }
    }
    return t;
}

// Made when the first note is rendered, not when the program starts: a page shows its first frames
// sooner, and stays silent until the player's first click anyway.
const EdgeTables& edge_tables()
{
    static const EdgeTables tables = make_edge_tables();
    return tables;
}

// Adds an edge of the given height that lay `after` samples (0 <= after < 1) before the newest sample.
inline void add_edge(TuneVoice* v, const float (*table)[TUNE_EDGE_SPAN], float height, float after)
{
    float pos = after * EDGE_PHASES;
    int row = static_cast<int>(pos);
    if (row >= EDGE_PHASES) row = EDGE_PHASES - 1;
    float f = pos - static_cast<float>(row);
    const float* a = table[row];
    const float* b = table[row + 1];
    float wa = height * (1 - f), wb = height * f;
    // the ring from `out` to its end, then from its start: two straight runs
    int first = TUNE_EDGE_SPAN - v->out;
    float* to = v->ahead + v->out;
    for (int j = 0; j < first; j++) to[j] += wa * a[j] + wb * b[j];
    for (int j = first; j < TUNE_EDGE_SPAN; j++) v->ahead[j - first] += wa * a[j] + wb * b[j];
}

// Did the phase pass `at` on its way from `before` over `inc`? Then how long ago, in samples.
inline bool passed(uint32_t before, uint32_t inc, uint32_t at, float* after)
{
    uint32_t dist = at - before;
    if (dist == 0 || dist > inc) return false;
    *after = static_cast<float>(inc - dist) / static_cast<float>(inc);
    return true;
}

const int32_t PULSE_HEIGHT = 65535;
const uint32_t HALF_TURN = 0x80000000u;

// Makes the next sample of a voice's wave at gain g (envelope and volume, 1 = the wave's own
// scale) and gives back the one EDGE_HALF samples older, now complete.
template <int WAVE>
inline float voice_sample(const EdgeTables& edges, TuneVoice* v, float g)
{
    uint32_t before = v->phase, inc = v->inc;
    uint32_t ph = v->phase += inc;
    float value, after;
    if constexpr (WAVE <= 2) {
        constexpr uint32_t DUTY = WAVE == 0 ? 0x20000000u : WAVE == 1 ? 0x40000000u : HALF_TURN; // 12.5, 25, 50 %
        constexpr int32_t HIGH = WAVE == 0 ? 57343 : WAVE == 1 ? 49151 : 32767;                   // no DC
        value = static_cast<float>(ph < DUTY ? HIGH : HIGH - PULSE_HEIGHT);
        if (passed(before, inc, 0, &after)) add_edge(v, edges.step, PULSE_HEIGHT * g, after);
        if (passed(before, inc, DUTY, &after)) add_edge(v, edges.step, -PULSE_HEIGHT * g, after);
    } else if constexpr (WAVE == 3) {
        int32_t x = static_cast<int32_t>(ph >> 16);
        value = static_cast<float>(x < 32768 ? x * 2 - 32768 : (65535 - x) * 2 - 32768);
        float turn = 4.0f * static_cast<float>(inc) / 65536.0f;   // change of slope at a corner, per sample
        if (passed(before, inc, 0, &after)) add_edge(v, edges.ramp, turn * g, after);
        if (passed(before, inc, HALF_TURN, &after)) add_edge(v, edges.ramp, -turn * g, after);
    } else if constexpr (WAVE == 4) {
        value = static_cast<float>(static_cast<int32_t>(ph >> 16) - 32768);
        if (passed(before, inc, 0, &after)) add_edge(v, edges.step, -65536.0f * g, after);
    } else {
        int32_t old = (v->lfsr & 1u) ? 24575 : -24576;
        if (passed(before, inc, 0, &after)) {                   // one clock of the noise register
            uint32_t bit = (v->lfsr ^ (v->lfsr >> 1)) & 1u;
            v->lfsr = (v->lfsr >> 1) | (bit << 14);
            int32_t now = (v->lfsr & 1u) ? 24575 : -24576;
            if (now != old) add_edge(v, edges.step, static_cast<float>(now - old) * g, after);
        }
        value = static_cast<float>((v->lfsr & 1u) ? 24575 : -24576);
    }
    v->ahead[(v->out + EDGE_HALF) & EDGE_MASK] += value * g;
    float done = v->ahead[v->out];
    v->ahead[v->out] = 0;
    v->out = (v->out + 1) & EDGE_MASK;
    return done;
}

// After the envelope has closed: the samples still on their way out.
inline float voice_tail(TuneVoice* v)
{
    float done = v->ahead[v->out];
    v->ahead[v->out] = 0;
    v->out = (v->out + 1) & EDGE_MASK;
    if (--v->tail == 0) std::memset(v->ahead, 0, sizeof v->ahead);   // edges' smoothing past the end
    return done;
}

inline bool voice_silent(const TuneVoice* v) { return v->stage == 0 && v->tail == 0; }

void silence_voice(TuneVoice* v)
{
    v->stage = 0;
    v->level = 0;
    v->tail = 0;
    std::memset(v->ahead, 0, sizeof v->ahead);
}

inline int32_t round_sample(float x) { return static_cast<int32_t>(x >= 0 ? x + 0.5f : x - 0.5f); }

// Adds n frames of one voice into mix.
template <int WAVE>
void render_wave(const TunePlayer* p, TuneVoice* voice, int32_t* mix, int n)
{
    TuneVoice here = *voice;     // a copy the mix cannot overlap, so its fields stay in registers
    TuneVoice* v = &here;
    bool stereo = p->channels == 2;
    const float gain_scale = 1.0f / 65536.0f;
    const EdgeTables& edges = edge_tables();
    for (int i = 0; i < n; i++) {
        switch (v->stage) {
        case 1:
            v->level += v->attack_step;
            if (v->level >= FULL) { v->level = FULL; v->stage = 2; }
            break;
        case 2:
            v->level -= v->decay_step;
            if (v->level <= v->sustain_level) { v->level = v->sustain_level; v->stage = 3; }
            break;
        case 4:
            v->level -= v->release_step;
            if (v->level <= 0) { v->level = 0; v->stage = 0; v->tail = EDGE_HALF; }
            break;
        default: break;
        }
        float made;
        if (v->stage != 0) {
            int32_t g = ((v->level >> 8) * v->vol_q16) >> 16;
            made = voice_sample<WAVE>(edges, v, static_cast<float>(g) * gain_scale);
        } else if (v->tail > 0) {
            made = voice_tail(v);
        } else {
            break;
        }
        int32_t s = round_sample(made);
        if (stereo) {
            mix[2 * i] += (s * v->left_q8) >> 8;
            mix[2 * i + 1] += (s * v->right_q8) >> 8;
        } else {
            mix[i] += s;
        }
    }
    *voice = here;
}

void render_voice(const TunePlayer* p, TuneVoice* v, int32_t* mix, int n)
{
    update_vibrato(p, v);
    switch (v->wave) {
    case 0: render_wave<0>(p, v, mix, n); break;
    case 1: render_wave<1>(p, v, mix, n); break;
    case 2: render_wave<2>(p, v, mix, n); break;
    case 3: render_wave<3>(p, v, mix, n); break;
    case 4: render_wave<4>(p, v, mix, n); break;
    default: render_wave<5>(p, v, mix, n); break;
    }
    v->age += static_cast<uint32_t>(n);
}

void render_track(TunePlayer* p, int t, int32_t* mix, int n)
{
    TuneTrackState* ts = &p->tracks[t];
    bool sequencing = p->state == TUNE_PLAYING;
    int pos = 0;
    while (pos < n) {
        if (sequencing && !ts->done && ts->samples_left == 0) advance(p, t);
        bool stepping = sequencing && !ts->done;
        if (!stepping && voice_silent(&ts->voice)) return;
        int64_t chunk = n - pos < CHUNK ? n - pos : CHUNK;
        if (stepping) {
            if (ts->samples_left < chunk) chunk = ts->samples_left;
            if (ts->gate_left > 0 && ts->gate_left < chunk) chunk = ts->gate_left;
        }
        if (!voice_silent(&ts->voice)) render_voice(p, &ts->voice, mix + pos * p->channels, static_cast<int>(chunk));
        if (stepping) {
            ts->samples_left -= chunk;
            if (ts->gate_left > 0 && (ts->gate_left -= chunk) == 0) key_off(&ts->voice);
        }
        pos += static_cast<int>(chunk);
    }
}

void go_idle(TunePlayer* p)
{
    p->state = TUNE_IDLE;
    p->tune = nullptr;
    p->gain = 0;
    p->gain_step = 0;
    for (TuneTrackState& ts : p->tracks) silence_voice(&ts.voice);
}

void render_block(TunePlayer* p, int32_t* mix, int n)
{
    for (int t = 0; t < TUNE_TRACKS; t++) render_track(p, t, mix, n);

    if (p->gain_step != 0 || p->gain != FULL) {
        int ch = p->channels;
        for (int i = 0; i < n; i++) {
            for (int c = 0; c < ch; c++)
                mix[i * ch + c] = static_cast<int32_t>(static_cast<int64_t>(mix[i * ch + c]) * p->gain >> 24);
            p->gain += p->gain_step;
            if (p->gain >= FULL) { p->gain = FULL; p->gain_step = 0; }
            if (p->gain <= 0) {
                std::memset(mix + (i + 1) * ch, 0, sizeof(int32_t) * (n - i - 1) * ch);
                go_idle(p);
                return;
            }
        }
    }
    bool sounding = false;
    for (const TuneTrackState& ts : p->tracks)
        if (!voice_silent(&ts.voice) || (p->state == TUNE_PLAYING && !ts.done)) sounding = true;
    if (!sounding) go_idle(p);
}

} // namespace

void tune_player_setup(TunePlayer* p, int channels, int rate, int bits)
{
    std::memset(p, 0, sizeof *p);
    p->channels = channels == 1 ? 1 : 2;
    p->rate = rate > 0 ? rate : 44100;
    p->bits = bits == 8 ? 8 : 16;
    p->state = TUNE_IDLE;
}

void tune_player_start(TunePlayer* p, const Tune* tune, int fadein_ms)
{
    if (!tune) return;
    int32_t old_gain = p->state == TUNE_IDLE ? 0 : p->gain;
    for (TuneTrackState& ts : p->tracks) {
        quick_release(p, &ts.voice, old_gain);
        reset_track(&ts, tune->tempo);
    }
    p->tune = tune;
    p->state = TUNE_PLAYING;
    if (fadein_ms > 0) {
        p->gain = 0;
        p->gain_step = FULL / ramp_samples(p, fadein_ms);
        if (p->gain_step < 1) p->gain_step = 1;
        // a fade-in starts from silence
        for (TuneTrackState& ts : p->tracks) silence_voice(&ts.voice);
    } else {
        p->gain = FULL;
        p->gain_step = 0;
    }
}

void tune_player_stop(TunePlayer* p)
{
    if (p->state == TUNE_IDLE) return;
    p->state = TUNE_STOPPING;
    p->tune = nullptr;
    int32_t step = p->gain / ramp_samples(p, TUNE_STOP_RAMP_MS) + 1;
    if (p->gain_step > -step) p->gain_step = -step;
}

void tune_player_fadeout(TunePlayer* p, int ms)
{
    if (p->state != TUNE_PLAYING) return;
    if (ms <= 0) {
        tune_player_stop(p);
        return;
    }
    int64_t n = ms_to_samples(p, ms);
    if (n < 1) n = 1;
    p->gain_step = -static_cast<int32_t>(p->gain / n + 1);
}

int tune_frame_bytes(const TunePlayer* p) { return p->channels * p->bits / 8; }

void tune_render(TunePlayer* p, void* out, int frames)
{
    uint8_t* o8 = static_cast<uint8_t*>(out);
    int16_t* o16 = static_cast<int16_t*>(out);
    int ch = p->channels;
    int32_t mix[BLOCK_FRAMES * 2];
    while (frames > 0) {
        int n = frames < BLOCK_FRAMES ? frames : BLOCK_FRAMES;
        std::memset(mix, 0, sizeof(int32_t) * n * ch);
        if (p->state != TUNE_IDLE) render_block(p, mix, n);
        for (int i = 0; i < n * ch; i++) {
            int32_t s = mix[i] > 32767 ? 32767 : mix[i] < -32768 ? -32768 : mix[i];
            if (p->bits == 8) *o8++ = static_cast<uint8_t>(std::min((s + 128) >> 8, 127) + 128);   // rounded
            else *o16++ = static_cast<int16_t>(s);
        }
        frames -= n;
    }
}
