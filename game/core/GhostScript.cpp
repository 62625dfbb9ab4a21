/*
 * Replays its own copy of a recorded run on a model in the scene. Race stores the copy and shows
 * its start; after that ShowAt, called with the level time, places the root, tilts the model,
 * switches the animation and hands the visible state to SetLook. Once Clear has dropped the run,
 * ShowAt does nothing.
 */
#include "game/core/GhostScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/view/MeshRenderer.h"
#include "game/progress/GhostRun.h"

namespace game {
namespace {

// A short fade, so that the 20 poses a second read as motion and not as a flicker of states.
constexpr float kAnimationFade = 0.08f;

}  // namespace

GhostScript::GhostScript() = default;
GhostScript::~GhostScript() = default;

void GhostScript::Awake() {
    // The look flags start as true, so this first SetLook sees a change in each of them and really
    // switches the model and glider off.
    Clear();
}

void GhostScript::Race(const GhostRun& run) {
    run_ = std::make_unique<GhostRun>(run);
    cursor_ = 0;
    // -1 matches no animation index, so the first frame shown starts its animation.
    animation_ = -1;
    ShowAt(0);
}

void GhostScript::Clear() {
    run_.reset();
    SetLook(false, false, false);
}

void GhostScript::ShowAt(std::int32_t timeMs) {
    if (!run_ || run_->poses.empty()) {
        return;
    }
    GhostFrame frame = run_->FrameAt(timeMs, cursor_);
    engine::Transform& t = transform();
    t.SetPosition(frame.pose.position);
    t.SetEulerAngles(glm::vec3(0.0f, frame.pose.yaw, 0.0f));
    if (model) {
        model->transform().SetLocalRotation(frame.pose.tilt);
    }
    if (animator && frame.pose.animation != animation_ &&
        frame.pose.animation < run_->animations.size()) {
        animation_ = frame.pose.animation;
        animator->CrossFade(run_->animations[frame.pose.animation], kAnimationFade);
    }
    SetLook(!frame.dead, frame.gliding, frame.nitro);
}

void GhostScript::SetLook(bool visible, bool gliding, bool nitro) {
    if (visible != visible_ && model) {
        model->SetActive(visible);
    }
    // A ghost that dies while gliding loses its glider too, and gets it back if it reappears still
    // gliding.
    if (visible != visible_ || gliding != gliding_) {
        if (glider) {
            glider->SetActive(visible && gliding);
        }
    }
    if (nitro != nitro_ && body) {
        body->material.color = nitro ? nitroColor : color;
    }
    visible_ = visible;
    gliding_ = gliding;
    nitro_ = nitro;
}

}  // namespace game
