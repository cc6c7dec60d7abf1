// test_replay_file.cpp -- replay files: the input comes back frame for frame, stays small, and bad files are refused with a reason.
#include "replay/replay.h"
#include "harness/harness.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Fills the start header with set, mostly nonzero values; the random state is nonzero because a
// file whose random state is 0 is refused further down.
ReplayStart some_start()
{
    ReplayStart s;
    s.version = 1; // 1.0.0
    s.stage = 7;
    s.flags = REPLAY_TRIAL;
    s.screen_mode = 1;
    s.random_state = 0x12345678u;
    s.map_check = 0xCAFEF00Du;
    s.score = 4321;
    s.hiscore = 99999;
    s.hit_points = 14;
    s.max_hit_points = 20;
    s.stock = 2;
    s.hp_blink = 3;
    s.guard_left = 4;
    s.guard_right = 1;
    s.combo = 5;
    s.combo_timer = 12;
    s.aids = 1 | REPLAY_AID_SPARE; // twice the hit points, a spare ball more
    return s;
}

// A hand like a person's: a slow swing up and down, a wandering offset, the button held on
// some falls, now and then a pause and a lost focus.
std::vector<ReplayInput> hand_frames(int n, uint32_t seed)
{
    std::vector<ReplayInput> frames;
    uint32_t r = seed;
    // Xorshift on 32 bits: a seed of 0 would stay 0 and give the same offset step every frame, so
    // each caller passes a nonzero seed.
    auto chance = [&r] {
        r ^= r << 13;
        r ^= r >> 17;
        r ^= r << 5;
        return r;
    };
    double wander = 0;
    for (int i = 0; i < n; i++) {
        // Each frame the offset moves by one of -0.6, -0.3, 0, 0.3 or 0.6 and then shrinks by 3%,
        // so it drifts but stays small.
        wander += (int(chance() % 5) - 2) * 0.3;
        wander *= 0.97;
        ReplayInput in;
        in.x = int16_t(112 + 60 * std::sin(i / 90.0) + wander);
        in.y = int16_t(190 + 25 * std::sin(i / 27.0) - wander / 2);
        // The left button is held for frames 210 to 279 of every 280-frame cycle; the right press
        // falls on frames 1500, 4500 and so on, and focus is lost on frames 4901 to 4999 of each
        // 5000.
        in.bits = (i / 70) % 4 == 3 ? REPLAY_LEFT : 0;
        if (i % 3000 == 1500) in.bits |= REPLAY_RIGHT;
        if (i % 5000 > 4900) in.bits |= REPLAY_UNFOCUSED;
        frames.push_back(in);
    }
    return frames;
}

Replay replay_of(std::vector<ReplayInput> frames)
{
    // Only the frames differ between cases; end.frames is left as it is, so the count checked
    // after parsing comes from the file.
    Replay r;
    r.start = some_start();
    r.end.outcome = REPLAY_CLEARED;
    r.end.last_frame_hash = 0xABCDEF01u;
    r.frames = std::move(frames);
    return r;
}

void expect_same(const Replay& a, const Replay& b)
{
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.end.outcome, b.end.outcome);
    EXPECT_EQ(a.end.last_frame_hash, b.end.last_frame_hash);
    // Checks the parsed replay's own count against its frame list, since the original never had
    // its count set.
    EXPECT_EQ(b.end.frames, b.frames.size());
    ASSERT_EQ(a.frames.size(), b.frames.size());
    // Stops at the first differing frame so that a long case reports one failure, not thousands.
    for (size_t i = 0; i < a.frames.size(); i++)
        if (!(a.frames[i] == b.frames[i])) {
            ADD_FAILURE() << "frame " << i << " differs";
            return;
        }
}

TEST(ReplayFile, EveryKindOfInputComesBackFrameForFrame)
{
    std::vector<ReplayInput> jumps; // the farthest a coordinate can go, and back, in one frame
    for (int i = 0; i < 40; i++)
        jumps.push_back({int16_t(i % 2 ? INT16_MAX : INT16_MIN), int16_t(i % 3 ? INT16_MIN : INT16_MAX), uint8_t(i % 8)});
    std::vector<ReplayInput> noise;
    uint32_t r = 7;
    for (int i = 0; i < 3000; i++) {
        // A linear congruential step; x takes bits from 8 up, y from 20 up, and the bits the top
        // three, 0 to 7.
        r = r * 1103515245u + 12345u;
        noise.push_back({int16_t(r >> 8), int16_t(r >> 20), uint8_t(r >> 29)});
    }
    const struct {
        const char* name;
        std::vector<ReplayInput> frames;
    } cases[] = {
        {"one frame", {{-5, 300, REPLAY_RIGHT}}},
        {"still", std::vector<ReplayInput>(1000, ReplayInput{112, 183, 0})},
        {"a hand", hand_frames(15000, 3)},
        {"jumps", jumps},
        {"noise", noise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Replay original = replay_of(c.frames);
        std::string bytes = replay_bytes(original);
        ASSERT_FALSE(bytes.empty());
        Replay back;
        // An empty string from replay_parse means the file was accepted.
        ASSERT_EQ(replay_parse(bytes, &back), "");
        expect_same(original, back);
    }
}

// A hand that wanders a little every frame costs some 3 bits a frame; a pointer held still about
// a fifteenth of a bit.
TEST(ReplayFile, FiveMinutesOfAHandTakeAFewKilobytes)
{
    // 15000 frames are five minutes at 20 ms a frame; under 8000 bytes is under about 4.3 bits a
    // frame, header included.
    std::string bytes = replay_bytes(replay_of(hand_frames(15000, 11)));
    EXPECT_LT(bytes.size(), 8000u);
    // an hour held still, paused
    EXPECT_LT(replay_bytes(replay_of(std::vector<ReplayInput>(REPLAY_MAX_FRAMES, ReplayInput{30, 30, 0}))).size(), 2000u);
}

TEST(ReplayFile, TheRecorderWritesWhatTheWriterWritesAndRecordsOn)
{
    // Clears any recording an earlier test left behind.
    reset_replay_module();
    std::vector<ReplayInput> frames = hand_frames(2000, 5);
    Replay whole = replay_of(frames);
    EXPECT_EQ(replay_record_bytes(REPLAY_CLEARED, 0), "") << "nothing is recorded yet";
    replay_record_start(whole.start);
    for (int i = 0; i < 1000; i++) replay_record_frame(frames[i]);
    // Taking the bytes midway does not end the recording: the later frames still join it and the
    // final bytes match the writer's.
    std::string half = replay_record_bytes(REPLAY_UNFINISHED, 0);
    for (int i = 1000; i < 2000; i++) replay_record_frame(frames[i]);
    EXPECT_EQ(replay_recorded_frames(), 2000u);
    EXPECT_EQ(replay_record_bytes(REPLAY_CLEARED, 0xABCDEF01u), replay_bytes(whole));

    Replay first;
    ASSERT_EQ(replay_parse(half, &first), "");
    EXPECT_EQ(first.end.outcome, REPLAY_UNFINISHED);
    frames.resize(1000);
    EXPECT_EQ(first.frames, frames);
    // After the stop a recorded frame is ignored, so the count stays at 2000.
    replay_record_stop();
    EXPECT_FALSE(replay_recording());
    replay_record_frame(frames[0]);
    EXPECT_EQ(replay_recorded_frames(), 2000u);
}

TEST(ReplayFile, ARunLongerThanAnHourIsNotKept)
{
    reset_replay_module();
    replay_record_start(some_start());
    // Exactly REPLAY_MAX_FRAMES frames are still kept; the next one stops the recording and drops
    // what it held.
    for (int i = 0; i < REPLAY_MAX_FRAMES; i++) replay_record_frame({int16_t(i % 7), 0, 0});
    EXPECT_TRUE(replay_recording());
    EXPECT_NE(replay_record_bytes(REPLAY_UNFINISHED, 0), "");
    replay_record_frame({0, 0, 0});
    EXPECT_FALSE(replay_recording());
    EXPECT_EQ(replay_record_bytes(REPLAY_UNFINISHED, 0), "");
    // Default frames one past the limit: the writer refuses with an empty string rather than a
    // file.
    Replay too_long = replay_of(std::vector<ReplayInput>(REPLAY_MAX_FRAMES + 1));
    EXPECT_EQ(replay_bytes(too_long), "");
    reset_replay_module();
}

// The file with its check made right again after an edit.
std::string resealed(std::string bytes)
{
    // The last REPLAY_CHECK_BYTES bytes hold a CRC-32 of everything before them, written as four
    // little-endian bytes.
    size_t at = bytes.size() - REPLAY_CHECK_BYTES;
    uint32_t crc = replay_crc32(reinterpret_cast<const uint8_t*>(bytes.data()), at);
    bytes.replace(at, 4, le32(crc));
    return bytes;
}

std::string edited(std::string bytes, size_t at, const std::string& with)
{
    // Overwrites bytes in place without changing the length, then reseals, so only the edited
    // field can be refused.
    return resealed(bytes.replace(at, with.size(), with));
}

TEST(ReplayFile, BadFilesAreRefusedWithWhatIsWrong)
{
    const std::string good = replay_bytes(replay_of(hand_frames(500, 9)));
    std::string garbled_input = good;
    // Fills everything between the header and the four check bytes with 0xFF; after resealing, the
    // checksum passes and the input decoder meets the garbage.
    for (size_t i = REPLAY_HEADER_BYTES; i < good.size() - 4; i++) garbled_input[i] = char(0xFF);
    // The edits place the version at byte 4, the stage at 12, flags at 13, the random state at 16,
    // hit points at 32, the frame count at 44, the input length at 52 and the aids at 60; the
    // flipped byte is changed after resealing, so only that case fails on its checksum.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "空のファイルです"},
        {"another kind of file", "BM6\x10\0\0\0\0", "ポロンチカのリプレイではありません"},
        {"the magic only", "PCRP", "途中で切れています"},
        {"the header cut", good.substr(0, 40), "途中で切れています"},
        {"the input cut", good.substr(0, good.size() - 10), "途中で切れています"},
        {"bytes added", good + "xyz", "余分な 3 バイト"},
        {"huge", good + std::string(REPLAY_MAX_BYTES, 'x'), "大きすぎます"},
        {"a later format", edited(good, 4, le16(2)), "形式 2 で書かれています"},
        {"a byte flipped", edited(good, 0, "").replace(30, 1, "\x7f"), "チェックサムが合いません"},
        {"an edited stage", edited(good, 12, "\x39"), "ステージ番号 57"},
        {"no hit points", edited(good, 32, le16(0)), "hit_points が 0"},
        {"no frames", edited(good, 44, le32(0)), "frames が 0"},
        {"too many frames", edited(good, 44, le32(REPLAY_MAX_FRAMES + 1)), "frames が"},
        {"more frames than coded", edited(good, 44, le32(5000)), "入力の記録がフレーム"},
        {"a random state of 0", edited(good, 16, le32(0)), "乱数"},
        {"an unknown flag", edited(good, 13, "\x80"), "知らない印"},
        {"an unknown aid", edited(good, 60, "\x40"), "知らないアシスト 64"},
        {"the aids' last bit", edited(good, 60, "\x83"), "知らないアシスト 131"},
        {"a reserved byte", edited(good, 61, "\x01"), "使われていない"},
        {"the byte after the version", edited(good, 11, "\x01"), "使われていない"},
        {"a huge input length", edited(good, 52, le32(0x7FFFFFFF)), "途中で切れています"},
        {"garbled input", resealed(garbled_input), "入力の記録がフレーム"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Replay r;
        // Only part of the message is matched, so the reason may carry more words around it.
        std::string said = replay_parse(c.bytes, &r);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

// Every number of the start comes back from the file at both ends of its range, one below it is
// refused, and one above it is refused by its name: the header's bytes hold each range whole,
// sign and all.
TEST(ReplayFile, EveryStartNumberComesBackAtTheEndsOfItsRangeAndOnePastIsRefused)
{
    // RUN_STATE lists start fields as member pointers; only the range-checked ones are walked.
    for (const RunField& f : RUN_STATE) {
        if (f.check != RUN_CHECK_RANGE) continue;
        SCOPED_TRACE(f.name);
        Replay r = replay_of(hand_frames(50, 2));
        r.start.hit_points = 1; // the lowest maximum holds it
        // The upper bound is either fixed or read from another field of the same start.
        int64_t hi = f.hi_field ? r.start.*f.hi_field : f.hi;
        for (int64_t v : {f.lo, hi}) {
            r.start.*f.value = v;
            Replay back;
            ASSERT_EQ(replay_parse(replay_bytes(r), &back), "");
            EXPECT_EQ(back.start.*f.value, v);
        }
        // Below the range any refusal will do; above it the message must begin with the field's
        // name and the refused value.
        r.start.*f.value = f.lo - 1;
        EXPECT_NE(replay_parse(replay_bytes(r), nullptr), "");
        r.start.*f.value = hi + 1;
        std::string said = replay_parse(replay_bytes(r), nullptr);
        // rfind from position 0 finds only a match at the very start, so this is a prefix check.
        EXPECT_EQ(said.rfind(std::string(f.name) + " が " + std::to_string(hi + 1), 0), 0u) << said;
    }
}

TEST(ReplayFile, TheMessageNamesTheFile)
{
    TempDir dir;
    Replay r = replay_of(hand_frames(50, 1));
    dir.write("good.replay", replay_bytes(r));
    dir.write("empty.replay", "");
    std::filesystem::create_directory(dir.file("folder.replay"));
    Replay back;
    std::string said;
    // replay_load reports through said and puts the file's bare name before the reason, as the
    // checks below show.
    EXPECT_TRUE(replay_load(dir.file("good.replay"), &back, &said));
    expect_same(r, back);
    EXPECT_FALSE(replay_load(dir.file("empty.replay"), &back, &said));
    EXPECT_EQ(said, "empty.replay: 空のファイルです");
    EXPECT_FALSE(replay_load(dir.file("none.replay"), &back, &said));
    EXPECT_EQ(said, "none.replay: 開けません");
    // A folder opens but cannot be read, so its reason differs from a missing file's.
    EXPECT_FALSE(replay_load(dir.file("folder.replay"), &back, &said));
    EXPECT_NE(said.find("folder.replay: 読めません"), std::string::npos);
}

} // namespace
