// vid_bmp_web.cpp -- the BMP reader of the browser build: uncompressed 1/4/8-bit palette, 16, 24 and 32-bit files.
#include "platform/media_bytes.h"
#include "platform/pf_local.h"
#include <cstdio>

// Header sizes in bytes: the 12-byte core header, the 40-byte info header and the 14-byte file
// header. BI_RGB and BI_BITFIELDS are the two compression values accepted.
enum { BI_RGB = 0, BI_BITFIELDS = 3, CORE_HEADER = 12, INFO_HEADER = 40, FILE_HEADER = 14 };


static bool read_all(const std::string& file, std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    // The size is found by seeking to the end. An empty file, or a failed ftell (-1), fails the
    // size > 0 test.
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
    // The field is scaled by its largest value. With mask 0x7C00 a field of 31 gives 255, and 16
    // gives 16 * 255 / 31 = 131.
    return ((v & mask) >> shift) * 255 / top;
}

// What the headers tell about the pixels.
struct BmpLayout {
    uint32_t pixels_at, header, bpp, compression, colours;
    long long width, height;
    bool top_down;
    size_t palette_at, entry;      // the palette's first byte and bytes a colour
    uint32_t masks[3];             // red, green, blue of 16 and 32-bit pixels
};

// The file header, the core or info header and the bit-field masks; false for what we do not read.
static bool read_layout(const std::vector<uint8_t>& b, BmpLayout& l)
{
    if (b.size() < FILE_HEADER + CORE_HEADER || b[0] != 'B' || b[1] != 'M') return false;
    l.pixels_at = le32_at(&b[10]);
    l.header = le32_at(&b[FILE_HEADER]);
    l.compression = BI_RGB;
    l.colours = 0;
    l.palette_at = FILE_HEADER + l.header;
    l.entry = 4;
    if (l.header == CORE_HEADER) {
        l.width = le16_at(&b[18]);
        // The core header's height is read as signed, so a negative value can mark a top-down file
        // as it does in the info header.
        l.height = int16_t(le16_at(&b[20]));
        l.bpp = le16_at(&b[24]);
        l.entry = 3;
    } else {
        if (l.header < INFO_HEADER || b.size() < FILE_HEADER + INFO_HEADER) return false;
        l.width = int32_t(le32_at(&b[18]));
        l.height = int32_t(le32_at(&b[22]));
        l.bpp = le16_at(&b[28]);
        l.compression = le32_at(&b[30]);
        l.colours = le32_at(&b[46]);
    }
    l.top_down = l.height < 0;
    if (l.top_down) l.height = -l.height;
    // Capping the product at 2^26 pixels also caps each side, so the int casts and buffer sizes
    // further on stay in range.
    if (l.width <= 0 || l.height <= 0 || l.width * l.height > (1LL << 26)) return false;
    const uint32_t masks16[3] = {0x7C00, 0x03E0, 0x001F}, masks32[3] = {0xFF0000, 0xFF00, 0xFF};
    // These defaults apply when no bit fields are given: 5-5-5 for 16-bit pixels and 8-8-8 for
    // 32-bit pixels.
    for (int i = 0; i < 3; i++) l.masks[i] = l.bpp == 32 ? masks32[i] : masks16[i];
    if (l.compression == BI_BITFIELDS && (l.bpp == 16 || l.bpp == 32)) {
        // A 40-byte header has its three masks after it, where the palette would start. A longer
        // header holds them inside itself, right after the first 40 bytes.
        size_t at = l.header == INFO_HEADER ? l.palette_at : FILE_HEADER + INFO_HEADER;
        if (b.size() < at + 12) return false;
        for (int i = 0; i < 3; i++) l.masks[i] = le32_at(&b[at + size_t(i) * 4]);
        if (l.header == INFO_HEADER) l.palette_at += 12;
    } else if (l.compression != BI_RGB) {
        return false;
    }
    return l.bpp == 1 || l.bpp == 4 || l.bpp == 8 || l.bpp == 16 || l.bpp == 24 || l.bpp == 32;
}

static bool read_palette(const std::vector<uint8_t>& b, const BmpLayout& l, std::vector<uint32_t>& palette)
{
    if (l.bpp > 8) return true;
    // A count of 0 means the full 2^bpp palette.
    size_t n = l.colours ? l.colours : size_t(1) << l.bpp;
    if (n > 256 || l.palette_at + n * l.entry > b.size()) return false;
    for (size_t i = 0; i < n; i++) {
        const uint8_t* p = &b[l.palette_at + i * l.entry];
        // Entries are stored blue, green, red, followed by one more byte when an entry is 4 bytes.
        palette.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
    }
    return true;
}

// Pixel x of a row as 0xRRGGBB.
static uint32_t pixel_of(const uint8_t* row, long long x, const BmpLayout& l, const std::vector<uint32_t>& palette)
{
    if (l.bpp <= 8) {
        size_t bit = size_t(x) * l.bpp;
        // Pixels are packed from the high bits. For bpp 4 and x = 3, bit 12 lies in byte 1 with a
        // shift of 8 - 4 - 4 = 0, which gives the low nibble.
        uint32_t index = (row[bit / 8] >> (8 - l.bpp - bit % 8)) & ((1u << l.bpp) - 1);
        // An index past the palette reads as black.
        return index < palette.size() ? palette[index] : 0;
    }
    if (l.bpp == 24) return uint32_t(row[x * 3 + 2]) << 16 | uint32_t(row[x * 3 + 1]) << 8 | row[x * 3];
    const uint8_t* p = &row[x * (l.bpp / 8)];
    uint32_t v = l.bpp == 16 ? le16_at(p) : le32_at(p);
    return channel(v, l.masks[0]) << 16 | channel(v, l.masks[1]) << 8 | channel(v, l.masks[2]);
}

bool vid_decode_bmp(const std::string& file, int* w, int* h, std::vector<uint32_t>& rgb)
{
    std::vector<uint8_t> b;
    BmpLayout l;
    std::vector<uint32_t> palette;
    if (!read_all(file, b) || !read_layout(b, l) || !read_palette(b, l, palette)) return false;
    // Rows are padded to whole 4-byte words. A 3-pixel 24-bit row is (72 + 31) / 32 * 4 = 12
    // bytes.
    size_t row_bytes = (size_t(l.width) * l.bpp + 31) / 32 * 4;
    // Dividing the bytes left by row_bytes, instead of multiplying height by row_bytes, keeps the
    // check free of overflow.
    if (l.pixels_at > b.size() || (b.size() - l.pixels_at) / row_bytes < size_t(l.height)) return false;
    *w = int(l.width);
    *h = int(l.height);
    rgb.assign(size_t(l.width) * size_t(l.height), 0);
    for (long long y = 0; y < l.height; y++) {
        // Bottom-up files store the last row first, so output row y reads stored row height - 1 -
        // y.
        const uint8_t* row = &b[l.pixels_at + size_t(l.top_down ? y : l.height - 1 - y) * row_bytes];
        uint32_t* out = &rgb[size_t(y) * size_t(l.width)];
        for (long long x = 0; x < l.width; x++) out[x] = pixel_of(row, x, l, palette);
    }
    return true;
}
