// tune_parse.cpp -- reads .pttune text into a Tune: one pass over the lines, repeats spelt out as they close.
#include "tune/tune.h"

#include <cstdio>

namespace {

// MAX_NESTING bounds how many '[' may be open at once in one track; DEFAULT_TEMPO is what
// clear_tune sets when no #tempo directive appears.
enum { MAX_NESTING = 8, DEFAULT_TEMPO = 120 };

// One open '[' of a track; line and column are kept so finish can point at a '[' that never
// closed, long after its line is gone.
struct Repeat {
    size_t start;          // first event of the body
    long break_at;         // event index of '|', -1 if none
    int line, column;
};

// Per-track state kept across lines, since one track letter may begin many lines; tune_parse
// starts every track at octave 4 with a quarter-note default length (48 ticks).
struct TrackParse {
    int octave;
    uint32_t length;       // default length in ticks
    int depth;
    Repeat repeats[MAX_NESTING];
    int loop_line, loop_column;   // where L stands, for the empty-loop complaint
    bool last_is_duration;        // a tie may follow
};

// pos is a byte offset into text; line_start is the offset of the current line's first byte, for
// column_of; event_count totals every track's events against TUNE_MAX_EVENTS.
struct Parser {
    const char* text;
    size_t size;
    size_t pos;
    size_t line_start;
    int line;
    Tune* tune;
    TrackParse tracks[TUNE_TRACKS];
    size_t event_count;
    std::string error;
};

// Counts only bytes that are not UTF-8 continuation bytes (top bits 10), so a multibyte character
// is one column. For "A é" (bytes 41 20 C3 A9), the byte after é is column 4.
int column_of(const Parser& ps, size_t at)
{
    int column = 1;
    for (size_t i = ps.line_start; i < at && i < ps.size; i++)
        if ((static_cast<unsigned char>(ps.text[i]) & 0xC0) != 0x80) column++;
    return column;
}

// Always returns false, so callers can write return fail_at(...) and stop at the first error.
bool fail_at(Parser& ps, size_t at, const char* what)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "line %d, column %d: ", ps.line, column_of(ps, at));
    ps.error = std::string(buf) + what;
    return false;
}

// ';' ends the commands of a line; tune_parse then skips the rest of it as a comment.
bool at_line_end(const Parser& ps)
{
    return ps.pos >= ps.size || ps.text[ps.pos] == '\n' || ps.text[ps.pos] == '\r' || ps.text[ps.pos] == ';';
}

void skip_blanks(Parser& ps)
{
    while (ps.pos < ps.size && (ps.text[ps.pos] == ' ' || ps.text[ps.pos] == '\t')) ps.pos++;
}

bool is_digit_at(const Parser& ps) { return ps.pos < ps.size && ps.text[ps.pos] >= '0' && ps.text[ps.pos] <= '9'; }

// A decimal number of at most five digits; *present tells whether one was there.
bool read_number(Parser& ps, int* value, bool* present)
{
    // Five digits at most, so v stays at or below 99999 and cannot overflow; no digits leaves
    // *present false and still succeeds.
    size_t start = ps.pos;
    int v = 0;
    *present = false;
    *value = 0;
    while (is_digit_at(ps)) {
        if (ps.pos - start >= 5) return fail_at(ps, start, "number too large");
        v = v * 10 + (ps.text[ps.pos] - '0');
        ps.pos++;
    }
    *present = ps.pos > start;
    *value = v;
    return true;
}

bool read_ranged(Parser& ps, int lo, int hi, const char* name, int* value)
{
    // Blanks may stand between a command and its number, as in "o 5" or "E 10, 20".
    skip_blanks(ps);
    size_t start = ps.pos;
    bool present;
    if (!read_number(ps, value, &present)) return false;
    char buf[80];
    if (!present) {
        std::snprintf(buf, sizeof buf, "%s needs a number", name);
        return fail_at(ps, start, buf);
    }
    if (*value < lo || *value > hi) {
        std::snprintf(buf, sizeof buf, "%s must be %d..%d", name, lo, hi);
        return fail_at(ps, start, buf);
    }
    return true;
}

bool read_comma(Parser& ps, const char* name)
{
    skip_blanks(ps);
    if (ps.pos < ps.size && ps.text[ps.pos] == ',') { ps.pos++; return true; }
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s: ',' expected", name);
    return fail_at(ps, ps.pos, buf);
}

// A length: an optional divisor of the whole note, then dots. Without a divisor the
// default length is dotted.
bool read_length(Parser& ps, uint32_t fallback, uint32_t* ticks)
{
    // Examples: "4." gives 48 + 24 = 72 ticks, "8.." gives 24 + 12 + 6 = 42; a bare "." dots the
    // fallback, so with the default 48 it gives 72.
    size_t start = ps.pos;
    int n;
    bool present;
    if (!read_number(ps, &n, &present)) return false;
    uint32_t base = fallback;
    if (present) {
        if (n < 1 || n > TUNE_TICKS_WHOLE || TUNE_TICKS_WHOLE % n != 0)
            return fail_at(ps, start, "length must be 1 2 3 4 6 8 12 16 24 32 48 64 96 or 192");
        base = TUNE_TICKS_WHOLE / n;
    }
    uint32_t total = base, part = base;
    while (ps.pos < ps.size && ps.text[ps.pos] == '.') {
        part /= 2;
        total += part;
        ps.pos++;
    }
    *ticks = total;
    return true;
}

bool push_event(Parser& ps, int track, const TuneEvent& ev, size_t at)
{
    // The count covers all tracks, so one long track can use up the limit for the rest.
    if (ps.event_count >= TUNE_MAX_EVENTS) return fail_at(ps, at, "tune too long");
    ps.tune->tracks[track].events.push_back(ev);
    ps.event_count++;
    // Any other event, such as a tempo or volume change, clears the flag, so "c4 t120 ^8" is
    // refused.
    ps.tracks[track].last_is_duration = ev.kind == EV_NOTE || ev.kind == EV_REST;
    return true;
}

// Each command routine starts just past its letter, at the command's first byte `at`.

// ']' with an optional count (2 when none): the body is spelt out again, and the last pass stops at '|'.
bool close_repeat(Parser& ps, int track, char, size_t at)
{
    // The count is read and checked before the depth, so "]0" outside a repeat complains about the
    // count.
    TrackParse& tp = ps.tracks[track];
    std::vector<TuneEvent>& events = ps.tune->tracks[track].events;
    int count = 2;
    bool present;
    size_t number_at = ps.pos;
    if (!read_number(ps, &count, &present)) return false;
    if (!present) count = 2;
    if (count < 1 || count > 99) return fail_at(ps, number_at, "repeat count must be 1..99");
    if (tp.depth == 0) return fail_at(ps, at, "']' without '['");
    Repeat r = tp.repeats[--tp.depth];
    size_t end = events.size();
    size_t part = r.break_at >= 0 ? static_cast<size_t>(r.break_at) : end;
    // Example "[c d | e]3": start 0, break_at 2, end 3, body 3, part 2; pass 2 copies c d e, pass
    // 3 copies c d, added = 2*3 - 1 = 5, giving 8 events.
    size_t body = end - r.start;
    // A tie never reaches back across ']': the note before it may have been cut at '|'.
    tp.last_is_duration = false;
    // Passes 2..count: the whole body, except that the last pass stops at '|'.
    if (count == 1) {
        // A count of 1 makes the first pass the last, so everything after '|' is dropped.
        events.resize(part);
        ps.event_count -= end - part;
        return true;
    }
    // Cannot go below zero: part is never before r.start, so end - part is at most one body and
    // count is at least 2 here.
    size_t added = (count - 1) * body - (end - part);
    if (ps.event_count + added > TUNE_MAX_EVENTS) return fail_at(ps, at, "tune too long");
    // Reserving first lets the copy loop run without regrowing the vector on each push.
    events.reserve(end + added);
    for (int pass = 2; pass <= count; pass++) {
        size_t stop = pass == count ? part : end;
        for (size_t i = r.start; i < stop; i++) events.push_back(events[i]);
    }
    ps.event_count += added;
    return true;
}

int semitone_of(char c)
{
    switch (c) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    default: return -1;
    }
}

// A note letter with its sharps and flats, or 'r', then a length.
bool parse_note(Parser& ps, int track, char c, size_t at)
{
    TrackParse& tp = ps.tracks[track];
    TuneEvent ev{};
    if (c == 'r') {
        ev.kind = EV_REST;
    } else {
        // Example: "o4 c+" gives 4*12 + 0 + 1 = 49; the range 0..107 spans o0 c to o8 b, so "o0
        // c-" fails.
        int key = tp.octave * 12 + semitone_of(c);
        while (ps.pos < ps.size && (ps.text[ps.pos] == '+' || ps.text[ps.pos] == '#' || ps.text[ps.pos] == '-'))
            key += ps.text[ps.pos++] == '-' ? -1 : 1;
        if (key < 0 || key > 107) return fail_at(ps, at, "note out of range");
        ev.kind = EV_NOTE;
        ev.key = static_cast<uint8_t>(key);
    }
    if (!read_length(ps, tp.length, &ev.ticks)) return false;
    return push_event(ps, track, ev, at);
}

// '^' lengthens the note or rest just before it.
bool parse_tie(Parser& ps, int track, char, size_t at)
{
    TrackParse& tp = ps.tracks[track];
    // The flag guarantees events.back() is the note or rest just pushed, with no bracket or other
    // event between.
    if (!tp.last_is_duration) return fail_at(ps, at, "'^' must follow a note or rest");
    uint32_t ticks = 0;
    if (!read_length(ps, tp.length, &ticks)) return false;
    TuneEvent& last = ps.tune->tracks[track].events.back();
    // The cap holds for the note with all its ties together; a length without a number ties on the
    // default length.
    if (last.ticks + ticks > TUNE_MAX_NOTE_TICKS) return fail_at(ps, at, "note too long");
    last.ticks += ticks;
    return true;
}

bool parse_default_length(Parser& ps, int track, char, size_t)
{
    TrackParse& tp = ps.tracks[track];
    skip_blanks(ps);
    // A digit is required here, so "l." alone is refused; dots after the number still count, e.g.
    // "l4." sets 72.
    if (!is_digit_at(ps)) return fail_at(ps, ps.pos, "l needs a length");
    return read_length(ps, tp.length, &tp.length);
}

bool parse_octave(Parser& ps, int track, char, size_t)
{
    int v;
    if (!read_ranged(ps, 0, 8, "octave", &v)) return false;
    ps.tracks[track].octave = v;
    return true;
}

// '>' one octave up, '<' one down.
bool step_octave(Parser& ps, int track, char c, size_t at)
{
    TrackParse& tp = ps.tracks[track];
    int v = tp.octave + (c == '>' ? 1 : -1);
    if (v < 0 || v > 8) return fail_at(ps, at, "octave must be 0..8");
    tp.octave = v;
    return true;
}

// The commands that take one number and become one event of that value.
struct ValueCommand {
    char letter;
    uint8_t kind;
    int lo, hi;
    const char* name;
};
// Each value lands in event field a, within the given inclusive range.
const ValueCommand VALUE_COMMANDS[] = {
    {'t', EV_TEMPO, 20, 600, "tempo"},
    {'v', EV_VOLUME, 0, 15, "volume"},
    {'@', EV_VOICE, 0, 5, "voice"},
    {'p', EV_PAN, 0, 16, "pan"},
    {'q', EV_GATE, 1, 8, "gate"},
};

bool parse_value(Parser& ps, int track, char c, size_t at)
{
    for (const ValueCommand& vc : VALUE_COMMANDS) {
        if (vc.letter != c) continue;
        int v;
        if (!read_ranged(ps, vc.lo, vc.hi, vc.name, &v)) return false;
        TuneEvent ev{};
        ev.kind = vc.kind;
        ev.a = static_cast<uint16_t>(v);
        return push_event(ps, track, ev, at);
    }
    return false;   // not reached: the command table sends only these letters here
}

// E attack,decay,sustain,release
bool parse_envelope(Parser& ps, int track, char, size_t at)
{
    int a, d, s, r;
    // All four fields are required, separated by commas; attack, decay and release are
    // milliseconds, sustain 0..15.
    if (!read_ranged(ps, 0, 10000, "attack", &a) || !read_comma(ps, "E") ||
        !read_ranged(ps, 0, 10000, "decay", &d) || !read_comma(ps, "E") ||
        !read_ranged(ps, 0, 15, "sustain", &s) || !read_comma(ps, "E") ||
        !read_ranged(ps, 0, 10000, "release", &r))
        return false;
    TuneEvent ev{};
    ev.kind = EV_ENVELOPE;
    ev.a = static_cast<uint16_t>(a);
    ev.b = static_cast<uint16_t>(d);
    ev.c = static_cast<uint16_t>(s);
    ev.d = static_cast<uint16_t>(r);
    return push_event(ps, track, ev, at);
}

// M depth,speed[,delay]
bool parse_vibrato(Parser& ps, int track, char, size_t at)
{
    int depth, speed, delay = 0;
    if (!read_ranged(ps, 0, 200, "vibrato depth", &depth) || !read_comma(ps, "M") ||
        !read_ranged(ps, 1, 20, "vibrato speed", &speed))
        return false;
    skip_blanks(ps);
    // The delay is optional; without a comma it stays 0.
    if (ps.pos < ps.size && ps.text[ps.pos] == ',') {
        ps.pos++;
        if (!read_ranged(ps, 0, 10000, "vibrato delay", &delay)) return false;
    }
    TuneEvent ev{};
    ev.kind = EV_VIBRATO;
    ev.a = static_cast<uint16_t>(depth);
    ev.b = static_cast<uint16_t>(speed);
    ev.c = static_cast<uint16_t>(delay);
    return push_event(ps, track, ev, at);
}

bool open_repeat(Parser& ps, int track, char, size_t at)
{
    TrackParse& tp = ps.tracks[track];
    if (tp.depth >= MAX_NESTING) return fail_at(ps, at, "repeats nested too deep");
    // The body starts at the next event to be added; the column is computed now while line_start
    // is still this line's.
    tp.repeats[tp.depth++] = Repeat{ps.tune->tracks[track].events.size(), -1, ps.line, column_of(ps, at)};
    tp.last_is_duration = false;
    return true;
}

// '|': the last pass of the repeat stops here.
bool break_repeat(Parser& ps, int track, char, size_t at)
{
    TrackParse& tp = ps.tracks[track];
    if (tp.depth == 0) return fail_at(ps, at, "'|' outside a repeat");
    Repeat& r = tp.repeats[tp.depth - 1];
    if (r.break_at >= 0) return fail_at(ps, at, "second '|' in one repeat");
    // Recorded as the event index at the '|', which close_repeat uses as where the last pass ends.
    r.break_at = static_cast<long>(ps.tune->tracks[track].events.size());
    tp.last_is_duration = false;
    return true;
}

// 'L': where the track starts again when it reaches its end.
bool mark_loop_point(Parser& ps, int track, char, size_t at)
{
    TrackParse& tp = ps.tracks[track];
    TuneTrack& tt = ps.tune->tracks[track];
    // Refused inside a repeat, where the spelt-out copies would move the marked index away from
    // what the text shows.
    if (tt.loop_index >= 0) return fail_at(ps, at, "second loop point in one track");
    if (tp.depth > 0) return fail_at(ps, at, "loop point inside a repeat");
    // The index may equal the event count for now; finish later demands a note or rest at or after
    // it.
    tt.loop_index = static_cast<int>(tt.events.size());
    tp.loop_line = ps.line;
    tp.loop_column = column_of(ps, at);
    tp.last_is_duration = false;
    return true;
}

struct Command {
    const char* letters;
    bool (*run)(Parser& ps, int track, char letter, size_t at);
};
// parse_command tries these in order and runs the first entry whose letters contain the byte,
// passing the letter on so one routine serves several letters.
const Command COMMANDS[] = {
    {"cdefgabr", parse_note},
    {"^", parse_tie},
    {"l", parse_default_length},
    {"o", parse_octave},
    {"<>", step_octave},
    {"tv@pq", parse_value},
    {"E", parse_envelope},
    {"M", parse_vibrato},
    {"[", open_repeat},
    {"|", break_repeat},
    {"]", close_repeat},
    {"L", mark_loop_point},
};

bool parse_command(Parser& ps, int track)
{
    size_t at = ps.pos;
    // The command byte is consumed before dispatch, so each routine starts just past its letter
    // while at still points at it for messages.
    char c = ps.text[ps.pos++];
    for (const Command& command : COMMANDS)
        for (const char* l = command.letters; *l; l++)
            if (*l == c) return command.run(ps, track, c, at);
    unsigned char u = static_cast<unsigned char>(c);
    char buf[48];
    // Printable bytes are quoted as characters; anything else, such as a UTF-8 byte, is shown as
    // hex.
    if (u >= 0x21 && u < 0x7F) std::snprintf(buf, sizeof buf, "unknown command '%c'", c);
    else std::snprintf(buf, sizeof buf, "unexpected byte 0x%02X", u);
    return fail_at(ps, at, buf);
}

bool parse_directive(Parser& ps)
{
    size_t at = ps.pos;
    ps.pos++;
    size_t word = ps.pos;
    while (ps.pos < ps.size && ps.text[ps.pos] >= 'a' && ps.text[ps.pos] <= 'z') ps.pos++;
    std::string name(ps.text + word, ps.pos - word);
    if (name == "title") {
        while (ps.pos < ps.size && ps.text[ps.pos] != '\n') ps.pos++;
        return true;
    }
    if (name == "tempo") {
        int v;
        if (!read_ranged(ps, 20, 600, "tempo", &v)) return false;
        ps.tune->tempo = v;
        return true;
    }
    if (name == "volume") {
        int v;
        if (!read_ranged(ps, 1, TUNE_FULL_VOLUME, "volume", &v)) return false;
        ps.tune->volume = v;
        return true;
    }
    return fail_at(ps, at, "unknown directive");
}

bool parse_line(Parser& ps)
{
    skip_blanks(ps);
    if (at_line_end(ps)) return true;
    char c = ps.text[ps.pos];
    if (c == '#') return parse_directive(ps);
    // Only A..H (TUNE_TRACKS letters) begin a track line; lowercase letters are refused.
    if (c < 'A' || c > 'A' + TUNE_TRACKS - 1)
        return fail_at(ps, ps.pos, "a line starts with a track letter A..H, '#' or ';'");
    int track = c - 'A';
    ps.pos++;
    // The blank keeps "Ab" from being read as track A with command b glued on.
    if (!at_line_end(ps) && ps.text[ps.pos] != ' ' && ps.text[ps.pos] != '\t')
        return fail_at(ps, ps.pos, "a blank must follow the track letter");
    for (;;) {
        skip_blanks(ps);
        if (at_line_end(ps)) return true;
        if (!parse_command(ps, track)) return false;
    }
}

// Bytes below 0x20 other than tab, CR and LF mean the file is not text.
bool check_text(Parser& ps)
{
    for (size_t i = 0; i < ps.size; i++) {
        unsigned char u = static_cast<unsigned char>(ps.text[i]);
        if (u < 0x20 && u != '\t' && u != '\r' && u != '\n') {
            // Counts the newlines before the bad byte so the message names its line; tune_parse
            // resets line, line_start and pos afterwards.
            for (size_t k = 0; k < i; k++)
                if (ps.text[k] == '\n') { ps.line++; ps.line_start = k + 1; }
            return fail_at(ps, i, "not a text file (control byte)");
        }
    }
    return true;
}

bool finish(Parser& ps)
{
    bool any = false;
    for (int t = 0; t < TUNE_TRACKS; t++) {
        TrackParse& tp = ps.tracks[t];
        TuneTrack& tt = ps.tune->tracks[t];
        // Reports the innermost unclosed '[' of the first track that has one, using the position
        // saved when it opened.
        if (tp.depth > 0) {
            char buf[96];
            const Repeat& r = tp.repeats[tp.depth - 1];
            std::snprintf(buf, sizeof buf, "line %d, column %d: '[' without ']'", r.line, r.column);
            ps.error = buf;
            return false;
        }
        if (tt.loop_index >= 0) {
            bool sounds = false;
            for (size_t i = static_cast<size_t>(tt.loop_index); i < tt.events.size(); i++)
                if (tt.events[i].kind == EV_NOTE || tt.events[i].kind == EV_REST) sounds = true;
            // A loop with no note or rest after it would give playback nothing to wait on, so it
            // is refused here.
            if (!sounds) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "line %d, column %d: no note or rest after the loop point",
                              tp.loop_line, tp.loop_column);
                ps.error = buf;
                return false;
            }
        }
        if (!tt.events.empty()) any = true;
    }
    // A file of only directives and comments parses but holds no music, and is refused.
    if (!any) {
        ps.error = "no track holds any music";
        return false;
    }
    return true;
}

void clear_tune(Tune* tune)
{
    tune->tempo = DEFAULT_TEMPO;
    tune->volume = TUNE_FULL_VOLUME;
    for (TuneTrack& t : tune->tracks) {
        t.events.clear();
        // shrink_to_fit hands back the memory of a previous, possibly large, tune.
        t.events.shrink_to_fit();
        t.loop_index = -1;
    }
}

} // namespace

bool tune_parse(const char* text, size_t size, Tune* tune, std::string* error)
{
    clear_tune(tune);
    Parser ps{};
    ps.text = text;
    ps.size = size;
    ps.line = 1;
    ps.tune = tune;
    for (TrackParse& tp : ps.tracks) {
        tp.octave = 4;
        tp.length = TUNE_TICKS_WHOLE / 4;
    }
    bool ok;
    // Size limits are checked before any byte is read, so a file over TUNE_MAX_FILE_BYTES is not
    // scanned.
    if (size == 0) {
        ps.error = "empty file";
        ok = false;
    } else if (size > TUNE_MAX_FILE_BYTES) {
        ps.error = "file too large";
        ok = false;
    } else {
        ok = check_text(ps);
        ps.line = 1;
        ps.line_start = 0;
        ps.pos = 0;
        while (ok && ps.pos < ps.size) {
            ok = parse_line(ps);
            if (!ok) break;
            while (ps.pos < ps.size && ps.text[ps.pos] != '\n') ps.pos++;   // comment or CR
            if (ps.pos < ps.size) ps.pos++;
            ps.line++;
            ps.line_start = ps.pos;
        }
        if (ok) ok = finish(ps);
    }
    if (!ok) {
        // Cleared again so that a failed parse leaves *tune empty, not half filled; error may be
        // null.
        clear_tune(tune);
        if (error) *error = ps.error;
    }
    return ok;
}

bool tune_load_file(const char* path, Tune* tune, std::string* error)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        clear_tune(tune);
        if (error) *error = std::string("cannot open ") + path;
        return false;
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        // Reading stops once past the limit, which is enough for tune_parse to report the file as
        // too large.
        if (text.size() > TUNE_MAX_FILE_BYTES) break;   // enough to say it is too large
    }
    std::fclose(f);
    // Embedded zero bytes are kept, since the size is passed along, and check_text refuses them as
    // control bytes.
    return tune_parse(text.data(), text.size(), tune, error);
}

bool tune_check_file(const char* path, std::string* error)
{
    // Parses into a local Tune only to learn whether the file is valid; the events are thrown away
    // on return.
    Tune tune;
    return tune_load_file(path, &tune, error);
}
