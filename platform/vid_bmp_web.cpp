// vid_bmp_web.cpp -- the BMP reader of the browser build: uncompressed 1/4/8-bit palette, 16, 24 and 32-bit files.
#include "platform/web_local.h"
#include <cstdio>

enum { BI_RGB = 0, BI_BITFIELDS = 3, CORE_HEADER = 12, INFO_HEADER = 40, FILE_HEADER = 14 };

static uint32_t le16(const std::vector<uint8_t>& b, size_t at) { return uint32_t(b[at] | b[at + 1] << 8); }
static uint32_t le32(const std::vector<uint8_t>& b, size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

static bool read_all(const std::string& file, std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    bool ok = size > 0;
    if (ok) {
        bytes.resize(size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    return ok;
}

// The value of a masked field scaled to 0..255.
static uint32_t channel(uint32_t v, uint32_t mask)
{
    if (!mask) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) shift++;
    uint32_t top = mask >> shift;
    return ((v & mask) >> shift) * 255 / top;
}

bool vid_decode_bmp(const std::string& file, int* w, int* h, std::vector<uint32_t>& rgb)
{
    sys_web_breathe(); // a scene loads its pictures in one go
    std::vector<uint8_t> b;
    if (!read_all(file, b) || b.size() < FILE_HEADER + CORE_HEADER || b[0] != 'B' || b[1] != 'M') return false;
    uint32_t pixels_at = le32(b, 10), header = le32(b, FILE_HEADER);
    long long width, height;
    uint32_t bpp, compression = BI_RGB, colours = 0;
    size_t palette_at = FILE_HEADER + header, entry = 4;
    if (header == CORE_HEADER) {
        width = le16(b, 18);
        height = int16_t(le16(b, 20));
        bpp = le16(b, 24);
        entry = 3;
    } else {
        if (header < INFO_HEADER || b.size() < FILE_HEADER + INFO_HEADER) return false;
        width = int32_t(le32(b, 18));
        height = int32_t(le32(b, 22));
        bpp = le16(b, 28);
        compression = le32(b, 30);
        colours = le32(b, 46);
    }
    bool top_down = height < 0;
    if (top_down) height = -height;
    if (width <= 0 || height <= 0 || width * height > (1LL << 26)) return false;
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (compression == BI_BITFIELDS && (bpp == 16 || bpp == 32)) {
        size_t at = header == INFO_HEADER ? palette_at : FILE_HEADER + INFO_HEADER;
        if (b.size() < at + 12) return false;
        for (int i = 0; i < 3; i++) masks[i] = le32(b, at + size_t(i) * 4);
        if (header == INFO_HEADER) palette_at += 12;
    } else if (compression != BI_RGB) {
        return false;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        size_t n = colours ? colours : size_t(1) << bpp;
        if (n > 256 || palette_at + n * entry > b.size()) return false;
        for (size_t i = 0; i < n; i++) {
            const uint8_t* p = &b[palette_at + i * entry];
            palette.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    }
    size_t row_bytes = (size_t(width) * bpp + 31) / 32 * 4;
    if (pixels_at > b.size() || (b.size() - pixels_at) / row_bytes < size_t(height)) return false;
    *w = int(width);
    *h = int(height);
    rgb.assign(size_t(width) * size_t(height), 0);
    for (long long y = 0; y < height; y++) {
        const uint8_t* row = &b[pixels_at + size_t(top_down ? y : height - 1 - y) * row_bytes];
        uint32_t* out = &rgb[size_t(y) * size_t(width)];
        for (long long x = 0; x < width; x++) {
            uint32_t c = 0;
            if (bpp <= 8) {
                size_t bit = size_t(x) * bpp;
                uint32_t index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                c = index < palette.size() ? palette[index] : 0;
            } else if (bpp == 24) {
                c = uint32_t(row[x * 3 + 2]) << 16 | uint32_t(row[x * 3 + 1]) << 8 | row[x * 3];
            } else {
                const uint8_t* p = &row[x * (bpp / 8)];
                uint32_t v = bpp == 16 ? uint32_t(p[0] | p[1] << 8) : uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
                c = channel(v, masks[0]) << 16 | channel(v, masks[1]) << 8 | channel(v, masks[2]);
            }
            out[x] = c;
        }
    }
    return true;
}
