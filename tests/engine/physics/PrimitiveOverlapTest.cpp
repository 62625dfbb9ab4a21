/*
 * Compares a direct overlap calculation for spheres and boxes with Bullet's general contact test
 * on the same placements. Each case describes two shapes and the expected answer, and both methods
 * must give it. The shapes are turned into Bullet collision objects, which are handed to the two
 * methods in the same order. A separate test covers a shape outside the calculation's range, where
 * it must return no answer instead of a guess.
 */
#include "engine/physics/PrimitiveOverlap.h"
#include "engine/physics/TouchCallback.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

// A plain description of a placed shape, kept apart from Bullet's own types so that cases can be
// written as literals. Rotation is about the vertical axis only.
struct Shape {
    enum Kind { sphere, box } kind;
    btVector3 size;  // the radius in x for a sphere, the half extents for a box
    btVector3 position;
    float yawDegrees;
};

struct OverlapCase {
    const char* name;
    Shape a;
    Shape b;
    bool overlapping;
};

std::unique_ptr<btCollisionShape> Build(const Shape& s) {
    if (s.kind == Shape::sphere) {
        return std::make_unique<btSphereShape>(s.size.x());
    }
    auto box = std::make_unique<btBoxShape>(s.size);
    // Bullet keeps the outer half extents and shrinks the inner core by the margin, so a half
    // extent of 0.5 becomes a core of 0.46 with edges and corners rounded by 0.04.
    box->setMargin(0.04f);
    return box;
}

// The closed form must agree with Bullet's own pair test, which the trigger check used before.
class PrimitiveOverlapTest : public ::testing::TestWithParam<OverlapCase> {
protected:
    // Declaration order matters: the dispatcher takes the configuration's address and the world
    // takes all three, so they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
};

TEST_P(PrimitiveOverlapTest, AgreesWithBulletsPairTest) {
    const OverlapCase& c = GetParam();
    // The collision objects hold plain pointers to these shapes. Declared first, the shapes
    // outlive them.
    std::unique_ptr<btCollisionShape> shapes[2] = {Build(c.a), Build(c.b)};
    btCollisionObject objects[2];
    const Shape* specs[2] = {&c.a, &c.b};
    for (int i = 0; i < 2; ++i) {
        objects[i].setCollisionShape(shapes[i].get());
        btQuaternion yaw(btVector3(0, 1, 0), btRadians(specs[i]->yawDegrees));
        objects[i].setWorldTransform(btTransform(yaw, specs[i]->position));
    }
    std::optional<bool> quick = PrimitiveOverlap(objects[0], objects[1]);
    // An empty result means the pair was not handled. It has to stop the test here, because the
    // next line dereferences it.
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(*quick, c.overlapping);
    TouchCallback touch;
    // The objects are never added to the world; the pair test takes them directly and reports
    // contacts to the callback.
    world.contactPairTest(&objects[0], &objects[1], touch);
    EXPECT_EQ(touch.touching, c.overlapping);
}

// Spreads a distance equally over three axes. In "corner reached" the sphere's centre lies 0.04 +
// 0.08 = 0.12 from the core's corner at 0.46, within the 0.14 that margin and radius span
// together.
constexpr float kDiagonal = 0.57735f;  // 1 / sqrt(3)

// In "rounded corner" the centre is 0.05 * sqrt(3), about 0.087, from the sharp corner, which a
// radius of 0.1 would reach. From the core's corner it is 0.09 * sqrt(3), about 0.156, more than
// 0.14, so there is no overlap. The last two cases sit either side of the radii's sum of 1.6, with
// centres about 1.67 and 1.31 apart.
INSTANTIATE_TEST_SUITE_P(
    Placements, PrimitiveOverlapTest,
    ::testing::Values(
        // A trigger sphere sunk deep into the floor, and one hovering above it.
        OverlapCase{"sunk",
                    {Shape::sphere, {0.8f, 0, 0}, {3, 0.3f, -2}, 0},
                    {Shape::box, {100, 0.5f, 100}, {0, -0.5f, 0}, 0},
                    true},
        OverlapCase{"hovering",
                    {Shape::sphere, {0.5f, 0, 0}, {0, 0.6f, 0}, 0},
                    {Shape::box, {100, 0.5f, 100}, {0, -0.5f, 0}, 0},
                    false},
        // Either order of the two.
        OverlapCase{"box first",
                    {Shape::box, {0.5f, 0.3f, 0.5f}, {0, 0, 0}, 0},
                    {Shape::sphere, {0.8f, 0, 0}, {1.2f, 0, 0}, 0},
                    true},
        OverlapCase{"centre inside",
                    {Shape::box, {0.5f, 0.3f, 0.5f}, {0, 0, 0}, 30},
                    {Shape::sphere, {0.1f, 0, 0}, {0.1f, 0.1f, 0.1f}, 0},
                    true},
        // The box turned: the sphere beside its corner misses it, beside its face touches it.
        OverlapCase{"turned corner",
                    {Shape::sphere, {0.3f, 0, 0}, {1.05f, 0, 0}, 0},
                    {Shape::box, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 45},
                    false},
        OverlapCase{"turned face",
                    {Shape::sphere, {0.3f, 0, 0}, {0.5f, 0, 0.5f}, 0},
                    {Shape::box, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 45},
                    true},
        // Within the sharp corner but outside the corner rounded by the margin.
        OverlapCase{"rounded corner",
                    {Shape::sphere, {0.1f, 0, 0}, {0.55f, 0.55f, 0.55f}, 0},
                    {Shape::box, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0},
                    false},
        OverlapCase{"corner reached",
                    {Shape::sphere,
                     {0.1f, 0, 0},
                     btVector3(1, 1, 1) * (0.46f + (0.04f + 0.08f) * kDiagonal),
                     0},
                    {Shape::box, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0},
                    true},
        OverlapCase{"spheres apart",
                    {Shape::sphere, {0.8f, 0, 0}, {0, 0, 0}, 0},
                    {Shape::sphere, {0.8f, 0, 0}, {1.2f, 1.0f, 0.6f}, 0},
                    false},
        OverlapCase{"spheres in",
                    {Shape::sphere, {0.8f, 0, 0}, {0, 0, 0}, 0},
                    {Shape::sphere, {0.8f, 0, 0}, {1.0f, 0.6f, 0.6f}, 0},
                    true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "box first"
        // becomes "box_first". The results must also be unique within the suite.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

TEST(PrimitiveOverlap, LeavesOtherShapesToBullet) {
    btCapsuleShape capsule(0.5f, 1.0f);
    btSphereShape sphere(0.5f);
    btCollisionObject a;
    btCollisionObject b;
    a.setCollisionShape(&capsule);
    b.setCollisionShape(&sphere);
    // Both orders are tried, so the capsule has to be recognised as unsupported in either
    // position.
    EXPECT_FALSE(PrimitiveOverlap(a, b).has_value());
    EXPECT_FALSE(PrimitiveOverlap(b, a).has_value());
}

}  // namespace
}  // namespace engine
