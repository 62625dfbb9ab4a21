/*
 * Loads the sandbox scene into a runtime of its own and plays it with scripted input. The
 * constructor sets the process-wide state first, as loading depends on it, then adopts the scene
 * and any shifted copies of its still parts. Each Frame hands the player its input and then steps
 * the runtime. The frame counter runs on from WarmUp into the measured frames, so the pattern of
 * runs and jumps never restarts.
 */
#include "bench/SandboxDriver.h"

#include "engine/Register.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "game/Register.h"
#include "game/core/PlayerController.h"

#include <unordered_set>
#include <vector>

namespace bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Frames of running one way before turning back, and between jumps.
constexpr int kLeg = 60;
constexpr int kJumpEvery = 45;
constexpr uint64_t kSeed = 1;

// Nothing but solid colliders and renderers, all the way down: what a level holds most of.
bool IsStill(const engine::GameObject& object) {
    for (const auto& component : object.components()) {
        // The role is tested before the cast, so only colliders are cast. A trigger doesn't count,
        // and one such component or child rules out the whole tree.
        bool collider = component->HasRole(engine::kRoleCollider) &&
                        !static_cast<const engine::Collider*>(component.get())->isTrigger;
        if (!collider && !component->HasRole(engine::kRoleMeshRenderer)) {
            return false;
        }
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (!IsStill(child->gameObject())) {
            return false;
        }
    }
    return true;
}

}  // namespace

SandboxDriver::SandboxDriver(int stillCopies) {
    engine::Log::SetQuiet(true);
    engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
    engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    // Every run draws the same numbers, whatever ran before it in the process.
    engine::Random::InitState(kSeed);
    runtime_ = std::make_unique<engine::Runtime>();
    engine::SceneLoader loader(GLUBBARA_CONTENT_DIR);
    runtime_->Adopt(loader.LoadScene("sandbox"));
    for (int copy = 1; copy <= stillCopies; ++copy) {
        auto staged = loader.LoadScene("sandbox");
        // The raw pointers stay valid below: moving a unique_ptr doesn't move its object.
        std::unordered_set<const engine::GameObject*> stillRoots;
        for (const auto& object : staged) {
            // Only roots are tested and shifted; children follow their root. Copy 2 lands 3000
            // further along x.
            if (!object->parent() && IsStill(*object)) {
                stillRoots.insert(object.get());
                object->transform().SetPosition(object->transform().position() +
                                                glm::vec3(kCopySpacing * copy, 0, 0));
            }
        }
        std::vector<std::unique_ptr<engine::GameObject>> kept;
        for (auto& object : staged) {
            if (stillRoots.count(&object->transform().root().gameObject())) {
                kept.push_back(std::move(object));
            }
        }
        runtime_->Adopt(std::move(kept));
        // The rest of the copy goes unadopted, children before their parents.
        while (!staged.empty()) {
            staged.pop_back();
        }
    }
    player_ = engine::GameObject::Find("Tirlo")->GetComponent<game::PlayerController>();
}

SandboxDriver::~SandboxDriver() {
    // The runtime is torn down while the log is still quiet.
    runtime_.reset();
    engine::Log::SetQuiet(false);
}

void SandboxDriver::Frame() {
    // Frames 0 to 59 run one way, 60 to 119 the other; frame 130 gives 130 / 60 = 2, forward
    // again.
    float way = (frame_ / kLeg) % 2 == 0 ? 1.0f : -1.0f;
    player_->On_JoystickMove({0.0f, way});
    if (frame_ % kJumpEvery == 0) {
        player_->On_ButtonDown();
        player_->On_ButtonUp();
    }
    ++frame_;
    runtime_->Step(kFrame);
}

void SandboxDriver::WarmUp() {
    for (int i = 0; i < 4 * kLeg; ++i) {
        Frame();
    }
}

}  // namespace bench
