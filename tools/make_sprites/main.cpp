// Draws the game's sprite set (icons, buttons, badges, panels) as PNG files.
//   make_sprites OUTPUT_FOLDER [NAME...]   (all sprites when no name is given)
#include "tools/make_sprites/Icons.h"
#include "tools/make_sprites/SpriteCanvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print(stderr, "usage: make_sprites OUTPUT_FOLDER [NAME...]\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::vector<std::string> only(argv + 2, argv + argc);
    int written = 0;
    for (const tools::Icon& icon : tools::AllIcons()) {
        if (!only.empty() && std::find(only.begin(), only.end(), icon.name) == only.end()) {
            continue;
        }
        tools::SpriteCanvas canvas(icon.width, icon.height);
        icon.draw(canvas);
        std::string path = (folder / (icon.name + ".png")).string();
        if (!canvas.WritePng(path)) {
            fmt::print(stderr, "cannot write {}\n", path);
            return 1;
        }
        ++written;
    }
    fmt::print("{} sprites in {}\n", written, folder.string());
    return 0;
}
