// replay.cpp -- records a stage's input frame by frame into a fixed buffer, and writes and reads replay files.
#include "replay/replay.h"

#include <cstdio>

#include "play/stage_table.h"
#include "replay/replay_coder.h"

static const uint8_t MAGIC[4] = {'P', 'C', 'R', 'P'};

// ---- checks ----

static constexpr struct CrcTable {
    uint32_t v[256];
    constexpr CrcTable() : v()
    {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            v[i] = c;
        }
    }
} CRC_TABLE;

uint32_t replay_crc32(const uint8_t* bytes, size_t n, uint32_t crc)
{
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = CRC_TABLE.v[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t replay_frame_hash(const uint16_t* pixels, size_t n)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; i++) {
        h = (h ^ (pixels[i] & 0xFF)) * 16777619u;
        h = (h ^ (pixels[i] >> 8)) * 16777619u;
    }
    return h;
}

// ---- the input, coded ----

// Each coordinate is coded as its change from the frame before, with the probabilities chosen by
// the size of the change before that (a hand at rest stays at rest, a moving one moves on): a
// hand held still costs next to nothing. The buttons and focus are coded as which of them
// changed, when any did. (The change of the change was tried too: a person's hand, which sets
// off and stops with every glance, costs a sixth more that way.)
struct InputModel {
    NumberModel axis[2];
    BitModel changed[2];   // context: whether they changed in the previous frame
    BitModel which[8];     // a 3-bit tree of the bits that changed
    ReplayInput last;
    int32_t step[2];       // each coordinate's change in the previous frame
    int last_changed;

    void reset()
    {
        for (NumberModel& m : axis) m.reset();
        for (BitModel& p : changed) p = BIT_MODEL_START;
        for (BitModel& p : which) p = BIT_MODEL_START;
        last = ReplayInput{};
        step[0] = step[1] = 0;
        last_changed = 0;
    }
};

static void encode_input(RangeEncoder& rc, InputModel& m, const ReplayInput& in)
{
    const int32_t now[2] = {in.x, in.y}, before[2] = {m.last.x, m.last.y};
    for (int a = 0; a < 2; a++) {
        int32_t step = now[a] - before[a];
        encode_number(rc, m.axis[a], number_context(m.step[a]), step);
        m.step[a] = step;
    }
    int flip = (in.bits ^ m.last.bits) & REPLAY_INPUT_BITS;
    rc.bit(m.changed[m.last_changed], flip != 0);
    if (flip) {
        int node = 1;
        for (int i = 2; i >= 0; i--) {
            int b = flip >> i & 1;
            rc.bit(m.which[node], b);
            node = node * 2 + b;
        }
    }
    m.last_changed = flip != 0;
    m.last = in;
}

// False when the numbers lead the pointer out of the range a coordinate can hold.
static bool decode_input(RangeDecoder& rc, InputModel& m, ReplayInput* out)
{
    const int32_t before[2] = {m.last.x, m.last.y};
    int32_t now[2];
    for (int a = 0; a < 2; a++) {
        int32_t step = decode_number(rc, m.axis[a], number_context(m.step[a]));
        int64_t v = int64_t(before[a]) + step;
        if (v < INT16_MIN || v > INT16_MAX) return false;
        now[a] = int32_t(v);
        m.step[a] = step;
    }
    int flip = 0;
    if (rc.bit(m.changed[m.last_changed])) {
        int node = 1;
        for (int i = 0; i < 3; i++) node = node * 2 + rc.bit(m.which[node]);
        flip = node - 8;
        if (flip == 0) return false; // "changed" with nothing changed is never written
    }
    m.last_changed = flip != 0;
    out->x = int16_t(now[0]);
    out->y = int16_t(now[1]);
    out->bits = uint8_t(m.last.bits ^ flip);
    m.last = *out;
    return true;
}

// ---- recording ----

static uint8_t record_buffer[REPLAY_MAX_INPUT_BYTES];
static RangeEncoder record_coder;
static InputModel record_model;
static ReplayStart record_start;
static uint32_t record_frames;
static bool recording;

void replay_record_start(const ReplayStart& start)
{
    record_start = start;
    record_coder.start(record_buffer, sizeof record_buffer);
    record_model.reset();
    record_frames = 0;
    recording = true;
}

void replay_record_frame(const ReplayInput& input)
{
    if (!recording) return;
    if (record_frames >= REPLAY_MAX_FRAMES || record_coder.full) {
        recording = false; // too long to keep
        return;
    }
    encode_input(record_coder, record_model, input);
    record_frames++;
}

bool replay_recording() { return recording && !record_coder.full; }
uint32_t replay_recorded_frames() { return record_frames; }
const ReplayStart& replay_recorded_start() { return record_start; }
void replay_record_stop() { recording = false; }
void reset_replay_module()
{
    recording = false;
    record_frames = 0;
}

// ---- the file ----

enum { BITS_PER_BYTE = 8 };

static void put_number(uint8_t* p, int bytes, uint64_t v)
{
    for (int i = 0; i < bytes; i++) p[i] = uint8_t(v >> (BITS_PER_BYTE * i));
}
static uint64_t get_number(const uint8_t* p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; i--) v = v << BITS_PER_BYTE | p[i];
    return v;
}
static void put16(uint8_t* p, uint32_t v) { put_number(p, 2, v); }
static void put32(uint8_t* p, uint32_t v) { put_number(p, 4, v); }
static uint32_t get16(const uint8_t* p) { return uint32_t(get_number(p, 2)); }
static uint32_t get32(const uint8_t* p) { return uint32_t(get_number(p, 4)); }

// Where the file's own fields stand; RUN_STATE places the run's.
enum { AT_MAGIC = 0, AT_FORMAT = 4, AT_HEADER_BYTES = 6, AT_OUTCOME = 43, AT_FRAMES = 44, AT_LAST_HASH = 48, AT_INPUT_BYTES = 52 };
constexpr ReplayFileField REPLAY_FILE_FIELD[REPLAY_FILE_FIELDS] = {
    {"magic", AT_MAGIC, 4}, {"format", AT_FORMAT, 2}, {"header_bytes", AT_HEADER_BYTES, 2}, {"outcome", AT_OUTCOME, 1},
    {"frames", AT_FRAMES, 4}, {"last_frame_hash", AT_LAST_HASH, 4}, {"input_bytes", AT_INPUT_BYTES, 4},
};

// Whether a field of the file or of the run holds the header's byte at.
static bool held(int at)
{
    for (const ReplayFileField& f : REPLAY_FILE_FIELD)
        if (at >= f.at && at < f.at + f.bytes) return true;
    for (const RunField& f : RUN_STATE)
        if (at >= f.at && at < f.at + f.bytes) return true;
    return false;
}

// Bytes from the header, the coded input and the check.
static std::string file_bytes(const ReplayStart& s, const ReplayEnd& e, const uint8_t* input, size_t input_bytes)
{
    std::string bytes(REPLAY_HEADER_BYTES + input_bytes + REPLAY_CHECK_BYTES, '\0');
    uint8_t* h = reinterpret_cast<uint8_t*>(bytes.data());
    for (int i = 0; i < 4; i++) h[AT_MAGIC + i] = MAGIC[i];
    put16(h + AT_FORMAT, REPLAY_FORMAT);
    put16(h + AT_HEADER_BYTES, REPLAY_HEADER_BYTES);
    for (const RunField& f : RUN_STATE) put_number(h + f.at, f.bytes, uint64_t(s.*f.value));
    h[AT_OUTCOME] = e.outcome;
    put32(h + AT_FRAMES, e.frames);
    put32(h + AT_LAST_HASH, e.last_frame_hash);
    put32(h + AT_INPUT_BYTES, uint32_t(input_bytes));
    for (size_t i = 0; i < input_bytes; i++) h[REPLAY_HEADER_BYTES + i] = input[i];
    size_t checked = REPLAY_HEADER_BYTES + input_bytes;
    put32(h + checked, replay_crc32(h, checked));
    return bytes;
}

std::string replay_record_bytes(uint8_t outcome, uint32_t last_frame_hash)
{
    if (!replay_recording() || record_frames == 0) return "";
    RangeEncoder closing = record_coder; // the recording itself goes on
    closing.finish();
    if (closing.full) return "";
    ReplayEnd end{outcome, record_frames, last_frame_hash};
    return file_bytes(record_start, end, record_buffer, closing.size);
}

std::string replay_bytes(const Replay& replay)
{
    if (replay.frames.empty() || replay.frames.size() > REPLAY_MAX_FRAMES) return "";
    static uint8_t buffer[REPLAY_MAX_INPUT_BYTES];
    RangeEncoder rc;
    rc.start(buffer, sizeof buffer);
    InputModel model;
    model.reset();
    for (const ReplayInput& in : replay.frames) encode_input(rc, model, in);
    rc.finish();
    if (rc.full) return "";
    ReplayEnd end = replay.end;
    end.frames = uint32_t(replay.frames.size());
    return file_bytes(replay.start, end, buffer, rc.size);
}

// ---- reading ----

static std::string number(long long v) { return std::to_string(v); }

static std::string out_of_range(const char* name, long long value, long long lo, long long hi)
{
    return std::string(name) + " が " + number(value) + " です（" + number(lo) + "..." + number(hi) + " のはず）";
}

// "" when every header field holds a value the game can start from.
static std::string check_fields(const ReplayStart& s, const ReplayEnd& e)
{
    struct Field { const char* name; long long value, lo, hi; };
    const Field fields[] = {
        {"outcome", e.outcome, 0, REPLAY_OUTCOMES - 1},
        {"frames", e.frames, 1, REPLAY_MAX_FRAMES},
    };
    if (!find_stage(int(s.stage))) return "ステージ番号 " + number(s.stage) + " はありません";
    for (const RunField& f : RUN_STATE) {
        long long v = s.*f.value;
        if ((f.check == RUN_CHECK_BITS && (v & ~f.hi)) || (f.check == RUN_CHECK_NOT_ZERO && v == 0))
            return f.refused[0] + number(v) + f.refused[1];
        long long hi = f.hi_field ? s.*f.hi_field : f.hi;
        if (f.check == RUN_CHECK_RANGE && (v < f.lo || v > hi)) return out_of_range(f.name, v, f.lo, hi);
    }
    for (const Field& f : fields)
        if (f.value < f.lo || f.value > f.hi) return out_of_range(f.name, f.value, f.lo, f.hi);
    return "";
}

std::string replay_parse(const std::string& bytes, Replay* out)
{
    const uint8_t* h = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    if (n == 0) return "空のファイルです";
    if (n > REPLAY_MAX_BYTES)
        return "大きすぎます（" + number((long long)n) + " バイト。リプレイは " + number(REPLAY_MAX_BYTES) + " バイトまで）";
    for (int i = 0; i < 4; i++)
        if (i >= int(n) || h[AT_MAGIC + i] != MAGIC[i]) return "ポロンチカのリプレイではありません";
    if (n < AT_HEADER_BYTES + 2) return "途中で切れています（" + number((long long)n) + " バイトしかありません）";
    uint32_t format = get16(h + AT_FORMAT);
    if (format != REPLAY_FORMAT)
        return "リプレイの形式 " + number(format) + " で書かれています。この版が読めるのは形式 " + number(REPLAY_FORMAT) + " だけです";
    if (get16(h + AT_HEADER_BYTES) != REPLAY_HEADER_BYTES) return "見出しの長さが " + number(get16(h + AT_HEADER_BYTES)) + " です";
    if (n < REPLAY_HEADER_BYTES + REPLAY_CHECK_BYTES)
        return "途中で切れています（" + number((long long)n) + " バイトしかありません）";
    size_t input_bytes = get32(h + AT_INPUT_BYTES);
    size_t whole = REPLAY_HEADER_BYTES + input_bytes + REPLAY_CHECK_BYTES;
    if (input_bytes > REPLAY_MAX_INPUT_BYTES || n < whole)
        return "途中で切れています（" + number((long long)n) + " バイトしかありません。" +
               (input_bytes > REPLAY_MAX_INPUT_BYTES ? "" : number((long long)whole) + " バイトのはず）");
    if (n > whole) return "終わりに余分な " + number((long long)(n - whole)) + " バイトがあります";
    if (replay_crc32(h, whole - REPLAY_CHECK_BYTES) != get32(h + whole - REPLAY_CHECK_BYTES))
        return "壊れているか、書き換えられています（チェックサムが合いません）";

    Replay r;
    ReplayStart& s = r.start;
    for (const RunField& f : RUN_STATE) s.*f.value = run_field_fit(f, int64_t(get_number(h + f.at, f.bytes)));
    r.end.outcome = h[AT_OUTCOME];
    r.end.frames = get32(h + AT_FRAMES);
    r.end.last_frame_hash = get32(h + AT_LAST_HASH);
    for (int i = 0; i < REPLAY_HEADER_BYTES; i++)
        if (!held(i) && h[i] != 0) return "使われていない見出しのバイト " + number(i) + " が 0 ではありません";
    std::string wrong = check_fields(s, r.end);
    if (!wrong.empty()) return wrong;

    RangeDecoder rc;
    rc.start(h + REPLAY_HEADER_BYTES, input_bytes);
    InputModel model;
    model.reset();
    r.frames.resize(r.end.frames);
    for (uint32_t f = 0; f < r.end.frames; f++)
        if (!decode_input(rc, model, &r.frames[f]) || rc.overrun > 0)
            return "入力の記録がフレーム " + number(f + 1) + " で壊れています";
    if (out) *out = std::move(r);
    return "";
}

bool replay_load(const std::string& path, Replay* out, std::string* message)
{
    std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    auto fail = [&](const std::string& what) {
        if (message) *message = name + ": " + what;
        return false;
    };
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("開けません");
    // read one byte past the largest replay, so that a huge file is told apart without reading it all
    std::string bytes(size_t(REPLAY_MAX_BYTES) + 1, '\0');
    size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return fail("読めません（フォルダーか、読めない種類のファイルです）");
    bytes.resize(n);
    std::string wrong = replay_parse(bytes, out);
    if (!wrong.empty()) return fail(wrong);
    return true;
}
