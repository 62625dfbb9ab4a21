/*
 * Checks ray casts, sphere casts, sphere overlaps and collider bounds against scenes small enough
 * to work the answers out by hand. The fixture's helpers build boxes, triggers, floors and movers;
 * a test then moves, resizes, switches or re-layers them and asks Physics again. Many queries come
 * straight after a change with no step between, so the answer has to reflect the objects as they
 * stand at the call. Other tests first let colliders stand still for 300 frames, to prove that a
 * quiet collider is not remembered at its old place.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine::testing {
namespace {

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RaycastReturnsTheNearestHit) {
    Box("Near", {0, 0, 5}, {2, 2, 2});
    Box("Far", {0, 0, 10}, {2, 2, 2});
    // The direction has length 2, yet distances are in world units: the near face lies at z = 5 -
    // 1 = 4, so 4 is expected and not 4 / 2.
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Near");
    EXPECT_EQ(hit->collider, GameObject::Find("Near")->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.0f, 1e-3f);
    EXPECT_EQ(hit->normal, glm::vec3(0, 0, -1));
    // A limit of 3.5 ends half a unit short of the face at z = 4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.5f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
    // A zero direction gives no line to follow and must come back as no hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

struct MaskCase {
    // Bit number `layer` of the mask decides whether the ray may hit the object, so layer 8 passes
    // with 1u << 8 and not with 1u << 18.
    int layer;
    uint32_t mask;
    bool trigger;
    // Matters only when the collider is a trigger: false hides it even though the mask lets its
    // layer through.
    bool hitTriggers;
    bool hit;
};

class RaycastMaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, MasksAndTriggerInclusion) {
    const MaskCase& c = GetParam();
    GameObject* target = Box("Target", {0, 0, 5}, {2, 2, 2});
    // Layer and trigger flag change after the collider is built, and the ray follows without a
    // step, so the query must use both as they are now.
    target->SetLayer(c.layer);
    target->GetComponent<BoxCollider>()->isTrigger = c.trigger;
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask, c.hitTriggers);
    EXPECT_EQ(hit.has_value(), c.hit);
}

// The two rows on layer 2 show that the default mask leaves that layer out while the full mask
// takes it in. The last two rows differ in hitTriggers alone.
INSTANTIATE_TEST_SUITE_P(
    Layers, RaycastMaskTest,
    ::testing::Values(MaskCase{0, Physics::kDefaultRaycastLayers, false, true, true},
                      MaskCase{2, Physics::kDefaultRaycastLayers, false, true, false},
                      MaskCase{2, PhysicsLayers::kAllLayers, false, true, true},
                      MaskCase{8, 1u << 8, false, true, true},
                      MaskCase{8, 1u << 18, false, true, false},
                      MaskCase{0, Physics::kDefaultRaycastLayers, true, true, true},
                      MaskCase{0, Physics::kDefaultRaycastLayers, true, false, false}));

TEST_F(QueryTest, RaysStartingInsideAColliderDoNotHitIt) {
    Floor();
    CharacterController* mover = Mover({0, 0, 0});
    Box("Crate", {0, 0, 5}, {1, 1, 1});
    // Down from the mover's own centre: the floor, not the capsule around the origin.
    auto down = Physics::Raycast(mover->transform().position(), {0, -1, 0}, 2.0f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->gameObject->name(), "Floor");
    // Starts at the crate's centre and leaves through its face at z = 5.5. That far face must not
    // count as a hit, and nothing stands behind it.
    auto out = Physics::Raycast({0, 0, 5}, {0, 0, 1});
    EXPECT_FALSE(out);
}

TEST_F(QueryTest, IgnoredLayerLetsTheRayReachWhatIsBehind) {
    // The glass has its front at z = 2.9, squarely before the wall's at 5.9, so only its layer can
    // let the ray pass.
    GameObject* glass = Box("Glass", {0, 0, 3}, {2, 2, 0.2f});
    glass->SetLayer(PhysicsLayers::kIgnoreRaycast);
    Box("Wall", {0, 0, 6}, {2, 2, 0.2f});
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Wall");
}

TEST_F(QueryTest, QueriesSeeCurrentTransformsWithoutAStep) {
    GameObject* root = GameObject::Create("Root");
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1}, glm::vec3(0.0f), root);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Moving the parent moves the child's collider.
    root->transform().SetPosition({10, 0, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // The box keeps its offset from the root and now stands at x = 10, z = 5, which puts its face
    // at 5 - 0.5 = 4.5.
    auto moved = Physics::Raycast({10, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->distance, 4.5f, 1e-3f);
    // Scale reaches the shape: twice as deep, the face comes 0.5 closer.
    box->transform().SetLocalScale({1, 1, 2});
    moved = Physics::Raycast({10, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->distance, 4.0f, 1e-3f);
    // Rotation too: a long thin bar turned across the ray.
    GameObject* bar = Box("Bar", {-10, 0, 5}, {0.2f, 0.2f, 6});
    // The bar still points along the ray, from z = 2 to z = 8, so a limit of 1.5 stops before its
    // end.
    EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {0, 0, 1}, 1.5f));
    bar->transform().SetEulerAngles({0, 90, 0});
    // Turned by 90 degrees, the bar spans x = -13 to -7 and its near face is at z = 4.9, just past
    // this limit.
    EXPECT_FALSE(Physics::Raycast({-10, 0, 0}, {0, 0, 1}, 4.8f));
    // The unturned bar was only 0.2 wide around x = -10, so a hit at x = -7.5 proves that the turn
    // arrived.
    EXPECT_TRUE(Physics::Raycast({-7.5f, 0, 0}, {0, 0, 1}, 6.0f));
}

TEST_F(QueryTest, LongQuietCollidersAreSeenWhereverTheyAreMoved) {
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    Frames(300);  // long enough to fall out of the per-query checks
    box->transform().SetPosition({0, 0, 8});
    runtime.Step(0.02);
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    // A teleport seen by a query in the same phase, with no step and no explicit sync: the
    // collider and its child, under a parent that had stood still for long.
    box->transform().SetPosition({0, 0, 3});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 2.5f, 1e-3f);
    GameObject* parent = GameObject::Create("Parent");
    Box("Child", {20, 0, 5}, {1, 1, 1}, glm::vec3(0.0f), parent);
    Frames(300);
    // This takes the child from z = 5 to z = -15. The first ray searches the place it left, and
    // the second, starting at z = -20, meets its face at -15.5.
    parent->transform().SetPosition({0, 0, -20});
    EXPECT_FALSE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 10.0f));
    EXPECT_TRUE(Physics::Raycast({20, 0, -20}, {0, 0, 1}, 10.0f));
}

// A step re-reads every collider; those that stood still are skipped by their transforms'
// versions, so a change anywhere up the chain, or to the collider itself, must still show.
TEST_F(QueryTest, AStepSeesQuietCollidersMovedFromAboveOrResized) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root);
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1}, glm::vec3(0.0f), middle);
    Frames(300);
    // The change is two links above the collider: 5 + 3 puts the box at z = 8 and its face at 7.5.
    root->transform().SetPosition({0, 0, 3});
    runtime.Step(0.02);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);
    // A turn of the middle link half way round: the box comes to z = 3 - 5.
    middle->transform().SetEulerAngles({0, 180, 0});
    runtime.Step(0.02);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f));
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, -1})->distance, 1.5f, 1e-3f);
    // No transform changes here, only the collider. Its half depth grows from 0.5 to 1, so the
    // face seen from the origin comes from z = -1.5 to z = -1.
    box->GetComponent<BoxCollider>()->size = {1, 1, 2};
    runtime.Step(0.02);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, -1})->distance, 1.0f, 1e-3f);
}

TEST_F(QueryTest, AWorldMadeDuringAFrameAnswersAtOnce) {
    bool hit = false;
    auto* spawner = GameObject::Create("Spawner")->AddComponent<Driver>();
    spawner->onUpdate = [&] {
        // Makes the box in the first update only. Without this guard the second step would add
        // another one and the count below would be 2.
        if (!GameObject::Find("Box")) {
            Box("Box", {0, 0, 5}, {1, 1, 1});
            // Asked inside the same update that made the box, before any step has finished with it
            // in the scene.
            hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}).has_value();
        }
    };
    runtime.Step(0.02);
    EXPECT_TRUE(hit);
    runtime.Step(0.02);
    EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 1);
}

TEST_F(QueryTest, DisabledCollidersAndInactiveObjectsLeaveTheWorld) {
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    auto* collider = box->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    EXPECT_FALSE(collider->inWorld());
    // Switching off works at once, with no step, and so do the three switches that follow.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    collider->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    box->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    Destroy(box);
    // The destroyed box is looked for only after a step. The count then shows that its collider
    // has left the world and is not merely skipped by the ray.
    runtime.Step(0.02);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 0);
}

TEST_F(QueryTest, SphereCastHitsWhatARayWouldMissAndSkipsStartingOverlaps) {
    Box("Post", {0.4f, 0, 5}, {0.2f, 2, 0.2f});  // beside the line of the ray
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // The post's nearest edge is at x = 0.3, z = 4.9. A sphere of radius 0.5 touches it when its
    // centre is sqrt(0.25 - 0.09) = 0.4 before that, so the distance is about 4.5: how far the
    // centre travels, not where the contact lies.
    auto hit = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Post");
    EXPECT_GT(hit->distance, 4.4f);
    EXPECT_LT(hit->distance, 4.9f);
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 4.0f));
    // Starting inside a box: that box is not hit, the next one is.
    Box("Around", {0, 0, 0}, {2, 2, 2});
    // The sphere begins wholly within the new box. Reporting that overlap would give a hit at
    // distance 0 and hide the post.
    hit = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Post");
}

TEST_F(QueryTest, OverlapSphereCountsEachColliderOnce) {
    Box("A", {1, 0, 0}, {1, 1, 1});
    Box("B", {-1, 0, 0}, {1, 1, 1});
    Box("Far", {5, 0, 0}, {1, 1, 1});
    GameObject* crab = GameObject::Create("Crab");
    crab->AddComponent<SphereCollider>();
    // A second collider on the same object, so "Crab" is expected twice: once per collider, not
    // once per object.
    crab->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    crab->transform().SetPosition({0, 1, 0});
    Trigger("Zone", {0, -1, 0}, {1, 1, 1});
    Box("Hidden", {0, 0, 1}, {1, 1, 1})->SetLayer(PhysicsLayers::kIgnoreRaycast);

    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (Collider* c : found) {
            n.push_back(c->name());
        }
        // Sorted because the test does not rely on the order in which the overlaps are returned.
        std::sort(n.begin(), n.end());
        return n;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)),
              (Names{"A", "B", "Crab", "Crab", "Zone"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, Physics::kDefaultRaycastLayers, false)),
              (Names{"A", "B", "Crab", "Crab"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, PhysicsLayers::kAllLayers)),
              (Names{"A", "B", "Crab", "Crab", "Hidden", "Zone"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 10, 0}, 1.0f).empty());
    // The old entries must be gone after the call: the vector ends with exactly the one collider
    // found, and the returned count agrees with its size.
    std::vector<Collider*> reused{nullptr, nullptr};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 0, 0}, 0.6f, reused), 1);
    ASSERT_EQ(reused.size(), 1u);
    EXPECT_EQ(reused[0]->name(), "Far");
}

TEST_F(QueryTest, MeshColliderIsHitOnItsTriangles) {
    GameObject* ground = GameObject::Create("Ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    // Two triangles form a 10 by 10 square. The index order decides which way they face: for 0, 2,
    // 1 the cross product of the edges 0-2 and 0-1 points up, which matches the normal expected
    // below.
    mesh->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    ground->transform().SetPosition({0, 1, 0});
    auto hit = Physics::Raycast({2, 5, 2}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_EQ(hit->normal, glm::vec3(0, 1, 0));
    EXPECT_FALSE(Physics::Raycast({6, 5, 0}, {0, -1, 0}));
    // A mover lands on it like on any floor.
    CharacterController* mover = Mover({0, 2, 0});
    Frames(1);
    // Asks for 50 * 0.1 = 5 units of descent, far more than the way from y = 2 to the mesh at y =
    // 1, so the mesh has to stop the mover.
    for (int i = 0; i < 50; ++i) {
        mover->Move({0, -0.1f, 0});
    }
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(Feet(mover), 1.0f, 0.06f);
}

TEST_F(QueryTest, BoundsFollowTheTransform) {
    GameObject* box = Box("Box", {1, 2, 3}, {2, 4, 6});
    Bounds b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center().x, 1.0f, 1e-4f);
    // The wider tolerance leaves room for slightly padded bounds, while the centre is held to
    // 1e-4.
    EXPECT_NEAR(b.size().y, 4.0f, 0.05f);
    box->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(box->GetComponent<BoxCollider>()->bounds().center().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
