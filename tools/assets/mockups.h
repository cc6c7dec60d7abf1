// mockups.h -- screens put together from the built pictures the way the scenes draw them, for looking at.
#pragma once
#include <string>

// Writes a sheet of mock screens at 3x; returns 0 on success.
int make_mockups(const std::string& build_dir, const std::string& out_bmp);
