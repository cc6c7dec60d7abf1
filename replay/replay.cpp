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

static void put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
static void put32(uint8_t* p, uint32_t v)
{
    put16(p, v);
    put16(p + 2, v >> 16);
}
static uint32_t get16(const uint8_t* p) { return uint32_t(p[0] | p[1] << 8); }
static uint32_t get32(const uint8_t* p) { return get16(p) | get16(p + 2) << 16; }

// Where each header field stands.
enum {
    AT_MAGIC = 0, AT_FORMAT = 4, AT_HEADER_BYTES = 6, AT_VERSION = 8, AT_VERSION_RESERVED = 11, AT_STAGE = 12, AT_FLAGS = 13,
    AT_SCREEN_MODE = 14, AT_SPEED = 15, AT_RANDOM = 16, AT_MAP = 20, AT_SCORE = 24, AT_HISCORE = 28,
    AT_HIT_POINTS = 32, AT_MAX_HIT_POINTS = 34, AT_STOCK = 36, AT_HP_BLINK = 37, AT_GUARD_LEFT = 38,
    AT_GUARD_RIGHT = 39, AT_COMBO = 40, AT_COMBO_TIMER = 42, AT_OUTCOME = 43, AT_FRAMES = 44,
    AT_LAST_HASH = 48, AT_INPUT_BYTES = 52, AT_HERO_ANIM = 56, AT_BALL_ANIM = 58, AT_AIDS = 60, AT_RESERVED = 61
};

// Bytes from the header, the coded input and the check.
static std::string file_bytes(const ReplayStart& s, const ReplayEnd& e, const uint8_t* input, size_t input_bytes)
{
    std::string bytes(REPLAY_HEADER_BYTES + input_bytes + REPLAY_CHECK_BYTES, '\0');
    uint8_t* h = reinterpret_cast<uint8_t*>(bytes.data());
    for (int i = 0; i < 4; i++) h[AT_MAGIC + i] = MAGIC[i];
    put16(h + AT_FORMAT, REPLAY_FORMAT);
    put16(h + AT_HEADER_BYTES, REPLAY_HEADER_BYTES);
    for (int i = 0; i < 3; i++) h[AT_VERSION + i] = s.version[i];
    h[AT_STAGE] = s.stage;
    h[AT_FLAGS] = s.flags;
    h[AT_SCREEN_MODE] = s.screen_mode;
    h[AT_SPEED] = s.speed_percent;
    put32(h + AT_RANDOM, s.random_state);
    put32(h + AT_MAP, s.map_check);
    put32(h + AT_SCORE, uint32_t(s.score));
    put32(h + AT_HISCORE, uint32_t(s.hiscore));
    put16(h + AT_HIT_POINTS, uint16_t(s.hit_points));
    put16(h + AT_MAX_HIT_POINTS, uint16_t(s.max_hit_points));
    h[AT_STOCK] = s.stock;
    h[AT_HP_BLINK] = s.hp_blink;
    h[AT_GUARD_LEFT] = s.guard_left;
    h[AT_GUARD_RIGHT] = s.guard_right;
    put16(h + AT_COMBO, s.combo);
    h[AT_COMBO_TIMER] = s.combo_timer;
    h[AT_OUTCOME] = e.outcome;
    put32(h + AT_FRAMES, e.frames);
    put32(h + AT_LAST_HASH, e.last_frame_hash);
    put32(h + AT_INPUT_BYTES, uint32_t(input_bytes));
    put16(h + AT_HERO_ANIM, s.hero_anim);
    put16(h + AT_BALL_ANIM, s.ball_anim);
    h[AT_AIDS] = s.aids;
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

// "" when every header field holds a value the game can start from.
static std::string check_fields(const ReplayStart& s, const ReplayEnd& e)
{
    struct Field { const char* name; long long value, lo, hi; };
    const Field fields[] = {
        {"screen_mode", s.screen_mode, 0, 3},
        {"speed", s.speed_percent, 10, 100},
        {"score", s.score, 0, 999999},
        {"hiscore", s.hiscore, 0, 999999},
        {"hit_points", s.hit_points, 1, s.max_hit_points},
        {"max_hit_points", s.max_hit_points, 1, 999},
        {"stock", s.stock, 1, 9},
        {"hp_blink", s.hp_blink, 0, 7},
        {"guard_left", s.guard_left, 0, 4},
        {"guard_right", s.guard_right, 0, 4},
        {"combo", s.combo, 0, 9999},
        {"combo_timer", s.combo_timer, 0, 40},
        {"hero_anim", s.hero_anim, 0, 4095},
        {"ball_anim", s.ball_anim, 0, 4095},
        {"outcome", e.outcome, 0, REPLAY_OUTCOMES - 1},
        {"frames", e.frames, 1, REPLAY_MAX_FRAMES},
    };
    if (!find_stage(s.stage)) return "ステージ番号 " + number(s.stage) + " はありません";
    if (s.flags & ~REPLAY_START_FLAGS) return "知らない印 " + number(s.flags) + " が立っています";
    if (s.aids & ~REPLAY_AIDS)
        return "知らないアシスト " + number(s.aids) + " が選ばれています";
    if (s.random_state == 0) return "乱数の状態が 0 です";
    for (const Field& f : fields)
        if (f.value < f.lo || f.value > f.hi)
            return std::string(f.name) + " が " + number(f.value) + " です（" + number(f.lo) + "..." + number(f.hi) + " のはず）";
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
    for (int i = 0; i < 3; i++) s.version[i] = h[AT_VERSION + i];
    s.stage = h[AT_STAGE];
    s.flags = h[AT_FLAGS];
    s.screen_mode = h[AT_SCREEN_MODE];
    s.speed_percent = h[AT_SPEED];
    s.random_state = get32(h + AT_RANDOM);
    s.map_check = get32(h + AT_MAP);
    s.score = int32_t(get32(h + AT_SCORE));
    s.hiscore = int32_t(get32(h + AT_HISCORE));
    s.hit_points = int16_t(get16(h + AT_HIT_POINTS));
    s.max_hit_points = int16_t(get16(h + AT_MAX_HIT_POINTS));
    s.stock = h[AT_STOCK];
    s.hp_blink = h[AT_HP_BLINK];
    s.guard_left = h[AT_GUARD_LEFT];
    s.guard_right = h[AT_GUARD_RIGHT];
    s.combo = uint16_t(get16(h + AT_COMBO));
    s.combo_timer = h[AT_COMBO_TIMER];
    r.end.outcome = h[AT_OUTCOME];
    r.end.frames = get32(h + AT_FRAMES);
    r.end.last_frame_hash = get32(h + AT_LAST_HASH);
    s.hero_anim = uint16_t(get16(h + AT_HERO_ANIM));
    s.ball_anim = uint16_t(get16(h + AT_BALL_ANIM));
    s.aids = h[AT_AIDS]; // 0 in a file from before the aids
    for (int i = AT_VERSION_RESERVED; i < REPLAY_HEADER_BYTES; i = i == AT_VERSION_RESERVED ? AT_RESERVED : i + 1)
        if (h[i] != 0) return "使われていない見出しのバイト " + number(i) + " が 0 ではありません";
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
