#pragma once

#include "engine/physics/MoverConstants.h"

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class GameObject;
struct PhysicsQueryCounts;

// The mover's dimensions and limits, in world units (scale applied).
struct MoverSettings {
    float radius = 0.5f;
    float height = 2.0f;
    float skinWidth = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;
    float minMoveDistance = 0.001f;
    int layer = 0;
};

// The Bullet scratch of one mover: the capsule it sweeps (grown by the skin) and an object
// carrying it for overlap tests. Not part of the world.
struct MoverProbe {
    std::unique_ptr<btCapsuleShape> shape;
    btCollisionObject object;
    float builtRadius = -1.0f;
    float builtHeight = -1.0f;

    // Rebuilds the shape when the settings changed.
    void Fit(const MoverSettings& settings);
};

struct MoverContact {
    const btCollisionObject* object = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct MoveOutcome {
    // The capsule's centre after the move.
    glm::vec3 position{0.0f};
    uint32_t flags = 0;
    bool grounded = false;
    // One per solid collider touched, first contact kept, in the order they were touched.
    std::array<MoverContact, mover::kMaxContacts> contacts{};
    int contactCount = 0;
};

// Everything a move needs to see: the world, the mover's probe and who the mover is.
struct MoverContext {
    btCollisionWorld& world;
    MoverProbe& probe;
    const GameObject* self;
    MoverSettings settings;
    // Nothing moved near the mover since its last move ended: no overlap to undo.
    bool skipDepenetration = false;
    // Where the queries issued are counted, if anywhere.
    PhysicsQueryCounts* counts = nullptr;
};

// One Move of the capsule centred at `start`: depenetrate, slide (stepping up ledges, kept off
// steep slopes), then probe the ground when not moving up.
MoveOutcome SolveMove(MoverContext& context, const glm::vec3& start, const glm::vec3& displacement,
                      bool wasGrounded);

// A contact normal with near-axis components snapped and its length made one.
glm::vec3 CleanNormal(const glm::vec3& n);

}  // namespace engine
