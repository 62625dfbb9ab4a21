#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game {

class GhostRun;

// A translucent double of the character that replays a recorded run on the level clock. It has
// no collider, casts no shadow and makes no sound; hidden while it has no run to race.
class GhostScript : public engine::Component {
public:
    // Scene values: the model that tilts, the glider shown while it glides, the body whose
    // colour tells the ghost apart (and glows while its nitro burns), and its animator.
    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> glider;
    engine::Ref<engine::MeshRenderer> body;
    engine::Ref<engine::Animator> animator;
    glm::vec4 color{0.35f, 0.95f, 1.0f, 0.6f};
    glm::vec4 nitroColor{1.0f, 0.55f, 0.3f, 0.5f};

    GhostScript();
    ~GhostScript() override;

    void Awake() override;

    // Races `run` from now on (shown at its pose of the level clock's time).
    void Race(const GhostRun& run);
    // Hidden, with no run.
    void Clear();
    // Takes the run's pose at `timeMs` of the level clock.
    void ShowAt(std::int32_t timeMs);

    bool racing() const { return run_ != nullptr; }
    const GhostRun* run() const { return run_.get(); }

private:
    void SetLook(bool visible, bool gliding, bool nitro);

    std::unique_ptr<GhostRun> run_;
    std::size_t cursor_ = 0;
    int animation_ = -1;
    bool visible_ = true;
    bool gliding_ = true;
    bool nitro_ = true;
};

}  // namespace game
