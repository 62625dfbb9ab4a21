#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tools {

class SpriteCanvas;

// One sprite of the set: its file name (without .png), size and drawing.
struct Icon {
    std::string name;
    int width;
    int height;
    std::function<void(SpriteCanvas&)> draw;
};

// Every sprite the game loads by name.
std::vector<Icon> AllIcons();

}  // namespace tools
