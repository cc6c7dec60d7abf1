// version.h -- the game's version, as the package and a replay name it; project(VERSION) in CMakeLists.txt names it.
#pragma once
#include <cstdint>

#include "game_version.inc" // made by the build (sources.cmake)

constexpr uint8_t GAME_VERSION[3] = {PORONCHIKA_VERSION_MAJOR, PORONCHIKA_VERSION_MINOR, PORONCHIKA_VERSION_PATCH}; // major, minor, patch
constexpr const char* GAME_VERSION_TEXT = PORONCHIKA_VERSION_TEXT;
