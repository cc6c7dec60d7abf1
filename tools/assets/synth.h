// synth.h -- the small effect synthesiser: parameter file in, 16-bit mono samples out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int SYNTH_RATE = 22050;

// Reads a parameter file (see assets/sound/README.txt) and renders it; throws on a bad line.
std::vector<int16_t> synth_file(const std::string& path);
bool write_wav(const std::string& path, const std::vector<int16_t>& samples, int rate);
