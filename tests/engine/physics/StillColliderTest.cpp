// Colliders that have stood still long enough to drop out of the per-frame sync: whatever
// moves them again (a parent, a re-parenting, a switch off and on, a new layer) must still be
// seen by the next query.
#include "PhysicsTestSupport.h"

#include "engine/physics/Physics.h"

namespace engine::testing {
namespace {

class StillColliderTest : public PhysicsTest {
protected:
    // Well past the syncs after which an unmoved collider goes quiet.
    void Settle() { Frames(150); }

    static std::string HitName(const glm::vec3& origin, const glm::vec3& direction) {
        auto hit = Physics::Raycast(origin, direction, 100.0f);
        return hit && hit->gameObject ? hit->gameObject->name() : "";
    }
};

TEST_F(StillColliderTest, AMovedChildOfAStillParentIsSeenWhereItIs) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = Box("Child", {0, 0, 5}, {1, 1, 1}, glm::vec3(0.0f), parent);
    Settle();
    child->transform().SetLocalPosition({0, 0, 8});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f)
        << "at once, before any frame";
    runtime.Step(0.02);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);
}

TEST_F(StillColliderTest, AStillParentMovedCarriesItsSettledChildren) {
    GameObject* parent = GameObject::Create("Parent");
    Box("Child", {0, 0, 5}, {1, 1, 1}, glm::vec3(0.0f), parent);
    Settle();
    parent->transform().SetPosition({0, 0, -20});
    runtime.Step(0.02);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, -1})->distance, 14.5f, 1e-3f);
}

TEST_F(StillColliderTest, ReParentingASettledColliderMovesItWithItsNewParent) {
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    GameObject* carrier = GameObject::Create("Carrier");
    Settle();
    box->transform().SetParent(&carrier->transform(), true);
    Settle();
    carrier->transform().SetPosition({0, 0, 10});
    runtime.Step(0.02);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 14.5f, 1e-3f);
    // Kept local pose under a parent far off: it goes with it.
    box->transform().SetParent(nullptr, false);
    runtime.Step(0.02);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);
}

TEST_F(StillColliderTest, ASettledColliderSwitchedOffMovedAndOnIsWhereItWasPut) {
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    Settle();
    box->SetActive(false);
    runtime.Step(0.02);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "");
    box->transform().SetPosition({0, 0, 9});
    Settle();
    box->SetActive(true);
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 8.5f, 1e-3f);
}

TEST_F(StillColliderTest, ANewLayerOfASettledColliderFiltersItAtOnce) {
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    Settle();
    box->SetLayer(PhysicsLayers::kIgnoreRaycast);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "");
    box->SetLayer(0);
    runtime.Step(0.02);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "Box");
}

TEST_F(StillColliderTest, ANewSizeOfASettledColliderIsReadWhenItMovesOrWhenAskedFor) {
    GameObject* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    Settle();
    box->GetComponent<BoxCollider>()->size = {1, 1, 3};
    Physics::SyncTransforms();
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f, 1e-3f);
    Settle();
    box->GetComponent<BoxCollider>()->size = {1, 1, 5};
    box->transform().SetPosition({0, 0, 6});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.5f, 1e-3f);
}

TEST_F(StillColliderTest, ASettledMoverIsPushedOutOfWhatComesOntoItAndOnlyThen) {
    Floor();
    CharacterController* mover = Mover({0, 0, 0});
    GameObject* far = Box("FarAway", {40, 1, 40}, {1, 1, 1});
    Frames(20, [&](int) { mover->Move({0, -0.01f, 0}); });
    glm::vec3 rest = mover->transform().position();
    PhysicsQueryCounts& counts = PhysicsWorld::Current().queryCounts();

    // Something moving far off does not make the mover test for overlaps.
    far->transform().SetPosition({40, 1, 41});
    runtime.Step(0.02);
    uint64_t before = counts.contactTests;
    mover->Move({0, -0.01f, 0});
    // Only the trigger update after the move.
    EXPECT_EQ(counts.contactTests - before, 1u);
    EXPECT_NEAR(glm::distance(mover->transform().position(), rest), 0.0f, 1e-4f);

    // A wall that moves into it does.
    Box("Wall", {0.8f, 1, 0}, {1, 2, 2});
    runtime.Step(0.02);
    before = counts.contactTests;
    mover->Move({0, -0.01f, 0});
    EXPECT_GT(counts.contactTests - before, 1u);
    EXPECT_LT(mover->transform().position().x, -0.15f) << "pushed out to the west";
}

}  // namespace
}  // namespace engine::testing
