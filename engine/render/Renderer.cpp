/*
 * Puts a frame together from the scene, UI and ad renderers, either whole (Render) or only where
 * it changed (RenderChanges). Both first draw the cameras that have a target texture, since the UI
 * shows those pictures. At full scale, RenderChanges then has the scene and the UI prepare and
 * report to the shared damage_ before either draws into the bound framebuffer, and draws just the
 * boxes that come out of it.
 */
#include "engine/render/Renderer.h"

#include "engine/anim/ParticleSimulation.h"
#include "engine/core/Runtime.h"
#include "engine/render/AdOverlayRenderer.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderTargets.h"
#include "engine/render/UiRenderer.h"
#include "engine/view/RenderScale.h"
#include "engine/view/VisibilitySystem.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

Renderer::Renderer()
    : targets_(std::make_unique<RenderTargets>()),
      ui_(std::make_unique<UiRenderer>()),
      ads_(std::make_unique<AdOverlayRenderer>()),
      sceneTarget_(std::make_unique<Framebuffer>()) {
    // The UI gets a bare pointer; targets_ is declared before ui_, so it is destroyed after it.
    ui_->SetRenderTargets(targets_.get());
}
Renderer::~Renderer() = default;

bool Renderer::Initialize() {
    if (!scene_.Initialize()) {
        error_ = scene_.error();
        return false;
    }
    if (!ui_->Initialize()) {
        error_ = ui_->error();
        return false;
    }
    initialized_ = true;
    return true;
}

void Renderer::SetSceneScale(float scale) {
    sceneScale_ = std::clamp(scale, RenderScale::kSmallest, 1.0f);
}

void Renderer::RenderTargetCameras(Runtime& runtime) {
    GLint bound = 0;
    // Asked for on each call, as the caller's framebuffer need not be 0; the scene renderer binds
    // it again once it has handled a target camera.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    scene_.RenderTargetCameras(runtime.FindSystem<VisibilitySystem>(),
                               runtime.FindSystem<ParticleSimulation>(), *targets_,
                               static_cast<unsigned>(bound));
}

FrameDamage::Rect Renderer::RenderChanges(Runtime& runtime, int width, int height) {
    // An ad covers the window and counts down: drawn whole while it shows, and once after.
    const bool ads = AdOverlayRenderer::Showing();
    if (ads || adsShown_) {
        damage_.Invalidate();
    }
    adsShown_ = ads;
    if (sceneScale_ < 1.0f) {
        Render(runtime, width, height);
        // This path notes no damage, so the next full-size frame has nothing to be compared with
        // and is drawn whole.
        damage_.Invalidate();
        return {0, 0, width, height};
    }
    // Before the frame is prepared: the UI notes what each target's picture shows.
    RenderTargetCameras(runtime);
    auto* view = runtime.FindSystem<VisibilitySystem>();
    auto* particles = runtime.FindSystem<ParticleSimulation>();
    damage_.Begin(width, height);
    // Must follow the target cameras, which fill the same lists in scene_ and clear its prepared
    // state.
    scene_.Prepare(view, particles, width, height, damage_);
    ui_->Prepare(runtime, width, height, &damage_);
    FrameDamage::Rect box = damage_.End();
    if (box.empty()) {
        return box;
    }
    if (box == FrameDamage::Rect{0, 0, width, height}) {
        scene_.DrawPrepared(view, particles, width, height);
        ui_->DrawPrepared(width, height);
        // Needed on this path alone: a showing ad has invalidated the damage above, which makes
        // the box the whole picture.
        ads_->Draw(*ui_, width, height);
        return box;
    }
    // Clears and draws alike stay inside each box; software GL skips the tiles outside it.
    glEnable(GL_SCISSOR_TEST);
    for (const FrameDamage::Rect& part : damage_.boxes()) {
        // GL wants a corner and a size: a box from (10, 20) to (50, 60) becomes 10, 20, 40, 40.
        glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
        scene_.DrawPrepared(view, particles, width, height, &part);
        ui_->DrawPrepared(width, height, &part);
    }
    // Left on, the scissor would clip later clears and blits too.
    glDisable(GL_SCISSOR_TEST);
    return box;
}

void Renderer::Render(Runtime& runtime, int width, int height) {
    RenderTargetCameras(runtime);
    auto* view = runtime.FindSystem<VisibilitySystem>();
    auto* particles = runtime.FindSystem<ParticleSimulation>();
    glm::ivec2 size = RenderScale::SceneSize(width, height, sceneScale_);
    bool scaled = size != glm::ivec2(width, height);
    GLint target = 0;
    if (scaled) {
        // Read before the scene's target is made, which binds it.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        // On failure the scene is drawn at full size straight into the caller's framebuffer, bound
        // again below.
        scaled = sceneTarget_->Resize(size.x, size.y);
        if (!scaled) {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        }
    }
    if (!scaled) {
        scene_.Render(view, particles, width, height);
    } else {
        sceneTarget_->Bind();
        scene_.Render(view, particles, size.x, size.y);
        // Stretched with filtering: blocky pixels read worse than soft ones.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_->id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    ui_->Render(runtime, width, height);
    ads_->Draw(*ui_, width, height);
}

}  // namespace engine
