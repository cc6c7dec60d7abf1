// tune.h -- our tunes: .pttune text parsed into event lists, and a synthesiser that renders them into sample buffers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum {
    TUNE_TRACKS = 8,
    TUNE_TICKS_WHOLE = 192,              // ticks of a whole note
    TUNE_MAX_FILE_BYTES = 256 * 1024,
    TUNE_MAX_EVENTS = 100000,            // all tracks together, repeats spelt out
    TUNE_MAX_NOTE_TICKS = 192 * 64,      // one note or rest, ties included
    TUNE_FULL_VOLUME = 100,              // #volume: percent of the tracks' own volumes
};

enum {
    EV_NOTE,      // key, ticks
    EV_REST,      // ticks
    EV_TEMPO,     // a
    EV_VOLUME,    // a
    EV_VOICE,     // a
    EV_ENVELOPE,  // a attack ms, b decay ms, c sustain 0..15, d release ms
    EV_VIBRATO,   // a depth cents, b speed Hz, c delay ms
    EV_PAN,       // a 0..16
    EV_GATE,      // a 1..8
};

struct TuneEvent {
    uint8_t kind;
    uint8_t key;          // notes: octave * 12 + semitone, 0..107
    uint16_t a, b, c, d;
    uint32_t ticks;       // notes and rests
};

struct TuneTrack {
    std::vector<TuneEvent> events;
    int loop_index;       // event index of the loop point, -1 when the track ends
};

struct Tune {
    int tempo;
    int volume;           // 1..TUNE_FULL_VOLUME, the whole tune's level
    TuneTrack tracks[TUNE_TRACKS];
};

// Parsing runs on the game thread. On failure *error holds "line L, column C: ..." (or a
// whole-file complaint) and *tune is left empty.
bool tune_parse(const char* text, size_t size, Tune* tune, std::string* error);
bool tune_load_file(const char* path, Tune* tune, std::string* error);
bool tune_check_file(const char* path, std::string* error);
// For listening outside the game: up to `seconds` of the tune as a 44100 Hz 16-bit stereo WAV file.
bool tune_write_wav(const char* tune_path, const char* wav_path, int seconds, std::string* error);

// ---- rendering ----
enum { TUNE_IDLE, TUNE_PLAYING, TUNE_STOPPING };
enum { TUNE_STOP_RAMP_MS = 4 };
// Edges are drawn band-limited: each one is smoothed over TUNE_EDGE_SPAN samples around it, so a
// voice is heard TUNE_EDGE_SPAN / 2 samples after its oscillator runs.
enum { TUNE_EDGE_SPAN = 32 };

struct TuneVoice {
    uint32_t phase, inc, base_inc;
    int wave;             // 0..5 as @0..@5
    uint32_t lfsr;
    int stage;            // 0 off, 1 attack, 2 decay, 3 sustain, 4 release
    int32_t level;        // envelope, 0..1 << 24
    int32_t attack_step, decay_step, sustain_level, release_samples, release_step;
    int32_t vol_q16;      // volume share of full scale, Q16
    int32_t left_q8, right_q8;
    int vib_depth, vib_speed, vib_delay; // cents, Hz, samples
    uint32_t age;         // samples since the note began
    float ahead[TUNE_EDGE_SPAN]; // the samples being made, oldest at `out`, with the edges' smoothing added
    int out;
    int tail;             // samples still to come out of `ahead` after the envelope has closed
};

struct TuneTrackState {
    int index;            // next event
    bool done;
    int64_t samples_left; // of the current note or rest
    int64_t gate_left;    // samples until the note is let go, 0 when let go
    uint32_t remainder;   // tick-to-sample rounding carried along
    int tempo, volume, gate, pan, voice_kind;
    int attack_ms, decay_ms, sustain, release_ms;
    int vib_depth, vib_speed, vib_delay_ms;
    TuneVoice voice;
};

struct TunePlayer {
    int channels, rate, bits; // 1/2, 11025/22050/44100, 8/16
    int state;
    const Tune* tune;     // never touched while STOPPING or IDLE
    int32_t gain, gain_step; // master gain 0..1 << 24 and its change per frame (fades, stop ramp)
    TuneTrackState tracks[TUNE_TRACKS];
};

void tune_player_setup(TunePlayer* p, int channels, int rate, int bits); // idle
void tune_player_start(TunePlayer* p, const Tune* tune, int fadein_ms);  // from the top
void tune_player_stop(TunePlayer* p);                                    // short ramp, then idle
void tune_player_fadeout(TunePlayer* p, int ms);                         // silent after ms, then idle
int  tune_frame_bytes(const TunePlayer* p);
// Writes frames in the player's format (8-bit samples unsigned, 16-bit signed little-endian,
// channels interleaved); silence while idle. Never allocates or blocks.
void tune_render(TunePlayer* p, void* out, int frames);

// ---- the live library (pxtone.h) ----
bool tune_library_playing();   // a tune is sounding or ramping out
