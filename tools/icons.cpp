// icons.cpp -- the desktop icons: the game's own icon picture scaled to each hicolor size as PNG.
//   make_icons <built icon.bmp> <out dir> <icon name>   writes <out dir>/<N>x<N>/apps/<icon name>.png
#include "canvas.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <zlib.h>

namespace fs = std::filesystem;

static const int HICOLOR_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Nearest scaling: every pixel of the result takes the source pixel it falls on, so the
// pixel art stays crisp at every size.
static Canvas nearest(const Canvas& src, int w, int h)
{
    Canvas out(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) out.set(x, y, src.get(x * src.w / w, y * src.h / h));
    return out;
}

static void put_be32(std::string& s, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 255);
}

static void put_chunk(std::string& png, const char* type, const std::string& data)
{
    put_be32(png, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    put_be32(png, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// An 8-bit RGB PNG: each row starts with filter 0 (none), the rows deflated by zlib.
static std::string png_bytes(const Canvas& c)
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
        throw std::runtime_error("cannot compress the icon");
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

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icons <icon.bmp> <out dir> <icon name>\n");
        return 2;
    }
    try {
        Canvas icon = read_bmp(argv[1]);
        if (icon.w <= 0 || icon.h <= 0) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        for (int size : HICOLOR_SIZES) {
            std::string dims = std::to_string(size) + "x" + std::to_string(size);
            fs::path folder = fs::path(argv[2]) / dims / "apps";
            fs::create_directories(folder);
            std::ofstream out(folder / (std::string(argv[3]) + ".png"), std::ios::binary);
            out << png_bytes(nearest(icon, size, size));
            if (!out) throw std::runtime_error("cannot write the " + dims + " icon");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icons: %s\n", e.what());
        return 1;
    }
    return 0;
}
