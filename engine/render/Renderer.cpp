#include "engine/render/Renderer.h"

#include "engine/anim/ParticleSimulation.h"
#include "engine/core/Runtime.h"
#include "engine/render/UiRenderer.h"
#include "engine/view/VisibilitySystem.h"

namespace engine {

Renderer::Renderer() : ui_(std::make_unique<UiRenderer>()) {}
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

void Renderer::Render(Runtime& runtime, int width, int height) {
    scene_.Render(runtime.FindSystem<VisibilitySystem>(), runtime.FindSystem<ParticleSimulation>(),
                  width, height);
    ui_->Render(runtime, width, height);
}

}  // namespace engine
