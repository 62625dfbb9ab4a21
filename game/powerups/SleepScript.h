#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/view/Material.h"

#include <array>
#include <vector>

namespace engine {
class Animator;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

// The sleep look of an enemy or a trap that the sleep boost can reach: grey, frozen, snoring
// particles, and a flag that the thing's own behaviour reads.
class SleepScript : public engine::Component {
public:
    // Which of the level's shaders the renderers wear when awake.
    enum class type { normal = 0, outline = 1, rim = 2 };

    engine::Ref<engine::ParticleSystem> particlesSleep;
    // Empty in the scene: every mesh renderer under the object, taken at creation.
    std::vector<engine::Ref<engine::MeshRenderer>> allRend;
    bool sleep = false;
    // May be absent: a thing that does not move has nothing to freeze.
    engine::Ref<engine::Animator> myAnim;
    type currShader = type::normal;
    engine::ShadingKind myShader = engine::ShadingKind::Normal;

    void Awake() override;
    void Start() override;

    // The sleep boost's protocol.
    void DisableEnemy();
    void EnableEnemy();
    void LateDisable();

private:
    void Shade(engine::ShadingKind shading);
};

}  // namespace game

template <>
struct engine::EnumNames<game::SleepScript::type> {
    static constexpr std::array names{"normal", "outline", "rim"};
};
