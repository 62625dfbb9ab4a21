#include "tests/game/powerups/GliderNitroTestSupport.h"

#include "engine/view/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

// The character as the prefab ships it, in the sandbox: the glider's and the nitro's gauges,
// effects and sounds are wired to them.
class ShippedPowerups : public GliderNitroWorld {
protected:
    void SetUp() override {
        LoadShippedScene("sandbox");
        glider = player->GetComponent<GliderScript>();
        nitro = player->GetComponent<NitroScript>();
        levelData = engine::GameObject::Find("LevelData")->GetComponent<LevelDataScript>();
    }
};

TEST_F(ShippedPowerups, TheGliderGaugeShrinksAsTheCharacterGlidesAndFacesTheCamera) {
    ASSERT_TRUE(glider->sliderGlider);
    ASSERT_TRUE(glider->canvasSlider);
    ASSERT_TRUE(glider->soundLoop);
    ASSERT_TRUE(glider->seagullSound);
    ASSERT_TRUE(glider->removeGlider);
    EXPECT_FALSE(glider->canvasSlider->activeSelf());
    levelData->GetBonus(0);
    EXPECT_TRUE(glider->canvasSlider->activeSelf());
    EXPECT_EQ(glider->seagullSound->playCount(), 1);
    engine::Transform* fill = glider->canvasSlider->transform().Find("fill");
    ASSERT_NE(fill, nullptr);
    Frames(1);
    const float full = fill->localScale().x;

    Tap();
    Frames(8);
    Press();
    Frames(20);
    ASSERT_TRUE(player->isFlying);
    EXPECT_TRUE(glider->soundLoop->isPlaying());
    const float value = glider->sliderGlider->normalizedValue();
    EXPECT_LT(value, 1.0f);
    EXPECT_NEAR(fill->localScale().x, full * value, 1e-3f);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::quat facing = glider->canvasSlider->transform().rotation();
    EXPECT_GT(std::abs(glm::dot(facing, camera->transform().rotation())), 0.9999f);
}

TEST_F(ShippedPowerups, TheNitroLightsBothPepperFlamesAndShowsItsGaugeAtTheFeet) {
    ASSERT_TRUE(nitro->redPiment);
    ASSERT_TRUE(nitro->redPimentsmall);
    ASSERT_TRUE(nitro->nitroSlider);
    levelData->GetBonus(2);
    Frames(2);
    EXPECT_TRUE(nitro->redPiment->isEmitting());
    EXPECT_TRUE(nitro->redPimentsmall->isEmitting());
    EXPECT_GT(nitro->redPiment->particleCount(), 0);
    EXPECT_TRUE(nitro->canvasSlider->activeSelf());
    EXPECT_LT(nitro->canvasSlider->transform().position().y, player->transform().position().y);
}

}  // namespace
}  // namespace game::test
