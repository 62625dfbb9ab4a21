#pragma once

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <optional>

namespace engine {

// Whether two colliders overlap, answered in closed form for spheres and boxes; empty for other
// shapes. A trigger check runs for every trigger pair on every step, and Bullet's general pair
// test falls back to its costly penetration search whenever a sphere sinks deep into a box (a
// trigger volume in the floor, a pack of enemies inside each other's volumes). A box is taken
// as Bullet shapes it: its inner box rounded by its margin.
inline std::optional<bool> PrimitiveOverlap(const btCollisionObject& a,
                                            const btCollisionObject& b) {
    const btCollisionShape* sa = a.getCollisionShape();
    const btCollisionShape* sb = b.getCollisionShape();
    const int ta = sa->getShapeType();
    const int tb = sb->getShapeType();
    if (ta == SPHERE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar reach = static_cast<const btSphereShape*>(sa)->getRadius() +
                               static_cast<const btSphereShape*>(sb)->getRadius();
        return (a.getWorldTransform().getOrigin() - b.getWorldTransform().getOrigin()).length2() <
               reach * reach;
    }
    const btCollisionObject* sphere = nullptr;
    const btCollisionObject* box = nullptr;
    if (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE) {
        sphere = &a;
        box = &b;
    } else if (ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE) {
        sphere = &b;
        box = &a;
    } else {
        return std::nullopt;
    }
    const auto* boxShape = static_cast<const btBoxShape*>(box->getCollisionShape());
    const btScalar radius =
        static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius() +
        boxShape->getMargin();
    const btVector3 inner = boxShape->getHalfExtentsWithoutMargin();
    // The sphere's centre in the box's frame, then the nearest point of the inner box to it.
    const btVector3 local =
        box->getWorldTransform().invXform(sphere->getWorldTransform().getOrigin());
    const btVector3 nearest(std::clamp(local.x(), -inner.x(), inner.x()),
                            std::clamp(local.y(), -inner.y(), inner.y()),
                            std::clamp(local.z(), -inner.z(), inner.z()));
    return (local - nearest).length2() < radius * radius;
}

}  // namespace engine
