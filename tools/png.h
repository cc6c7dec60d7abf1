// png.h -- a picture as the bytes of an 8-bit RGB PNG file.
#pragma once
#include "canvas.h"
#include <string>

std::string png_bytes(const Canvas& c);
