#pragma once

#include "engine/render/SceneRenderer.h"

#include <memory>
#include <string>

namespace engine {

class Runtime;
class UiRenderer;

// Draws a world: the 3D scene of every camera, then the screen-space UI on top.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL 3.3 (or GLES 3.0) context; false with the reason in error().
    bool Initialize();
    const std::string& error() const { return error_; }
    bool initialized() const { return initialized_; }

    // Draws the world into the bound framebuffer, a picture of width x height pixels.
    void Render(Runtime& runtime, int width, int height);

    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return *ui_; }

private:
    SceneRenderer scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::string error_;
    bool initialized_ = false;
};

}  // namespace engine
