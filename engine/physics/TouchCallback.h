#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// Whether a pair test found the two shapes overlapping (Bullet also reports near misses).
class TouchCallback : public btCollisionWorld::ContactResultCallback {
public:
    bool touching = false;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0.0f) {
            touching = true;
        }
        return 0;
    }
};

}  // namespace engine
