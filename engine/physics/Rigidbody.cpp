/*
 * Forwards pose calls to the object's transform and velocity calls to the Bullet body when the
 * world has one, falling back to fields of this component otherwise. Move targets and continuous
 * forces are only stored here for the physics step, while impulses change the velocity at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {
namespace {

// Null when the component is in no world or the world has no Bullet body for it.
btRigidBody* BulletBody(const PhysicsWorld* world, const Rigidbody& rb) {
    btCollisionObject* object = world ? world->BodyObject(rb) : nullptr;
    return object ? btRigidBody::upcast(object) : nullptr;
}

}  // namespace

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) {
        world_->RemoveBody(*this);
    }
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::SetPosition(const glm::vec3& p) {
    transform().SetPosition(p);
}

glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::SetRotation(const glm::quat& q) {
    transform().SetRotation(q);
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* body = BulletBody(world_, *this)) {
        return ToGlm(body->getLinearVelocity());
    }
    return velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // Stored even when a Bullet body exists, so velocity() has a value to return once there is
    // none.
    velocity_ = v;
    if (btRigidBody* body = BulletBody(world_, *this)) {
        body->setLinearVelocity(ToBt(v));
        // Setting a velocity does not by itself wake a sleeping body.
        body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* body = BulletBody(world_, *this)) {
        return ToGlm(body->getAngularVelocity());
    }
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
    angularVelocity_ = v;
    if (btRigidBody* body = BulletBody(world_, *this)) {
        body->setAngularVelocity(ToBt(v));
        body->activate(true);
    }
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    targetPosition_ = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    targetRotation_ = glm::normalize(q);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // The floor keeps the Impulse division finite for zero mass. With mass 2, an Impulse of 10
    // adds 5 to the velocity and an Acceleration of 3 adds 6 to the pending force.
    float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * m;
            break;
        case ForceMode::Impulse:
            SetVelocity(velocity() + force / m);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* body = BulletBody(world_, *this);
    // Without a Bullet body, as for a kinematic one, the answer is false.
    return body && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = BulletBody(world_, *this)) {
        body->activate(true);
    }
}

}  // namespace engine
