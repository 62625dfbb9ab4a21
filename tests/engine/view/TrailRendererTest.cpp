#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/view/TrailRenderer.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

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

TEST_F(TrailRendererTest, ItsRibbonIsAStripFacingTheEyeWidthApartAndFadingTowardsItsTail) {
    trail->width = 0.5f;
    trail->color = {1, 0.8f, 0.2f, 0.8f};
    // An arc in the xz plane, seen from above and to the side.
    for (int i = 0; i < 4; ++i) {
        part->transform().SetPosition({std::cos(i * 0.4f) * 2, 0, std::sin(i * 0.4f) * 2});
        runtime.Step(0.02);
    }
    const glm::vec3 eye{1, 6, -3};
    std::vector<TrailRenderer::StripVertex> strip;
    trail->AppendStrip(eye, strip);
    const auto& points = trail->points();
    ASSERT_EQ(points.size(), 4u);
    ASSERT_EQ(strip.size(), 8u);
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& a = strip[2 * i];
        const auto& b = strip[2 * i + 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.edge, -1.0f);
        EXPECT_EQ(b.edge, 1.0f);
        // Centred on the place, `width` across.
        EXPECT_NEAR(glm::distance((a.position + b.position) * 0.5f, points[i].position), 0, 1e-5f);
        EXPECT_NEAR(glm::distance(a.position, b.position), 0.5f, 1e-5f);
        // Across the path and across the line of sight: the ribbon shows its face.
        const glm::vec3 across = glm::normalize(b.position - a.position);
        const glm::vec3 along = points[std::min(i + 1, points.size() - 1)].position -
                                points[i == 0 ? 0 : i - 1].position;
        EXPECT_NEAR(glm::dot(across, glm::normalize(along)), 0, 1e-4f);
        EXPECT_NEAR(glm::dot(across, glm::normalize(eye - points[i].position)), 0, 1e-4f);
        EXPECT_EQ(a.color.a, b.color.a);
        EXPECT_NEAR(a.color.a, 0.8f * trail->Opacity(points[i]), 1e-6f);
        if (i > 0) {
            EXPECT_GT(a.color.a, strip[2 * i - 2].color.a) << "older places are fainter";
            // The same hand all along: no twist between neighbouring places.
            const glm::vec3 before = strip[2 * i - 1].position - strip[2 * i - 2].position;
            EXPECT_GT(glm::dot(before, b.position - a.position), 0.0f);
        }
    }
    EXPECT_FLOAT_EQ(strip.back().color.a, 0.8f);
}

TEST_F(TrailRendererTest, ARibbonNeedsTwoPlacesAndStaysWholeSeenEndOn) {
    std::vector<TrailRenderer::StripVertex> strip;
    Move(1.0f);
    trail->AppendStrip({0, 5, 0}, strip);
    EXPECT_TRUE(strip.empty()) << "one place is no ribbon";

    // Moving straight at the eye: no side to face, the ribbon keeps its width and no NaN.
    Move(1.0f);
    Move(1.0f);
    trail->AppendStrip({50, 0, 0}, strip);
    ASSERT_EQ(strip.size(), 6u);
    for (size_t i = 0; i < strip.size(); i += 2) {
        EXPECT_NEAR(glm::distance(strip[i].position, strip[i + 1].position), trail->width, 1e-5f);
        EXPECT_FALSE(std::isnan(strip[i].position.y));
    }
    // Appended after what the buffer already holds.
    trail->AppendStrip({50, 0, 0}, strip);
    EXPECT_EQ(strip.size(), 12u);
}

}  // namespace
}  // namespace engine
