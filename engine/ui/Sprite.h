#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture by name: RGBA pixels, rows from the top, straight alpha.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    // True for the stand-in drawn when the picture could not be loaded.
    bool placeholder = false;
};

}  // namespace engine
