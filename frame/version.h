// version.h -- the game's version, as the package and a replay name it.
#pragma once
#include <cstdint>

constexpr uint8_t GAME_VERSION[3] = {1, 0, 0}; // major, minor, patch
constexpr const char* GAME_VERSION_TEXT = "1.0.0";
