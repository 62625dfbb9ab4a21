/*
 * Runs the camera shake and the grey-screen effect as components on live objects, stepping a
 * Runtime by hand so that each frame can be observed. The shake fixture seeds Random, places an
 * object at a known rest position and records its offset from there after each step until the
 * shake reports its end. The tests hold these offsets against a decay curve, against a second run
 * from the same seed, and against an object that another component moves in the same frames. The
 * grey-screen test steps no frames: it flips switches and reads the resulting intensity.
 */
#include "AnimTestSupport.h"

#include "engine/anim/CameraShake.h"
#include "engine/anim/GreyScreenEffect.h"
#include "engine/anim/Register.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using test::Advance;

// Moves its object every Update, by setting its position or by adding to it.
class Follower : public Component {
public:
    void Update() override {
        ++frames;
        // The relative branch builds on the position it finds, so a shake offset not taken back
        // before this Update would add up from frame to frame. The absolute branch overwrites the
        // position.
        glm::vec3 p = absolute ? glm::vec3(0.1f * frames, 0, 0)
                               : transform().localPosition() + glm::vec3(0.1f, 0, 0);
        transform().SetLocalPosition(p);
    }
    bool absolute = true;
    int frames = 0;
};

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterOnce(RegisterAnimTypes);
        Random::InitState(3);
        object = GameObject::Create("Camera 3D");
        object->transform().SetLocalPosition(rest);
        shake = object->AddComponent<CameraShake>();
    }

    // The offsets of one shake, frame by frame.
    std::vector<glm::vec3> Record(float strength, float duration) {
        shake->Shake(strength, duration);
        std::vector<glm::vec3> offsets;
        // The step that ends the shake is recorded too, so the last entry is the offset after the
        // end.
        while (shake->isShaking()) {
            runtime.Step(0.02);
            offsets.push_back(object->transform().localPosition() - rest);
        }
        return offsets;
    }

    Runtime runtime;
    glm::vec3 rest{1, 2, 3};
    GameObject* object = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakeDecaysWithinItsStrengthAndReturnsToRest) {
    const float strength = 0.5f;
    std::vector<glm::vec3> offsets = Record(strength, 0.4f);
    ASSERT_NEAR(static_cast<double>(offsets.size()), 20.0, 1.0);
    float largest = 0.0f;
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        float elapsed = 0.02f * static_cast<float>(i + 1);
        // The bound falls with the square of the time left; sqrt(3) is for all three axes at their
        // limit at once. At 0.2 s it is 0.5 * 0.25 * 1.732, about 0.217.
        float envelope = strength * std::pow(1.0f - elapsed / 0.4f, 2.0f) * std::sqrt(3.0f);
        EXPECT_LE(glm::length(offsets[i]), envelope + 1e-4f) << "frame " << i;
        largest = std::max(largest, glm::length(offsets[i]));
    }
    EXPECT_GT(largest, 0.05f) << "it does shake";
    EXPECT_EQ(object->transform().localPosition(), rest) << "exactly back at rest";
}

TEST_F(CameraShakeTest, TheSameSeedShakesTheSameWay) {
    Random::InitState(99);
    std::vector<glm::vec3> first = Record(0.3f, 0.2f);
    Random::InitState(99);
    EXPECT_EQ(first, Record(0.3f, 0.2f));
    // Not reseeded, so this run draws on from where the second one left the sequence.
    EXPECT_NE(first, Record(0.3f, 0.2f));
}

TEST_F(CameraShakeTest, ObjectsMovedByOthersEndWhereTheirMoverPutThem) {
    for (bool absolute : {true, false}) {
        object->transform().SetLocalPosition({0, 0, 0});
        Follower* follower = object->AddComponent<Follower>();
        follower->absolute = absolute;
        runtime.Step(0.02);
        shake->Shake(1.0f, 0.2f);
        Advance(runtime, 0.3);
        glm::vec3 p = object->transform().localPosition();
        // Starting from 0, both kinds of movement come to 0.1 per Update, so the frame count gives
        // the expected place.
        EXPECT_NEAR(p.x, 0.1f * follower->frames, 1e-4f) << (absolute ? "absolute" : "relative");
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        EXPECT_NEAR(p.z, 0.0f, 1e-6f);
        Destroy(follower);
        runtime.Step(0.02);
    }
}

TEST_F(CameraShakeTest, DisablingMidShakeTakesTheOffsetBack) {
    shake->Shake();  // the scene's strength and duration
    Advance(runtime, 0.1);
    // Without a shake under way and a visible offset, the checks after disabling would prove
    // nothing.
    ASSERT_TRUE(shake->isShaking());
    ASSERT_NE(object->transform().localPosition(), rest);
    shake->SetEnabled(false);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(object->transform().localPosition(), rest);
}

TEST(GreyScreenEffectTest, IntensityShowsOnlyWhileEnabledAndActive) {
    Runtime runtime;
    GameObject* camera = GameObject::Create("Main Camera");
    GreyScreenEffect* grey = camera->AddComponent<GreyScreenEffect>();
    grey->intensity = 0.8f;
    EXPECT_FLOAT_EQ(grey->effectiveIntensity(), 0.8f);
    grey->SetEnabled(false);
    EXPECT_FLOAT_EQ(grey->effectiveIntensity(), 0.0f);
    grey->SetEnabled(true);
    camera->SetActive(false);
    EXPECT_FLOAT_EQ(grey->effectiveIntensity(), 0.0f);
    camera->SetActive(true);
    grey->intensity = 3.0f;
    // The field takes 3.0 as given; the limit of 1 applies when it is read.
    EXPECT_FLOAT_EQ(grey->effectiveIntensity(), 1.0f);
}

}  // namespace
}  // namespace engine
