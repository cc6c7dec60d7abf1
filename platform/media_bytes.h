// media_bytes.h -- the bytes of the two file kinds the platform reads, a 16-bit PCM WAV and a 24-bit BMP, for whatever makes them.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string le16_bytes(uint32_t v) { return {char(v & 255), char((v >> 8) & 255)}; }
inline std::string le32_bytes(uint32_t v) { return le16_bytes(v & 0xFFFF) + le16_bytes(v >> 16); }

// The same numbers read back: at points to the lowest byte.
inline uint32_t le16_at(const void* at)
{
    const uint8_t* p = static_cast<const uint8_t*>(at);
    return uint32_t(p[0] | p[1] << 8);
}
inline uint32_t le32_at(const void* at) { return le16_at(at) | le16_at(static_cast<const uint8_t*>(at) + 2) << 16; }

// A 16-bit PCM WAV file of count samples, channels interleaved.
inline std::string wav_file_bytes(const int16_t* samples, size_t count, int channels, int rate)
{
    std::string data;
    data.reserve(count * 2);
    for (size_t i = 0; i < count; i++) data += le16_bytes(uint16_t(samples[i]));
    const uint32_t block = uint32_t(channels) * 2;
    return "RIFF" + le32_bytes(36 + uint32_t(data.size())) + "WAVEfmt " + le32_bytes(16) + le16_bytes(1) +
           le16_bytes(uint32_t(channels)) + le32_bytes(uint32_t(rate)) + le32_bytes(uint32_t(rate) * block) +
           le16_bytes(block) + le16_bytes(16) + "data" + le32_bytes(uint32_t(data.size())) + data;
}

// A bottom-up 24-bit BMP file of w x h pixels, rows padded to 4 bytes; pixel(x, y) gives 0xRRGGBB.
// The resolution fields hold ppm pixels per metre.
template <class Pixel>
std::string bmp_file_bytes(int w, int h, Pixel pixel, uint32_t ppm = 2835)
{
    const size_t row = size_t(w * 3 + 3) / 4 * 4;
    std::string img(row * size_t(h), '\0');
    for (int y = 0; y < h; y++) {
        char* r = &img[size_t(h - 1 - y) * row];
        for (int x = 0; x < w; x++) {
            uint32_t c = pixel(x, y);
            r[x * 3] = char(c & 255);
            r[x * 3 + 1] = char((c >> 8) & 255);
            r[x * 3 + 2] = char((c >> 16) & 255);
        }
    }
    return "BM" + le32_bytes(54 + uint32_t(img.size())) + le32_bytes(0) + le32_bytes(54) + le32_bytes(40) +
           le32_bytes(uint32_t(w)) + le32_bytes(uint32_t(h)) + le16_bytes(1) + le16_bytes(24) + le32_bytes(0) +
           le32_bytes(uint32_t(img.size())) + le32_bytes(ppm) + le32_bytes(ppm) + le32_bytes(0) + le32_bytes(0) + img;
}

// Writes bytes as the whole of the file at path; false when any step fails.
inline bool write_file_bytes(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}
