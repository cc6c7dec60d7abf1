// pictures.h -- every picture of the game, by file name, built from code and the pixel maps in assets/image.
#pragma once
#include "tools/draw/canvas.h"
#include <string>
#include <vector>

struct Picture {
    const char* name;                  // file name without .bmp
    Canvas (*build)(const std::string& image_dir);
};
extern const std::vector<Picture> PICTURES;
