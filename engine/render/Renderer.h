#pragma once

#include "engine/render/FrameDamage.h"
#include "engine/render/SceneRenderer.h"

#include <memory>
#include <string>

namespace engine {

class AdOverlayRenderer;
class Framebuffer;
class RenderTargets;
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
    // Draws into the bound framebuffer, which must hold the picture this renderer last drew
    // there, only the box where it changes; returns that box, empty when nothing changed.
    // A full-size 3D pass only: a scaled one is drawn whole.
    FrameDamage::Rect RenderChanges(Runtime& runtime, int width, int height);
    // The boxes the last RenderChanges drew, which together cover the box it returned.
    const std::vector<FrameDamage::Rect>& changedBoxes() const { return damage_.boxes(); }
    // The next RenderChanges draws everything (the bound picture was lost or replaced).
    void InvalidateChanges() { damage_.Invalidate(); }

    // How large the 3D pass is drawn against the picture (RenderScale, 1 by default).
    void SetSceneScale(float scale);
    float sceneScale() const { return sceneScale_; }

    SceneRenderer& scene() { return scene_; }
    // The pictures of the cameras that draw into textures, as of the last frame drawn.
    const RenderTargets& targets() const { return *targets_; }
    UiRenderer& ui() { return *ui_; }

private:
    void RenderTargetCameras(Runtime& runtime);

    SceneRenderer scene_;
    std::unique_ptr<RenderTargets> targets_;
    std::unique_ptr<UiRenderer> ui_;
    // Over everything: the ad the ad service has on screen.
    std::unique_ptr<AdOverlayRenderer> ads_;
    // Where a scaled 3D pass is drawn before it is stretched over the picture.
    std::unique_ptr<Framebuffer> sceneTarget_;
    FrameDamage damage_;
    std::string error_;
    float sceneScale_ = 1.0f;
    bool initialized_ = false;
    bool adsShown_ = false;
};

}  // namespace engine
