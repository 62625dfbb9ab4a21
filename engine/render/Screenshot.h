#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class Runtime;

// An RGBA picture, rows from the top down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The pixel at x from the left and y from the top.
    const uint8_t* At(int x, int y) const {
        return rgba.data() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    }
};

// Offscreen capture: renders a world into an image without any window or display.
class Screenshot {
public:
    // Renders `runtime`'s world at width x height (with `samples` of multisampling, 0 for
    // none); false with a reason when no offscreen GL is available. `sceneScale` sizes the
    // 3D pass as RenderScale says; a scaled picture shows what such a window does, without
    // multisampling, as the window has none.
    static bool Capture(Runtime& runtime, int width, int height, Picture& out,
                        std::string* error = nullptr, int samples = 0, float sceneScale = 1.0f);
    static bool WritePng(const Picture& image, const std::string& path);
    // The renderer captures use (null before the first capture or without GL).
    static Renderer* SharedRenderer();
};

}  // namespace engine
