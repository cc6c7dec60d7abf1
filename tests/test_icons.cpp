// test_icons.cpp -- the desktop icons are sound PNG files showing the game's icon, crisp, at every size.
#include "harness/harness.h"
#include "platform/platform.h"
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

const char* const ICON_NAME = "net.mugworks.poronchika";
enum { ICON_SIZE = 32 };

uint32_t be32(const std::string& b, size_t at)
{
    // Each byte goes through uint8_t first so values above 0x7f are not sign-extended before
    // shifting.
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint8_t(b[at + 3]);
}

struct Png {
    int w = 0, h = 0;
    std::vector<uint32_t> px; // 0xRRGGBB
    std::string fault;        // what is wrong with the file, "" when it reads
};

// Reads an 8-bit RGB PNG with unfiltered rows, checking every chunk's CRC.
Png read_png(const std::string& path)
{
    // The whole file is read at once; a missing file reads empty and fails the signature check.
    std::ifstream in(path, std::ios::binary);
    std::string b(std::istreambuf_iterator<char>(in), {});
    Png png;
    if (b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0, {}, "no PNG signature"};
    std::string packed;
    bool ended = false;
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, hence 12 + len; the
    // scan stops at IEND or when fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= b.size() && !ended; ) {
        uint32_t len = be32(b, at);
        if (at + 12 + len > b.size()) return {0, 0, {}, "a chunk runs past the end"};
        std::string type = b.substr(at + 4, 4), data = b.substr(at + 8, len);
        // The CRC covers the type and the data, not the length.
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(b.data() + at + 4), uInt(4 + len));
        if (crc != be32(b, at + 8 + len)) return {0, 0, {}, type + " has a bad CRC"};
        if (type == "IHDR") {
            png.w = int(be32(data, 0));
            png.h = int(be32(data, 4));
            // The five bytes after width and height must match the one layout this reader decodes
            // exactly.
            if (data.substr(8, 5) != std::string("\x08\x02\x00\x00\x00", 5)) return {0, 0, {}, "not 8-bit RGB"};
        }
        // Image data may be split over several IDAT chunks, so they are joined before inflating.
        if (type == "IDAT") packed += data;
        ended = type == "IEND";
        at += 12 + len;
    }
    if (!ended) return {0, 0, {}, "no IEND"};
    // Each row is one filter byte plus three bytes a pixel: at 16×16 that is 16 * 49 = 784 bytes.
    uLongf size = uLongf(png.h) * (1 + png.w * 3);
    std::string rows(size, '\0');
    if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   uLong(packed.size())) != Z_OK || size != rows.size())
        return {0, 0, {}, "the pixels do not inflate to the picture's size"};
    for (int y = 0; y < png.h; y++) {
        const char* row = rows.data() + size_t(y) * (1 + png.w * 3);
        // Only filter type 0 is accepted, since rows are copied without unfiltering.
        if (row[0] != 0) return {0, 0, {}, "a filtered row"};
        for (int x = 0; x < png.w; x++)
            png.px.push_back(uint32_t(uint8_t(row[1 + x * 3])) << 16 | uint32_t(uint8_t(row[2 + x * 3])) << 8 |
                             uint8_t(row[3 + x * 3]));
    }
    return png;
}

uint16_t to_565(uint32_t c) { return pf_color(int(c >> 16), int((c >> 8) & 255), int(c & 255)); }

// Each size is the game's icon picture scaled by nearest pixels: every icon pixel equals the
// picture's pixel it falls on (compared as the game draws them, in 16-bit colour).
TEST(DesktopIcons, EverySizeIsTheGamesIconScaledCrisply)
{
    start_headless(TEST_BINARY_DIR);
    ASSERT_EQ(pf_init(), 0);
    int icon = pf_load_image("image/icon.bmp");
    int w = 0, h = 0;
    pf_image_size(icon, &w, &h);
    ASSERT_EQ(w, ICON_SIZE);
    ASSERT_EQ(h, ICON_SIZE);
    // Drawn at the origin, so the picture's rows sit at the top-left of the buffer, PF_SCREEN_W
    // apart.
    pf_draw_image(0, 0, icon, false);
    const uint16_t* picture = hl_draw_buffer();

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        std::string dims = std::to_string(size) + "x" + std::to_string(size);
        Png png = read_png(std::string(TEST_BINARY_DIR) + "/icons/hicolor/" + dims + "/apps/" + ICON_NAME + ".png");
        ASSERT_EQ(png.fault, "") << dims;
        ASSERT_EQ(png.w, size);
        ASSERT_EQ(png.h, size);
        int wrong = 0;
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++)
                wrong += to_565(png.px[size_t(y) * size + x]) !=
                         picture[(y * ICON_SIZE / size) * PF_SCREEN_W + x * ICON_SIZE / size];
        EXPECT_EQ(wrong, 0) << dims;
    }
}

} // namespace
