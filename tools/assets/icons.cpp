// icons.cpp -- the desktop and page icons: the game's own icon picture scaled to each size as PNG.
//   make_icons <built icon.bmp> <out dir> <icon name> [N...]   writes <out dir>/<N>x<N>/apps/<icon name>.png
//   for each hicolor size, or for the sizes N given (the page's 192 and 512)
#include "tools/draw/canvas.h"
#include "tools/draw/png.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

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

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons <icon.bmp> <out dir> <icon name> [size...]\n");
        return 2;
    }
    std::vector<int> sizes(std::begin(HICOLOR_SIZES), std::end(HICOLOR_SIZES));
    if (argc > 4) sizes.clear();
    for (int i = 4; i < argc; i++) {
        int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "make_icons: %s is no icon size\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    try {
        Canvas icon = read_bmp(argv[1]);
        if (icon.w <= 0 || icon.h <= 0) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        for (int size : sizes) {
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
