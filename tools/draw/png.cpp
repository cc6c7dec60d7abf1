// png.cpp -- a picture as the bytes of an 8-bit RGB PNG file.
#include "tools/draw/png.h"
#include <stdexcept>
#include <zlib.h>

namespace {

void put_be32(std::string& s, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 255);
}

void put_chunk(std::string& png, const char* type, const std::string& data)
{
    put_be32(png, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    put_be32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

} // namespace

// An 8-bit RGB PNG: each row starts with filter 0 (none), the rows deflated by zlib.
std::string png_bytes(const Canvas& c)
{
    std::string rows;
    for (int y = 0; y < c.h; y++) {
        rows += '\0';
        for (int x = 0; x < c.w; x++) {
            rgb p = c.get(x, y);
            rows += char(p >> 16);
            rows += char((p >> 8) & 255);
            rows += char(p & 255);
        }
    }
    uLongf packed_size = compressBound(uLong(rows.size()));
    std::string packed(packed_size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, reinterpret_cast<const Bytef*>(rows.data()),
                  uLong(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("cannot compress the picture");
    packed.resize(packed_size);

    enum { BIT_DEPTH = 8, COLOUR_TYPE_RGB = 2 };
    std::string header;
    put_be32(header, uint32_t(c.w));
    put_be32(header, uint32_t(c.h));
    header += {char(BIT_DEPTH), char(COLOUR_TYPE_RGB), 0, 0, 0}; // deflate, adaptive filters, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", packed);
    put_chunk(png, "IEND", "");
    return png;
}

