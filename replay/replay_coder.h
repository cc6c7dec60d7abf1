// replay_coder.h -- an adaptive binary range coder and the models that squeeze a replay's input into a few bits a frame.
#pragma once
#include <cstddef>
#include <cstdint>

// Each modelled bit carries its own probability of being 0 (in 1/2048ths), which moves a 32nd of
// the way towards every bit it sees: a pointer held still or a button left alone soon costs a
// hundredth of a bit a frame.
enum { CODER_PROB_BITS = 11, CODER_PROB_ONE = 1 << CODER_PROB_BITS, CODER_ADAPT_SHIFT = 5 };
enum : uint32_t { CODER_TOP = 1u << 24 };
typedef uint16_t BitModel;
constexpr BitModel BIT_MODEL_START = CODER_PROB_ONE / 2;

// Writes into a fixed buffer; once it is full every further byte is dropped and full is set.
struct RangeEncoder {
    uint8_t* out = nullptr;
    size_t capacity = 0, size = 0;
    bool full = false;
    uint64_t low = 0;
    uint32_t range = 0xFFFFFFFFu;
    uint8_t cache = 0;
    uint64_t pending = 1; // bytes held back until a carry can no longer reach them: cache and 0xFFs

    void start(uint8_t* buffer, size_t cap)
    {
        *this = RangeEncoder{};
        out = buffer;
        capacity = cap;
    }
    void put(uint8_t b)
    {
        if (size < capacity) out[size++] = b;
        else full = true;
    }
    void shift_low()
    {
        if (uint32_t(low) < 0xFF000000u || (low >> 32) != 0) {
            uint8_t carry = uint8_t(low >> 32);
            uint8_t held = cache;
            do {
                put(uint8_t(held + carry));
                held = 0xFF;
            } while (--pending != 0);
            cache = uint8_t(low >> 24);
        }
        pending++;
        low = (low & 0x00FFFFFFu) << 8;
    }
    void bit(BitModel& p, int b)
    {
        uint32_t bound = (range >> CODER_PROB_BITS) * p;
        if (b == 0) {
            range = bound;
            p = BitModel(p + ((CODER_PROB_ONE - p) >> CODER_ADAPT_SHIFT));
        } else {
            low += bound;
            range -= bound;
            p = BitModel(p - (p >> CODER_ADAPT_SHIFT));
        }
        while (range < CODER_TOP) {
            range <<= 8;
            shift_low();
        }
    }
    void finish()
    {
        for (int i = 0; i < 5; i++) shift_low();
    }
};

// Reads what RangeEncoder wrote. Reading past the end gives zeros and counts them in overrun,
// so any bytes at all decode to something, in bounded time.
struct RangeDecoder {
    const uint8_t* in = nullptr;
    size_t size = 0, pos = 0, overrun = 0;
    uint32_t range = 0xFFFFFFFFu, code = 0;

    uint8_t next()
    {
        if (pos < size) return in[pos++];
        overrun++;
        return 0;
    }
    void start(const uint8_t* bytes, size_t n)
    {
        *this = RangeDecoder{};
        in = bytes;
        size = n;
        for (int i = 0; i < 5; i++) code = code << 8 | next();
    }
    int bit(BitModel& p)
    {
        uint32_t bound = (range >> CODER_PROB_BITS) * p;
        int b;
        if (code < bound) {
            range = bound;
            p = BitModel(p + ((CODER_PROB_ONE - p) >> CODER_ADAPT_SHIFT));
            b = 0;
        } else {
            code -= bound;
            range -= bound;
            p = BitModel(p - (p >> CODER_ADAPT_SHIFT));
            b = 1;
        }
        while (range < CODER_TOP) {
            range <<= 8;
            code = code << 8 | next();
        }
        return b;
    }
};

// A signed whole number, coded as: zero or not, its sign, the bit length of its size (in unary)
// and the bits below the top one. The context (0..NUMBER_CONTEXTS-1) picks a separate set of
// probabilities, so small numbers after small ones cost less than after large ones.
enum { NUMBER_CONTEXTS = 4, NUMBER_LENGTHS = 20 };
struct NumberModel {
    BitModel zero[NUMBER_CONTEXTS], sign[NUMBER_CONTEXTS];
    BitModel length[NUMBER_CONTEXTS][NUMBER_LENGTHS];
    BitModel low_bits[NUMBER_LENGTHS][NUMBER_LENGTHS];

    void reset()
    {
        for (auto& p : zero) p = BIT_MODEL_START;
        for (auto& p : sign) p = BIT_MODEL_START;
        for (auto& row : length)
            for (auto& p : row) p = BIT_MODEL_START;
        for (auto& row : low_bits)
            for (auto& p : row) p = BIT_MODEL_START;
    }
};

// The context a number gives the next one: how many bits its size takes, up to 3.
inline int number_context(int32_t v)
{
    uint32_t m = v < 0 ? uint32_t(-int64_t(v)) : uint32_t(v);
    return m == 0 ? 0 : m == 1 ? 1 : m < 4 ? 2 : 3;
}

// |v| must stay below 2^(NUMBER_LENGTHS - 1).
inline void encode_number(RangeEncoder& rc, NumberModel& m, int ctx, int32_t v)
{
    rc.bit(m.zero[ctx], v != 0);
    if (v == 0) return;
    rc.bit(m.sign[ctx], v < 0);
    uint32_t mag = v < 0 ? uint32_t(-int64_t(v)) : uint32_t(v); // 1 and up
    int len = 0;
    while ((mag >> (len + 1)) != 0) len++; // the top bit's place
    for (int i = 0; i < len; i++) rc.bit(m.length[ctx][i], 1);
    if (len < NUMBER_LENGTHS - 1) rc.bit(m.length[ctx][len], 0);
    for (int i = len - 1; i >= 0; i--) rc.bit(m.low_bits[len][i], int(mag >> i & 1));
}

inline int32_t decode_number(RangeDecoder& rc, NumberModel& m, int ctx)
{
    if (!rc.bit(m.zero[ctx])) return 0;
    bool negative = rc.bit(m.sign[ctx]);
    int len = 0;
    while (len < NUMBER_LENGTHS - 1 && rc.bit(m.length[ctx][len])) len++;
    uint32_t mag = 1;
    for (int i = len - 1; i >= 0; i--) mag = mag << 1 | uint32_t(rc.bit(m.low_bits[len][i]));
    return negative ? -int32_t(mag) : int32_t(mag);
}
