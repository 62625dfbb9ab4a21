#include "game/powerups/SleepScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/RenderStaticScript.h"

namespace game {

namespace {

// Long enough for the restarted state to show its first pose before the animator stops.
constexpr double kFreezeDelay = 0.1;

}  // namespace

void SleepScript::Awake() {
    if (allRend.empty()) {
        for (engine::MeshRenderer* renderer :
             gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            allRend.emplace_back(renderer);
        }
    }
}

void SleepScript::Start() {
    // The level's table is set when it wakes, so it is ready by now.
    switch (currShader) {
        case type::normal:
            myShader = RenderStaticScript::SHADER_NORMAL;
            break;
        case type::outline:
            myShader = RenderStaticScript::SHADER_NORMAL_OUTLINE;
            break;
        case type::rim:
            myShader = RenderStaticScript::SHADER_RIM_SPECULAR;
            break;
    }
}

void SleepScript::Shade(engine::ShadingKind shading) {
    for (const engine::Ref<engine::MeshRenderer>& renderer : allRend) {
        if (renderer) {
            renderer->material.shading = shading;
        }
    }
}

void SleepScript::DisableEnemy() {
    Shade(RenderStaticScript::SHADER_GREY);
    if (myAnim) {
        myAnim->Play(0);
        Invoke("LateDisable", kFreezeDelay);
    }
    if (particlesSleep) {
        particlesSleep->Play();
    }
    sleep = true;
}

void SleepScript::LateDisable() {
    if (myAnim) {
        myAnim->SetEnabled(false);
    }
}

void SleepScript::EnableEnemy() {
    // Woken before the freeze came: it must not freeze afterwards.
    CancelInvoke("LateDisable");
    Shade(myShader);
    if (myAnim) {
        myAnim->SetEnabled(true);
    }
    if (particlesSleep) {
        particlesSleep->Stop();
    }
    sleep = false;
}

}  // namespace game
