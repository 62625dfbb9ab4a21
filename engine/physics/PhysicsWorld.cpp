#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TransformJournal.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/MoverSolver.h"
#include "engine/physics/OverlapCollector.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/QueryConvexCallback.h"
#include "engine/physics/QueryRayCallback.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerContactCollector.h"
#include "engine/physics/TriggerSweepCallback.h"
#include "engine/physics/TriggerTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Syncs in a row without movement after which a collider is no longer checked before each
// query (only at the frame's phases and steps); a few hundred syncs is a couple of seconds.
constexpr int kQuietSyncs = 200;
// How far ahead of a moving collider its broadphase box reaches, in halves of its size.
constexpr btScalar kBroadphasePrediction = 1.0f;
// Queries longer than this are clipped (an infinite ray still needs an end point).
constexpr float kMaxQueryDistance = 1.0e5f;

bool IsMover(const Collider& c) {
    return c.HasRole(kRoleMover);
}

// The object's colliders, found by their role bit rather than a type test per component.
template <typename Visit>
void ForEachCollider(const GameObject& object, Visit visit) {
    for (const auto& component : object.components()) {
        if (component->HasRole(kRoleCollider)) {
            visit(*static_cast<Collider*>(component.get()));
        }
    }
}

btTransform ColliderTransform(const ColliderProxy& p, const Pose& pose) {
    glm::vec3 origin = pose.position + pose.rotation * (pose.scale * p.owner->center);
    btQuaternion rotation = p.mover ? btQuaternion::getIdentity() : ToBt(pose.rotation);
    return btTransform(rotation, ToBt(origin));
}

struct BodyState {
    Rigidbody* rb = nullptr;
    ColliderProxy* primary = nullptr;
    bool kinematic = false;
    float mass = 1.0f;
    bool freezeRotation = false;
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner)
        : self(&owner),
          config(PoolSizes()),
          dispatcher(&config),
          world(&dispatcher, &broadphase, &solver, &config),
          querySphere(1.0f) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&SkipTriggerPairsNearCallback);
        // Unmoved colliders keep their boxes; moved ones are updated one by one.
        world.setForceUpdateAllAabbs(false);
        // A moving collider's broadphase box is stretched ahead of it by half its size, so it
        // is re-inserted and its pairs searched again every few steps rather than on each one.
        // The pairs are a superset of the true overlaps; their own tests decide.
        broadphase.setVelocityPrediction(kBroadphasePrediction);
        queryObject.setCollisionShape(&querySphere);
        layersRevision = PhysicsLayers::revision();
        all.reserve(1024);
        awake.reserve(256);
        changed.reserve(1024);
        journal = TransformJournal::Open();
    }
    ~Impl() { TransformJournal::Close(journal); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    PhysicsWorld* self;

    // Bullet's default pools hold 4096 contact manifolds and pair algorithms, 4.4 MB written
    // through when the world is made; a level touches a few dozen pairs at once. Past the pools
    // Bullet takes more from the heap, only when a new pair begins.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;
    btSphereShape querySphere;
    btCollisionObject queryObject;

    std::vector<ColliderProxy*> all;
    std::vector<ColliderProxy*> awake;
    // Transforms set since the last sync, taken from the transforms' change journal.
    std::vector<Transform*> changed;
    TransformJournal::Reader journal = -1;
    // Counts the frame's syncs, so that a collider synced from the journal is not also
    // counted as quiet in the same pass.
    uint64_t syncPass = 0;
    std::vector<BodyState> bodies;
    TriggerTracker triggers;
    std::vector<TriggerTracker::Pair> swept;
    std::vector<ColliderProxy*> hits;
    uint32_t nextId = 1;
    uint32_t layersRevision = 0;
    uint64_t motionStamp = 0;
    struct Motion {
        uint64_t stamp = 0;
        const ColliderProxy* proxy = nullptr;
        btVector3 lo, hi;
    };
    static constexpr uint64_t kMotionsKept = 64;
    std::array<Motion, kMotionsKept> motions{};
    uint64_t motionCount = 0;
    PhysicsQueryCounts queries;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    BodyState* FindBody(const Rigidbody* rb) {
        for (BodyState& b : bodies) {
            if (b.rb == rb) {
                return &b;
            }
        }
        return nullptr;
    }

    Rigidbody* RegisteredBodyOn(const GameObject& object) {
        for (const auto& c : object.components()) {
            if (c->HasRole(kRoleRigidbody)) {
                auto* rb = static_cast<Rigidbody*>(c.get());
                if (FindBody(rb)) {
                    return rb;
                }
            }
        }
        return nullptr;
    }

    // The collider that carries a dynamic body: the first solid convex one on its object.
    ColliderProxy* ChoosePrimary(const Rigidbody& rb) {
        if (rb.isKinematic) {
            return nullptr;
        }
        ColliderProxy* primary = nullptr;
        ForEachCollider(rb.gameObject(), [&](Collider& c) {
            if (!primary && c.proxy_ && c.world_ && !c.isTrigger && c.convex() && !IsMover(c)) {
                primary = c.proxy_.get();
            }
        });
        return primary;
    }

    bool ComputeMovable(const Collider& c) {
        for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
            if (RegisteredBodyOn(*o)) {
                return true;
            }
        }
        for (const auto& component : c.gameObject().components()) {
            if (component->HasRole(kRoleMover) &&
                static_cast<const Collider*>(component.get())->world_) {
                return true;
            }
        }
        return false;
    }

    Rigidbody* DesiredBody(ColliderProxy& p) {
        Rigidbody* rb = RegisteredBodyOn(p.owner->gameObject());
        if (!rb) {
            return nullptr;
        }
        BodyState* state = FindBody(rb);
        return state->primary == &p ? rb : nullptr;
    }

    void Attach(ColliderProxy& p) {
        Collider& c = *p.owner;
        p.pose = Pose::Of(c.gameObject().transform());
        p.poseVersion = Pose::VersionOf(c.gameObject().transform());
        p.layer = std::clamp(c.gameObject().layer(), 0, PhysicsLayers::kCount - 1);
        p.mover = IsMover(c);
        p.trigger = c.isTrigger && !p.mover;
        p.movable = ComputeMovable(c);
        p.body = DesiredBody(p);
        glm::vec3 scale = glm::abs(p.pose.scale);
        ShapeKey key = c.shapeKey();
        if (!p.shape || key != p.key || scale != p.builtScale) {
            p.shape = c.BuildShape(scale);
            p.key = key;
            p.builtScale = scale;
            btVector3 lo, hi;
            p.shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 size = hi - lo;
            p.thickness = std::min({size.x(), size.y(), size.z()});
        }
        btTransform t = ColliderTransform(p, p.pose);
        if (p.body) {
            Rigidbody& rb = *p.body;
            float mass = std::max(rb.mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            p.shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p.shape.get(), inertia);
            info.m_startWorldTransform = t;
            auto body = std::make_unique<btRigidBody>(info);
            body->setFriction(c.friction);
            body->setRestitution(c.bounciness);
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setLinearVelocity(ToBt(rb.velocity_));
            body->setAngularVelocity(ToBt(rb.angularVelocity_));
            if (rb.freezeRotation) {
                body->setAngularFactor(0.0f);
            }
            ApplyBodySettings(rb, *body);
            p.object = std::move(body);
            p.object->setUserPointer(&p);
            world.addRigidBody(static_cast<btRigidBody*>(p.object.get()));
        } else {
            p.object = std::make_unique<btCollisionObject>();
            p.object->setCollisionShape(p.shape.get());
            p.object->setWorldTransform(t);
            // A dynamic body's own material decides its contacts (Bullet multiplies them).
            p.object->setFriction(1.0f);
            p.object->setRestitution(1.0f);
            int flags = p.movable ? btCollisionObject::CF_KINEMATIC_OBJECT
                                  : btCollisionObject::CF_STATIC_OBJECT;
            if (p.trigger) {
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            }
            p.object->setCollisionFlags(flags);
            p.object->setUserPointer(&p);
            world.addCollisionObject(p.object.get());
            if (p.movable) {
                p.object->setActivationState(DISABLE_DEACTIVATION);
            }
        }
        p.inBullet = true;
        p.quietSyncs = 0;
        NoteMotion(p);
        MakeAwake(p);
    }

    void Detach(ColliderProxy& p) {
        if (!p.inBullet) {
            return;
        }
        if (p.body) {
            // The body keeps its motion while it changes hands (kinematic, new shape).
            auto* body = static_cast<btRigidBody*>(p.object.get());
            p.body->velocity_ = ToGlm(body->getLinearVelocity());
            p.body->angularVelocity_ = ToGlm(body->getAngularVelocity());
            world.removeRigidBody(body);
        } else {
            world.removeCollisionObject(p.object.get());
        }
        p.object.reset();
        p.inBullet = false;
        p.body = nullptr;
    }

    void Rebuild(ColliderProxy& p) {
        Detach(p);
        Attach(p);
    }

    void MakeAwake(ColliderProxy& p) {
        p.quietSyncs = 0;
        if (p.awakeSlot >= 0) {
            return;
        }
        p.awakeSlot = static_cast<int>(awake.size());
        awake.push_back(&p);
        if (p.object && !p.body && !p.movable) {
            p.object->setActivationState(ACTIVE_TAG);
        }
    }

    void MakeQuiet(ColliderProxy& p) {
        if (p.awakeSlot < 0) {
            return;
        }
        ColliderProxy* last = awake.back();
        awake[p.awakeSlot] = last;
        last->awakeSlot = p.awakeSlot;
        awake.pop_back();
        p.awakeSlot = -1;
        // A quiet static collider stops costing Bullet its per-step box update.
        if (p.object && !p.body && !p.movable) {
            p.object->setActivationState(ISLAND_SLEEPING);
        }
    }

    void ApplyBodySettings(const Rigidbody& rb, btRigidBody& body) {
        body.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        body.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
    }

    // Brings one collider up to date; true when it moved or was rebuilt.
    bool Sync(ColliderProxy& p) {
        Collider& c = *p.owner;
        int layer = std::clamp(c.gameObject().layer(), 0, PhysicsLayers::kCount - 1);
        ShapeKey key = c.shapeKey();
        // Compared bit for bit: quick, and a NaN size does not rebuild on every sync.
        if (layer != p.layer || (c.isTrigger && !p.mover) != p.trigger ||
            std::memcmp(key.data(), p.key.data(), sizeof(ShapeKey)) != 0) {
            Rebuild(p);
            return true;
        }
        // Most colliders stand still: their transforms' versions say so without composing
        // the pose up the chain.
        const Transform& transform = c.gameObject().transform();
        uint64_t version = Pose::VersionOf(transform);
        if (version == p.poseVersion) {
            return false;
        }
        Pose pose = Pose::Of(transform);
        if (glm::abs(pose.scale) != p.builtScale) {
            Rebuild(p);
            return true;
        }
        p.poseVersion = version;
        if (pose == p.pose) {
            return false;
        }
        p.pose = pose;
        btTransform t = ColliderTransform(p, pose);
        if (p.body) {
            auto* body = static_cast<btRigidBody*>(p.object.get());
            body->setWorldTransform(t);
            body->setInterpolationWorldTransform(t);
            body->activate(true);
        } else {
            p.object->setWorldTransform(t);
        }
        world.updateSingleAabb(p.object.get());
        NoteMotion(p);
        return true;
    }

    // Every motion bumps the stamp; the latest ones are kept with where they ended, so that a
    // mover can tell whether anything came near it since its last move.
    void NoteMotion(ColliderProxy& p) {
        ++motionStamp;
        Motion& m = motions[motionCount++ % kMotionsKept];
        m.stamp = motionStamp;
        m.proxy = &p;
        p.shape->getAabb(p.object->getWorldTransform(), m.lo, m.hi);
    }

    bool MovedNear(uint64_t since, const ColliderProxy* self, const btVector3& lo,
                   const btVector3& hi) const {
        if (motionStamp == since) {
            return false;
        }
        uint64_t kept = std::min<uint64_t>(motionCount, kMotionsKept);
        for (uint64_t i = 0; i < kept; ++i) {
            const Motion& m = motions[(motionCount - 1 - i) % kMotionsKept];
            if (m.stamp <= since) {
                return false;
            }
            if (m.proxy != self && m.proxy->inBullet && !m.proxy->trigger &&
                TestAabbAgainstAabb2(lo, hi, m.lo, m.hi)) {
                return true;
            }
        }
        // More moved than is kept: anything may have come near.
        return motionCount > kMotionsKept;
    }

    void SyncBodies() {
        for (BodyState& state : bodies) {
            Rigidbody& rb = *state.rb;
            if (rb.isKinematic != state.kinematic || rb.mass != state.mass ||
                rb.freezeRotation != state.freezeRotation) {
                state.kinematic = rb.isKinematic;
                state.mass = rb.mass;
                state.freezeRotation = rb.freezeRotation;
                // The body is rebuilt with its new mass or kind (its motion is kept).
                ColliderProxy* old = state.primary;
                state.primary = ChoosePrimary(rb);
                if (old && old->inBullet) {
                    Rebuild(*old);
                }
                RefreshColliders(rb.gameObject());
            }
        }
    }

    // Once at each phase of the frame and before each fixed step: what the journal says moved,
    // the colliders still settling, the bodies and the layer matrix. A collider that has stood
    // still a while is not visited at all.
    void SyncFrame() {
        if (layersRevision != PhysicsLayers::revision()) {
            SyncAll();
            return;
        }
        SyncBodies();
        ++syncPass;
        if (!SyncJournal()) {
            return;
        }
        bool settled = false;
        for (size_t i = awake.size(); i-- > 0;) {
            ColliderProxy* p = awake[i];
            if (p->syncedInPass == syncPass) {
                continue;
            }
            if (Sync(*p)) {
                p->quietSyncs = 0;
            } else if (++p->quietSyncs > kQuietSyncs) {
                MakeQuiet(*p);
                settled = true;
            }
        }
        if (settled) {
            broadphase.optimize();
        }
    }

    // Everything is re-read (the layer matrix changed, the journal overflowed, or asked for).
    void SyncAll() {
        changed.clear();
        TransformJournal::Read(journal, changed);
        changed.clear();
        if (layersRevision != PhysicsLayers::revision()) {
            // The matrix changed: every pair must be filtered again.
            layersRevision = PhysicsLayers::revision();
            for (ColliderProxy* p : all) {
                Rebuild(*p);
            }
        }
        SyncBodies();
        for (ColliderProxy* p : all) {
            if (Sync(*p)) {
                MakeAwake(*p);
            } else if (p->awakeSlot >= 0 && ++p->quietSyncs > kQuietSyncs) {
                MakeQuiet(*p);
            }
        }
    }

    // Before a query: the colliders under every transform set since the last sync, so a collider
    // that stood still and was then moved is seen where it is now.
    void SyncChanged() {
        if (SyncJournal()) {
            SyncAwake();
        }
    }

    // The colliders under every transform the journal lists since the last read; false when it
    // overflowed, in which case everything has been re-read.
    bool SyncJournal() {
        changed.clear();
        if (!TransformJournal::Read(journal, changed)) {
            SyncAll();
            return false;
        }
        for (Transform* t : changed) {
            SyncSubtree(*t);
        }
        changed.clear();
        return true;
    }

    void SyncSubtree(Transform& t) { SyncSubtree(t.gameObject()); }

    void SyncAwake() {
        for (size_t i = 0; i < awake.size(); ++i) {
            if (Sync(*awake[i])) {
                awake[i]->quietSyncs = 0;
            }
        }
    }

    void RefreshColliders(GameObject& root) {
        for (BodyState& state : bodies) {
            if (&state.rb->gameObject() == &root ||
                state.rb->transform().IsChildOf(root.transform())) {
                state.primary = ChoosePrimary(*state.rb);
            }
        }
        for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
            if (!c->proxy_ || !c->proxy_->inBullet) {
                continue;
            }
            ColliderProxy& p = *c->proxy_;
            if (p.movable != ComputeMovable(*c) || p.body != DesiredBody(p)) {
                Rebuild(p);
            }
        }
    }

    void ErasePairsOf(const ColliderProxy* p) {
        triggers.Forget(p);
        std::erase_if(swept, [p](const TriggerTracker::Pair& pair) { return pair.Has(p); });
    }

    // Moves kinematic bodies to their MovePosition targets, noting the triggers they sweep.
    void ApplyBodyMoves(float dt) {
        swept.clear();
        for (BodyState& state : bodies) {
            Rigidbody& rb = *state.rb;
            if (!rb.targetPosition_ && !rb.targetRotation_) {
                continue;
            }
            Transform& t = rb.transform();
            glm::vec3 from = t.position();
            glm::vec3 to = rb.targetPosition_.value_or(from);
            glm::quat rotation = rb.targetRotation_.value_or(t.rotation());
            rb.targetPosition_.reset();
            rb.targetRotation_.reset();
            if (rb.isKinematic) {
                SweepTriggers(rb, from, to, rotation);
                rb.velocity_ = dt > 0.0f ? (to - from) / dt : glm::vec3(0.0f);
            }
            t.SetPosition(to);
            t.SetRotation(rotation);
            SyncSubtree(rb.gameObject());
        }
    }

    void SweepTriggers(Rigidbody& rb, const glm::vec3& from, const glm::vec3& to,
                       const glm::quat& rotation) {
        if (glm::length(to - from) < 1e-6f) {
            return;
        }
        for (const auto& component : rb.gameObject().components()) {
            if (!component->HasRole(kRoleCollider)) {
                continue;
            }
            auto* c = static_cast<Collider*>(component.get());
            if (!c->proxy_ || !c->proxy_->inBullet || !c->convex()) {
                continue;
            }
            ColliderProxy& p = *c->proxy_;
            // A move no longer than the shape is thick always overlaps what it crosses, at
            // one end or the other, so the step's own test sees it.
            if (glm::length(to - from) <= p.thickness) {
                continue;
            }
            Sync(p);
            Pose end = p.pose;
            end.position += to - from;
            end.rotation = rotation;
            hits.clear();
            TriggerSweepCallback callback(p, hits);
            ++queries.sweeps;
            world.convexSweepTest(static_cast<btConvexShape*>(p.shape.get()),
                                  ColliderTransform(p, p.pose), ColliderTransform(p, end), callback,
                                  0.0f);
            for (ColliderProxy* other : hits) {
                swept.push_back(TriggerTracker::MakePair(&p, other));
            }
        }
    }

    void ApplyForces(float dt) {
        for (BodyState& state : bodies) {
            Rigidbody& rb = *state.rb;
            if (state.primary && state.primary->body) {
                auto* body = static_cast<btRigidBody*>(state.primary->object.get());
                ApplyBodySettings(rb, *body);
                if (rb.freezeRotation) {
                    body->setAngularVelocity(btVector3(0, 0, 0));
                }
                if (rb.pendingForce_ != glm::vec3(0.0f)) {
                    body->activate(true);
                    body->applyCentralForce(ToBt(rb.pendingForce_));
                }
            } else if (!rb.isKinematic) {
                // A dynamic body with no shape still falls and takes forces.
                float mass = std::max(rb.mass, 1e-4f);
                glm::vec3 accel =
                    rb.pendingForce_ / mass + (rb.useGravity ? gravity : glm::vec3(0));
                rb.velocity_ += accel * dt;
                rb.transform().SetPosition(rb.transform().position() + rb.velocity_ * dt);
            }
            rb.pendingForce_ = glm::vec3(0.0f);
        }
    }

    void WriteBack() {
        for (BodyState& state : bodies) {
            ColliderProxy* p = state.primary;
            if (!p || !p->body) {
                continue;
            }
            auto* body = static_cast<btRigidBody*>(p->object.get());
            if (!body->isActive()) {
                continue;
            }
            const btTransform& t = body->getWorldTransform();
            glm::quat rotation = ToGlm(t.getRotation());
            glm::vec3 origin = ToGlm(t.getOrigin());
            Transform& transform = state.rb->transform();
            transform.SetRotation(rotation);
            transform.SetPosition(origin - rotation * (p->pose.scale * p->owner->center));
            // Remember what was written, so the next sync does not read it as a teleport.
            p->pose = Pose::Of(transform);
            p->poseVersion = Pose::VersionOf(transform);
            NoteMotion(*p);
        }
    }

    // The colliders of this world under an object (the journal holds every world's moves).
    void SyncSubtree(GameObject& object) {
        ForEachCollider(object, [&](Collider& c) {
            if (c.world_ == self && c.proxy_ && c.proxy_->inBullet) {
                if (Sync(*c.proxy_)) {
                    MakeAwake(*c.proxy_);
                }
                c.proxy_->syncedInPass = syncPass;
            }
        });
        for (Transform* child : object.transform().children()) {
            SyncSubtree(child->gameObject());
        }
    }

    void Step(float dt) {
        SyncFrame();
        ApplyBodyMoves(dt);
        ApplyForces(dt);
        world.stepSimulation(dt, 0);
        WriteBack();
        triggers.Step(world, swept);
    }
};

// One world per runtime; the runtime itself is not needed past creation.
PhysicsWorld::PhysicsWorld(Runtime& /*runtime*/) : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Colliders that outlive the world (a world torn down first) must not point into it.
    for (ColliderProxy* p : impl_->all) {
        impl_->Detach(*p);
        p->owner->world_ = nullptr;
    }
    for (BodyState& state : impl_->bodies) {
        state.rb->world_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    return Runtime::Current().GetOrCreateSystem<PhysicsWorld>();
}

void PhysicsWorld::BeginFrame() {
    impl_->SyncFrame();
}

void PhysicsWorld::FixedStep(float dt) {
    impl_->gravity = gravity;
    impl_->Step(dt);
}

void PhysicsWorld::AfterUpdate() {
    impl_->SyncFrame();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncAll();
}

void PhysicsWorld::SyncForQuery() {
    impl_->SyncChanged();
}

int PhysicsWorld::colliderCount() const {
    return static_cast<int>(impl_->all.size());
}

uint64_t PhysicsWorld::motionStamp() const {
    return impl_->motionStamp;
}

bool PhysicsWorld::MovedNear(uint64_t sinceStamp, const Collider& self, const glm::vec3& lo,
                             const glm::vec3& hi) const {
    return impl_->MovedNear(sinceStamp, self.proxy_.get(), ToBt(lo), ToBt(hi));
}

PhysicsQueryCounts& PhysicsWorld::queryCounts() {
    return impl_->queries;
}

btCollisionWorld& PhysicsWorld::bullet() {
    return impl_->world;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.proxy_ && c.proxy_->inBullet) {
        return;
    }
    if (!c.proxy_) {
        c.proxy_ = std::make_unique<ColliderProxy>();
        c.proxy_->id = impl_->nextId++;
        c.proxy_->owner = &c;
    }
    c.world_ = this;
    ColliderProxy& p = *c.proxy_;
    impl_->all.push_back(&p);
    GameObject& object = c.gameObject();
    if (impl_->RegisteredBodyOn(object) || IsMover(c)) {
        // Joining may change which collider carries the body, or what may start pairs.
        if (Rigidbody* rb = impl_->RegisteredBodyOn(object)) {
            impl_->FindBody(rb)->primary = impl_->ChoosePrimary(*rb);
        }
        impl_->Attach(p);
        impl_->RefreshColliders(object);
    } else {
        impl_->Attach(p);
    }
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.proxy_ || c.world_ != this) {
        return;
    }
    ColliderProxy& p = *c.proxy_;
    impl_->Detach(p);
    impl_->MakeQuiet(p);
    std::erase(impl_->all, &p);
    // Leaving the world this way ends its pairs without exits.
    impl_->ErasePairsOf(&p);
    c.world_ = nullptr;
    GameObject& object = c.gameObject();
    if (impl_->RegisteredBodyOn(object) || IsMover(c)) {
        impl_->RefreshColliders(object);
    }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (impl_->FindBody(&rb)) {
        return;
    }
    rb.world_ = this;
    BodyState state;
    state.rb = &rb;
    state.kinematic = rb.isKinematic;
    state.mass = rb.mass;
    state.freezeRotation = rb.freezeRotation;
    impl_->bodies.push_back(state);
    impl_->RefreshColliders(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!impl_->FindBody(&rb)) {
        return;
    }
    std::erase_if(impl_->bodies, [&rb](const BodyState& b) { return b.rb == &rb; });
    rb.world_ = nullptr;
    // Its colliders turn static again (and stop starting trigger pairs).
    impl_->RefreshColliders(rb.gameObject());
}

btCollisionObject* PhysicsWorld::BodyObject(const Rigidbody& rb) const {
    BodyState* state = impl_->FindBody(&rb);
    if (!state || !state->primary || !state->primary->body) {
        return nullptr;
    }
    return state->primary->object.get();
}

void PhysicsWorld::SyncCollider(Collider& c) {
    if (c.proxy_ && c.proxy_->inBullet && c.world_ == this) {
        if (impl_->Sync(*c.proxy_)) {
            impl_->MakeAwake(*c.proxy_);
        }
    }
}

void PhysicsWorld::RefreshColliders(GameObject& root) {
    impl_->RefreshColliders(root);
}

void PhysicsWorld::UpdateMoverTriggers(CharacterController& mover) {
    if (!mover.proxy_ || !mover.proxy_->inBullet) {
        return;
    }
    ColliderProxy& self = *mover.proxy_;
    impl_->SyncChanged();
    impl_->hits.clear();
    TriggerContactCollector collector(self, impl_->hits);
    ++impl_->queries.contactTests;
    impl_->world.contactTest(self.object.get(), collector);

    impl_->triggers.UpdateFor(self, impl_->hits);
}

namespace {

// A query's answer: where, which way the surface faces, how far, and what was hit.
RaycastHit MakeHit(const btVector3& point, const btVector3& normal, float distance,
                   const btCollisionObject* object) {
    RaycastHit hit;
    hit.point = ToGlm(point);
    hit.normal = CleanNormal(ToGlm(normal));
    hit.distance = distance;
    if (ColliderProxy* p = ColliderProxy::Of(object)) {
        hit.collider = p->owner;
        hit.gameObject = &p->owner->gameObject();
    }
    return hit;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t mask,
                                                bool hitTriggers) {
    float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    SyncForQuery();
    float distance = std::min(maxDistance, kMaxQueryDistance);
    glm::vec3 to = origin + direction / length * distance;
    QueryRayCallback callback(ToBt(origin), ToBt(to), mask, hitTriggers);
    ++impl_->queries.rays;
    impl_->world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return MakeHit(callback.m_hitPointWorld, callback.m_hitNormalWorld,
                   callback.m_closestHitFraction * distance, callback.m_collisionObject);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   uint32_t mask, bool hitTriggers) {
    float length = glm::length(direction);
    if (!(length > 1e-8f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) {
        return std::nullopt;
    }
    SyncForQuery();
    float distance = std::min(maxDistance, kMaxQueryDistance);
    glm::vec3 to = origin + direction / length * distance;
    impl_->querySphere.setUnscaledRadius(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform end(btQuaternion::getIdentity(), ToBt(to));
    QueryConvexCallback callback(from.getOrigin(), end.getOrigin(), mask, hitTriggers);
    ++impl_->queries.sweeps;
    impl_->world.convexSweepTest(&impl_->querySphere, from, end, callback, 0.0f);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return MakeHit(callback.m_hitPointWorld, callback.m_hitNormalWorld,
                   callback.m_closestHitFraction * distance, callback.m_hitCollisionObject);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                uint32_t mask, bool hitTriggers) {
    if (!(radius > 0.0f)) {
        return 0;
    }
    SyncForQuery();
    impl_->querySphere.setUnscaledRadius(radius);
    impl_->queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector(&impl_->queryObject, out, mask, hitTriggers);
    ++impl_->queries.contactTests;
    impl_->world.contactTest(&impl_->queryObject, collector);
    return collector.count();
}

}  // namespace engine
