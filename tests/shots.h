// shots.h -- frame buffers kept as pictures under the build folder, to be looked at by eye.
#pragma once
#include "platform/headless.h"
#include <filesystem>
#include <string>

inline void keep_shot(const std::string& name)
{
    std::string folder = std::string(TEST_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(folder);
    hl_save_frame(folder + "/" + name + ".bmp");
}
