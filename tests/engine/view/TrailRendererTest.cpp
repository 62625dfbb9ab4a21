#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/view/TrailRenderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        part = GameObject::Create("HammerHead");
        trail = part->AddComponent<TrailRenderer>();
        trail->time = 0.09f;
    }

    // One frame with the part moved along x.
    void Move(float dx) {
        part->transform().Translate({dx, 0, 0});
        runtime.Step(0.02);
    }

    Runtime runtime;
    GameObject* part = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, AMovingPartLeavesARibbonOfItsRecentPlacesFadingWithAge) {
    for (int i = 0; i < 20; ++i) {
        Move(1.0f);
    }
    const auto& points = trail->points();
    // Under 0.1 s of life at 0.02 s a frame.
    ASSERT_EQ(points.size(), 5u);
    EXPECT_FLOAT_EQ(points.back().position.x, 20.0f);
    EXPECT_FLOAT_EQ(points.front().position.x, 16.0f);
    EXPECT_FLOAT_EQ(trail->Opacity(points.back()), 1.0f);
    EXPECT_LT(trail->Opacity(points.front()), trail->Opacity(points[1]));
    EXPECT_GT(trail->Opacity(points.front()), 0.0f);
}

TEST_F(TrailRendererTest, SwitchedOffOrStandingStillItAddsNothingAndTheOldPlacesFadeAway) {
    for (int i = 0; i < 3; ++i) {
        Move(1.0f);
    }
    trail->emitting = false;
    Move(1.0f);
    EXPECT_EQ(trail->points().size(), 3u);
    for (int i = 0; i < 5; ++i) {
        Move(1.0f);
    }
    EXPECT_TRUE(trail->points().empty());

    trail->emitting = true;
    for (int i = 0; i < 10; ++i) {
        Move(0.0f);
    }
    EXPECT_EQ(trail->points().size(), 1u);
}

}  // namespace
}  // namespace engine
