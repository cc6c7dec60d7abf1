// png.h -- a picture as the bytes of an 8-bit RGB PNG file.
#pragma once
#include "tools/draw/canvas.h"
#include <string>

std::string png_bytes(const Canvas& c);
