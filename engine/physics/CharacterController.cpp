/*
 * Moves an upright capsule by handing its start point, settings and displacement to SolveMove,
 * then writing the result back to the transform. Move syncs the physics world before solving and
 * the collider again afterwards, and keeps the grounded state, flags, velocity and resting place
 * for later calls. Contact handlers run only after that state is stored, and trigger updates come
 * last. SimpleMove adds gravity on top and relies on the grounded state left by the previous Move.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/MoverSolver.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// Beyond the capsule's box, how far a collider that moved is still taken to be near it (more
// than Bullet's contact margins).
constexpr float kDepenetrationReach = 0.1f;

}  // namespace

CharacterController::CharacterController() : probe_(std::make_unique<MoverProbe>()) {
    AddRole(kRole);
}

// Defined here because the header only forward-declares MoverProbe, and unique_ptr needs the full
// type to delete it.
CharacterController::~CharacterController() = default;

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const glm::vec3& scale) const {
    float r = std::max(radius * std::max(scale.x, scale.z), 1e-4f);
    // A height below two radii is raised to a sphere. Bullet takes only the part between the caps:
    // height 2 and radius 0.5 give 1.
    float h = std::max(height * scale.y, 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

ShapeKey CharacterController::shapeKey() const {
    return {radius, height, 0, 0, 0, 0, 0, 0};
}

uint32_t CharacterController::Move(const glm::vec3& displacement) {
    if (!inWorld() || markedForDestroy()) {
        return kCollisionNone;
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    world.SyncForQuery();
    world.SyncCollider(*this);

    Transform& t = transform();
    glm::vec3 scale = glm::abs(t.lossyScale());
    MoverSettings settings;
    // Radius and height follow the same formulas as BuildShape; change them together, or the
    // solver and the collider others hit will differ in size.
    settings.radius = std::max(radius * std::max(scale.x, scale.z), 1e-4f);
    settings.height = std::max(height * scale.y, 2.0f * settings.radius);
    settings.skinWidth = std::max(skinWidth, 0.0f);
    settings.stepOffset = std::max(stepOffset, 0.0f);
    settings.slopeLimit = slopeLimit;
    settings.minMoveDistance = minMoveDistance;
    settings.layer = gameObject().layer();
    probe_->Fit(settings);

    glm::vec3 start = t.TransformPoint(center);
    MoverContext context{world.bullet(), *probe_, &gameObject(), settings};
    context.counts = &world.queryCounts();
    // Where the last move left it, nothing has come near since: there is no overlap to undo.
    glm::vec3 reach(settings.radius + settings.skinWidth + kDepenetrationReach,
                    0.5f * settings.height + settings.skinWidth + kDepenetrationReach,
                    settings.radius + settings.skinWidth + kDepenetrationReach);
    // The comparison is exact on purpose: if anything else has shifted the capsule since, even
    // slightly, the overlap check runs again.
    context.skipDepenetration =
        start == settledAt_ && !world.MovedNear(settledStamp_, *this, start - reach, start + reach);
    MoveOutcome outcome = SolveMove(context, start, displacement, isGrounded_);

    glm::vec3 moved = outcome.position - start;
    // The solver works on the capsule's centre, which center may offset from the origin, so the
    // difference is applied rather than the position itself.
    t.SetPosition(t.position() + moved);
    world.SyncCollider(*this);
    // Read back through the transform, as the next Move will compute its start, so that rounding
    // does not spoil the exact comparison.
    settledAt_ = t.TransformPoint(center);
    settledStamp_ = world.motionStamp();
    collisionFlags_ = outcome.flags;
    isGrounded_ = outcome.grounded;
    float dt = Time::deltaTime();
    velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);

    // Hits go out once the move is complete: a handler may re-parent, disable or destroy.
    float length = glm::length(displacement);
    glm::vec3 direction = length > 0.0f ? displacement / length : glm::vec3(0.0f);
    std::array<std::pair<Ref<Collider>, MoverContact>, mover::kMaxContacts> touched;
    int count = 0;
    // Owners are taken from their proxies into Refs before any handler runs, since destroying a
    // collider destroys its proxy too.
    for (int i = 0; i < outcome.contactCount; ++i) {
        if (ColliderProxy* p = ColliderProxy::Of(outcome.contacts[i].object)) {
            touched[count++] = {Ref<Collider>(p->owner), outcome.contacts[i]};
        }
    }
    Ref<CharacterController> self(this);
    for (int i = 0; i < count && self; ++i) {
        Collider* other = touched[i].first.get();
        // Tested again for each contact, because an earlier handler may have changed either side.
        if (!other || markedForDestroy() || !gameObject().activeInHierarchy()) {
            continue;
        }
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = other;
        hit.gameObject = &other->gameObject();
        hit.point = touched[i].second.point;
        hit.normal = touched[i].second.normal;
        hit.moveDirection = direction;
        hit.moveLength = length;
        const auto& components = gameObject().components();
        // Indexing with a fresh size each round holds no iterator that a handler adding a
        // component could invalidate.
        for (size_t c = 0; c < components.size(); ++c) {
            if (!components[c]->markedForDestroy()) {
                components[c]->OnControllerColliderHit(hit);
            }
        }
    }
    if (self && inWorld()) {
        world.UpdateMoverTriggers(*this);
    }
    return outcome.flags;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
    float dt = Time::deltaTime();
    float g = inWorld() ? PhysicsWorld::Current().gravity.y : -9.81f;
    // Landing clears the built-up speed, but this frame's gravity is still added, so a grounded
    // mover keeps pressing down: at -9.81 and a 0.02 s frame, by about 0.004 units.
    if (isGrounded_) {
        fallSpeed_ = 0.0f;
    }
    fallSpeed_ += g * dt;
    Move(glm::vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    return isGrounded_;
}

}  // namespace engine
