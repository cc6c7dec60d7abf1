// fuzz_replay.cpp -- replay files of any content: refused with a reason or read whole, and a file read is written back the same.
#include "fuzz/fuzz_common.h"
#include "replay/replay.h"
#include <string>

// The input is taken as it stands, and once more with its check made right, so that the
// header's fields and the coded input are reached past the checksum.
static std::string resealed(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size < REPLAY_HEADER_BYTES + REPLAY_CHECK_BYTES) return bytes;
    size_t at = size - REPLAY_CHECK_BYTES;
    uint32_t crc = replay_crc32(reinterpret_cast<const uint8_t*>(bytes.data()), at);
    for (int i = 0; i < 4; i++) bytes[at + i] = char(crc >> (8 * i));
    return bytes;
}

static void try_bytes(const std::string& bytes)
{
    Replay r;
    std::string wrong = replay_parse(bytes, &r);
    if (!wrong.empty()) return;
    FUZZ_CHECK(r.frames.size() == r.end.frames);
    FUZZ_CHECK(r.frames.size() >= 1 && r.frames.size() <= REPLAY_MAX_FRAMES);
    // a replay read is the same replay when written again and read back
    Replay again;
    FUZZ_CHECK(replay_parse(replay_bytes(r), &again) == "");
    FUZZ_CHECK(again.start == r.start && again.frames == r.frames);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_write_file("fuzzed.replay", data, size);
    Replay r;
    std::string message;
    if (!replay_load(fuzz_folder() + "fuzzed.replay", &r, &message))
        FUZZ_CHECK(message.rfind("fuzzed.replay: ", 0) == 0 && message.size() > 15);
    try_bytes(resealed(data, size));
    return 0;
}
