#include "engine/physics/MoverSolver.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MoverSweepCallback.h"
#include "engine/physics/PenetrationCollector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryRayCallback.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace mover;

void MoverProbe::Fit(const MoverSettings& s) {
    float r = s.radius + s.skinWidth;
    float h = s.height + 2.0f * s.skinWidth;
    if (shape && r == builtRadius && h == builtHeight) {
        return;
    }
    builtRadius = r;
    builtHeight = h;
    shape = std::make_unique<btCapsuleShape>(r, std::max(h - 2.0f * r, 0.0f));
    object.setCollisionShape(shape.get());
}

glm::vec3 CleanNormal(const glm::vec3& n) {
    glm::vec3 c = n;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(c[i]) < kNormalSnap) {
            c[i] = 0.0f;
        }
    }
    float len = glm::length(c);
    if (len < 1e-6f) {
        return glm::vec3(0, 1, 0);
    }
    c /= len;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(std::abs(c[i]) - 1.0f) < kNormalSnap) {
            glm::vec3 axis(0.0f);
            axis[i] = c[i] > 0.0f ? 1.0f : -1.0f;
            return axis;
        }
    }
    return c;
}

namespace {

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    const btCollisionObject* object = nullptr;
};

void Count(MoverContext& ctx, uint64_t PhysicsQueryCounts::*kind) {
    if (ctx.counts) {
        ++(ctx.counts->*kind);
    }
}

SweepHit Sweep(MoverContext& ctx, const glm::vec3& from, const glm::vec3& to) {
    SweepHit result;
    if (glm::length(to - from) < 1e-7f) {
        return result;
    }
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(to));
    MoverSweepCallback callback(ctx.self, ctx.settings.layer, a.getOrigin(), b.getOrigin());
    Count(ctx, &PhysicsQueryCounts::sweeps);
    ctx.world.convexSweepTest(ctx.probe.shape.get(), a, b, callback, 0.0f);
    if (callback.hasHit()) {
        result.hit = true;
        result.fraction = callback.m_closestHitFraction;
        result.point = ToGlm(callback.m_hitPointWorld);
        result.normal = CleanNormal(ToGlm(callback.m_hitNormalWorld));
        result.object = callback.m_hitCollisionObject;
    }
    return result;
}

// How far along a sweep of `length` the mover may go before the hit, backing off a little.
float TravelTo(const SweepHit& hit, float length) {
    return hit.hit ? std::max(0.0f, hit.fraction * length - kBackoff) : length;
}

void AddContact(MoveOutcome& out, const SweepHit& hit) {
    for (int i = 0; i < out.contactCount; ++i) {
        if (out.contacts[i].object == hit.object) {
            return;
        }
    }
    if (out.contactCount < kMaxContacts) {
        out.contacts[out.contactCount++] = {hit.object, hit.point, hit.normal};
    }
}

void Classify(MoveOutcome& out, const glm::vec3& normal) {
    if (normal.y > kFlagNormalY) {
        out.flags |= kCollisionBelow;
    } else if (normal.y < -kFlagNormalY) {
        out.flags |= kCollisionAbove;
    } else {
        out.flags |= kCollisionSides;
    }
}

bool Walkable(const MoverSettings& s, const glm::vec3& normal) {
    return normal.y >= std::cos(s.slopeLimit * MathUtil::Deg2Rad) - 1e-4f;
}

glm::vec3 Depenetrate(MoverContext& ctx, glm::vec3 pos) {
    for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
        ctx.probe.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
        PenetrationCollector collector(&ctx.probe.object, ctx.self, ctx.settings.layer);
        Count(ctx, &PhysicsQueryCounts::contactTests);
        ctx.world.contactTest(&ctx.probe.object, collector);
        if (collector.count() == 0) {
            break;
        }
        pos += ToGlm(collector.push());
    }
    return pos;
}

// Whether the surface the mover landed on at `point` is walkable. On an edge the sweep reports
// the edge's rounded normal, so the face just past the edge decides.
bool LandingWalkable(MoverContext& ctx, const SweepHit& landing, const glm::vec3& forward,
                     float highest) {
    if (Walkable(ctx.settings, landing.normal)) {
        return landing.point.y <= highest;
    }
    glm::vec3 from = landing.point + forward * kEdgeProbeInset + glm::vec3(0, kEdgeProbeHeight, 0);
    glm::vec3 to = from - glm::vec3(0, 2.0f * kEdgeProbeHeight, 0);
    QueryRayCallback ray(ToBt(from), ToBt(to), PhysicsLayers::CollisionMask(ctx.settings.layer),
                         false);
    Count(ctx, &PhysicsQueryCounts::rays);
    ctx.world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit() && ray.m_hitPointWorld.y() <= highest &&
           Walkable(ctx.settings, CleanNormal(ToGlm(ray.m_hitNormalWorld.normalized())));
}

// Up by the step offset, forward, then down: taken only when it lands higher, on a walkable
// surface no more than the step offset above the feet.
bool TryStepUp(MoverContext& ctx, const glm::vec3& pos, const glm::vec3& horizontal,
               glm::vec3& landed, MoveOutcome& out) {
    const MoverSettings& s = ctx.settings;
    SweepHit up = Sweep(ctx, pos, pos + glm::vec3(0, s.stepOffset, 0));
    float rise = TravelTo(up, s.stepOffset);
    if (rise < kMinStepRise) {
        return false;
    }
    glm::vec3 lifted = pos + glm::vec3(0, rise, 0);
    float length = glm::length(horizontal);
    glm::vec3 forward = horizontal / length;
    SweepHit ahead = Sweep(ctx, lifted, lifted + horizontal);
    float advance = TravelTo(ahead, length);
    if (advance < kMinStepAdvance) {
        return false;
    }
    glm::vec3 over = lifted + forward * advance;
    float drop = rise + kGroundProbe;
    SweepHit down = Sweep(ctx, over, over - glm::vec3(0, drop, 0));
    if (!down.hit) {
        return false;
    }
    glm::vec3 end = over - glm::vec3(0, TravelTo(down, drop), 0);
    // The ledge's top may lie at most the step offset above the feet.
    float feet = pos.y - 0.5f * s.height - s.skinWidth;
    float highest = feet + s.stepOffset + kBackoff;
    if (end.y - pos.y < kMinStepRise || !LandingWalkable(ctx, down, forward, highest)) {
        return false;
    }
    landed = end;
    AddContact(out, down);
    out.flags |= kCollisionBelow;
    out.grounded = true;
    return true;
}

// The leftover motion after a hit: along the surface. A slope too steep to walk is a wall to
// the horizontal motion, and a fall slides down it and away, so no push into it can hold the
// mover up on it or lift it; motion up and off the surface is kept.
glm::vec3 Slide(const glm::vec3& leftover, const glm::vec3& n, bool steepBelow) {
    if (!steepBelow) {
        return leftover - n * glm::dot(leftover, n);
    }
    glm::vec3 flat = MathUtil::Normalized(glm::vec3(n.x, 0.0f, n.z));
    glm::vec3 horizontal(leftover.x, 0.0f, leftover.z);
    float into = glm::dot(horizontal, flat);
    if (into < 0.0f) {
        horizontal -= flat * into;
    }
    glm::vec3 vertical(0.0f, leftover.y, 0.0f);
    if (vertical.y < 0.0f) {
        vertical -= n * glm::dot(vertical, n);
    }
    return horizontal + vertical;
}

}  // namespace

MoveOutcome SolveMove(MoverContext& ctx, const glm::vec3& start, const glm::vec3& displacement,
                      bool wasGrounded) {
    const MoverSettings& s = ctx.settings;
    MoveOutcome out;
    glm::vec3 pos = ctx.skipDepenetration ? start : Depenetrate(ctx, start);
    const float fromY = pos.y;
    bool grounded = wasGrounded;
    bool steepSupport = false;
    float total = glm::length(displacement);

    if (total >= s.minMoveDistance && total > 0.0f) {
        glm::vec3 remaining = displacement;
        glm::vec3 lastNormal(0.0f);
        bool haveLast = false;
        bool stepped = false;
        for (int pass = 0; pass < kMaxSlidePasses; ++pass) {
            float length = glm::length(remaining);
            if (length < kMinRemaining) {
                break;
            }
            SweepHit hit = Sweep(ctx, pos, pos + remaining);
            if (!hit.hit) {
                pos += remaining;
                break;
            }
            glm::vec3 dir = remaining / length;
            const glm::vec3& n = hit.normal;
            bool steep = !Walkable(s, n);
            // Up to the contact, then off the surface along its normal: backing off along a
            // grazing motion would leave the capsule touching, and the next sweep stuck. Off a
            // steep surface only sideways, or the capsule would creep up it.
            float travel = hit.fraction * length;
            glm::vec3 away =
                steep && n.y > 0.0f ? MathUtil::Normalized(glm::vec3(n.x, 0.0f, n.z)) : n;
            pos += dir * travel + away * kBackoff;
            glm::vec3 leftover = remaining - dir * travel;

            glm::vec3 horizontal(leftover.x, 0.0f, leftover.z);
            if (steep && grounded && !stepped && s.stepOffset > 0.0f && n.y > -kFlagNormalY &&
                glm::length(horizontal) > kMinStepMove) {
                glm::vec3 landed;
                if (TryStepUp(ctx, pos, horizontal, landed, out)) {
                    AddContact(out, hit);
                    pos = landed;
                    stepped = true;
                    grounded = true;
                    // The step used the horizontal motion; a fall ends on the ledge.
                    remaining = glm::vec3(0.0f, std::max(leftover.y, 0.0f), 0.0f);
                    haveLast = false;
                    continue;
                }
            }

            AddContact(out, hit);
            Classify(out, n);
            // Only walkable ground holds the mover: on a steep face or a ledge's rounded lip
            // it could neither walk nor jump, so it slides off instead.
            if (!steep && n.y > kFlagNormalY) {
                grounded = true;
                out.grounded = true;
            }
            bool steepBelow = steep && n.y > 0.0f;
            steepSupport = steepSupport || steepBelow;
            glm::vec3 slid = Slide(leftover, n, steepBelow);
            if (haveLast && glm::dot(slid, lastNormal) < -1e-6f) {
                // Into the previous plane again: a seam of the two, slide along their crease.
                glm::vec3 crease = glm::cross(lastNormal, n);
                float creaseLength = glm::length(crease);
                slid = creaseLength > 1e-4f
                           ? crease / creaseLength * glm::dot(leftover, crease / creaseLength)
                           : glm::vec3(0.0f);
            }
            // Never turn back against the requested motion (no jitter in corners); sliding
            // down off a steep surface may, as a fall must not stop there.
            if (!steepBelow && glm::dot(slid, displacement) < 0.0f) {
                break;
            }
            lastNormal = n;
            haveLast = true;
            remaining = slid;
        }
    }

    // One steep surface always lets a fall slide on; steep ones that stopped it between them
    // (a gap narrower than the capsule) hold it up as ground does.
    float drop = -displacement.y;
    if (steepSupport && drop > 0.0f && fromY - pos.y < kBlockedFall * drop) {
        out.grounded = true;
    }

    // An explicit sweep down decides the ground, unless the move went up.
    if (displacement.y <= 0.0f) {
        SweepHit ground = Sweep(ctx, pos, pos - glm::vec3(0, kGroundProbe, 0));
        if (ground.hit && ground.normal.y > kFlagNormalY) {
            AddContact(out, ground);
            out.flags |= kCollisionBelow;
            if (Walkable(s, ground.normal)) {
                out.grounded = true;
            }
        }
    }
    out.position = pos;
    return out;
}

}  // namespace engine
