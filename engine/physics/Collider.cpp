/*
 * Ties a collider's place in the physics world to its component's life cycle. Enabling adds it;
 * disabling, OnDestroy and the destructor each remove it if world_ is still set, so whichever
 * comes first does the work.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() {
    AddRole(kRole);
}

Collider::~Collider() {
    if (world_) {
        world_->RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Current().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) {
        world_->RemoveCollider(*this);
    }
}

void Collider::OnDestroy() {
    if (world_) {
        world_->RemoveCollider(*this);
    }
}

bool Collider::inWorld() const {
    return world_ && proxy_ && proxy_->inBullet;
}

Bounds Collider::bounds() const {
    // Outside the world the answer is a zero-size box at the collider's centre.
    if (!inWorld()) {
        glm::vec3 p = transform().TransformPoint(center);
        return Bounds{p, p};
    }
    // Brings the Bullet object up to date before its box is read.
    world_->SyncCollider(const_cast<Collider&>(*this));
    btVector3 lo, hi;
    proxy_->object->getCollisionShape()->getAabb(proxy_->object->getWorldTransform(), lo, hi);
    return Bounds{ToGlm(lo), ToGlm(hi)};
}

Rigidbody* Collider::attachedRigidbody() const {
    // The nearest active body wins; a disabled one is passed over for an ancestor's.
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) {
            return rb;
        }
    }
    return nullptr;
}

}  // namespace engine
