/*
 * Checks the arithmetic of transforms: world poses made up from a chain of parents, the way back
 * from world to local, and what a change of parent keeps. Objects are made in a runtime that lives
 * for one test, and the expected vectors can be worked out by hand from quarter turns and simple
 * scales. The maths helpers for Euler angles, rounding and damping are tested here as well.
 */
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Allows 1e-4 on each axis, because a quarter turn in floats leaves tiny remainders where zeros
// are expected. A failure is reported at a line in here, not at the caller's.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent);
    child->transform().SetLocalPosition({0, 0, 1});

    // +z of a parent turned 90 degrees about y points along +x; the scale doubles the offset.
    ExpectVec(child->transform().position(), {12, 0, 0});
    ExpectVec(parent->transform().forward(), {1, 0, 0});
    ExpectVec(parent->transform().right(), {0, 0, -1});
    ExpectVec(parent->transform().up(), {0, 1, 0});
    // The same steps undone in reverse: (12, 0, 0) less the parent's position is (2, 0, 0), turned
    // back (0, 0, 2), and halved (0, 0, 1).
    ExpectVec(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectVec(parent->transform().TransformPoint({0, 0, 1}), {12, 0, 0});

    // The target lies (0, 4, 0) from the parent. A turn about y leaves that as it is and the scale
    // of 2 halves it, hence a local y of 2.
    child->transform().SetPosition({10, 4, 0});
    ExpectVec(child->transform().localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({5, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({1, 2, 3});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 2, 3});

    // Keeping the world pose means that a new local pose is worked out, one that undoes the
    // parent's quarter turn; forward would otherwise point along +x.
    a->transform().SetParent(&parent->transform(), true);
    ExpectVec(a->transform().position(), {1, 2, 3});
    ExpectVec(a->transform().forward(), {0, 0, 1});

    b->transform().SetParent(&parent->transform(), false);
    ExpectVec(b->transform().localPosition(), {1, 2, 3});
    // The quarter turn takes (1, 2, 3) to (3, 2, -1), and the parent's position adds 5 to x.
    ExpectVec(b->transform().position(), {8, 2, -1});

    a->transform().SetParent(nullptr, true);
    ExpectVec(a->transform().position(), {1, 2, 3});
    // Only b is left, as a was detached just above.
    EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST_F(TransformTest, EulerAnglesRoundTripInUnitRange) {
    for (glm::vec3 e : {glm::vec3(30, 45, 0), glm::vec3(0, 270, 10), glm::vec3(350, 120, 200)}) {
        glm::quat q = MathUtil::Euler(e);
        glm::quat back = MathUtil::Euler(MathUtil::ToEuler(q));
        // Compares rotations, not angles, since different angles can describe the same turn. The
        // dot product is taken without its sign because q and -q are one rotation.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    }
    // A positive pitch looks down.
    ExpectVec(MathUtil::Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectVec(MathUtil::LookRotation({1, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST_F(TransformTest, FindByPathAndParentCycleRefused) {
    GameObject* root = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel_end", root);
    GameObject* button = GameObject::Create("Replay", panel);
    // Find looks below the object it is called on, so the path leaves out the root's own name,
    // while path() includes it.
    EXPECT_EQ(root->transform().Find("Panel_end/Replay"), &button->transform());
    EXPECT_EQ(root->transform().Find("Panel_end/None"), nullptr);
    EXPECT_EQ(button->path(), "Canvas/Panel_end/Replay");
    // A parent cannot become a child of its own descendant.
    root->transform().SetParent(&button->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST(MathUtilTest, RoundingHalvesToEvenAndSmoothDampSettles) {
    EXPECT_EQ(MathUtil::RoundToInt(0.5f), 0);
    EXPECT_EQ(MathUtil::RoundToInt(1.5f), 2);
    EXPECT_EQ(MathUtil::RoundToInt(-0.5f), 0);
    EXPECT_EQ(MathUtil::RoundToInt(-1.5f), -2);
    EXPECT_EQ(MathUtil::RoundToInt(0.51f), 1);
    float velocity = 0.0f;
    float x = 0.0f;
    // 300 steps of 1/60 s make 5 s, in which x must come within 0.001 of its target without ever
    // passing it.
    for (int i = 0; i < 300; ++i) {
        x = MathUtil::SmoothDamp(x, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
