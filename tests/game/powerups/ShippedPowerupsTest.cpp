/*
 * Checks the glider, the nitro, the boost bar and the TNT throw as the shipped scenes wire them,
 * rather than on a character dressed by the test. Each fixture loads a scene and looks its objects
 * up by name or component, so a renamed object or a lost reference fails here. The first fixture
 * uses the sandbox alone and hands out power-ups through the level data, while the second repeats
 * its test in every listed ground. Wiring is asserted before use, since the steps after it
 * dereference what was found.
 */
#include "tests/game/powerups/GliderNitroTestSupport.h"

#include "engine/data/SceneLoader.h"
#include "engine/input/TouchButton.h"
#include "engine/ui/Button.h"
#include "engine/view/Camera.h"
#include "game/level/CrabeScript.h"
#include "game/level/TriggerKillScript.h"
#include "game/powerups/PlayerProjectileScript.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test {
namespace {

// The character as the prefab ships it, in the sandbox: the glider's and the nitro's gauges,
// effects and sounds are wired to them.
class ShippedPowerups : public GliderNitroWorld {
protected:
    // Stands in for the base fixture's own set-up: the scene already holds the character, so the
    // inherited pointers are filled from it instead of being built.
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
    // Lets the gauge draw itself once while still full, so the width read next is the reference
    // for the shrinking.
    Frames(1);
    const float full = fill->localScale().x;

    // The tap makes the jump and the press eight frames later, held in the air, opens the glider.
    Tap();
    Frames(8);
    Press();
    Frames(20);
    ASSERT_TRUE(player->isFlying);
    EXPECT_TRUE(glider->soundLoop->isPlaying());
    const float value = glider->sliderGlider->normalizedValue();
    EXPECT_LT(value, 1.0f);
    // The fill's width follows the slider in proportion: with three quarters of the glide left it
    // is three quarters of the full width.
    EXPECT_NEAR(fill->localScale().x, full * value, 1e-3f);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::quat facing = glider->canvasSlider->transform().rotation();
    // The sign is dropped because a quaternion and its negative are the same rotation. The dot
    // product is the cosine of half the angle between the two, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(facing, camera->transform().rotation())), 0.9999f);
}

TEST_F(ShippedPowerups, TheNitroLightsBothPepperFlamesAndShowsItsGaugeAtTheFeet) {
    ASSERT_TRUE(nitro->redPiment);
    ASSERT_TRUE(nitro->redPimentsmall);
    ASSERT_TRUE(nitro->nitroSlider);
    levelData->GetBonus(2);
    // Emission alone is not enough for the particle count below; the systems need time to run
    // before a particle exists.
    Frames(2);
    EXPECT_TRUE(nitro->redPiment->isEmitting());
    EXPECT_TRUE(nitro->redPimentsmall->isEmitting());
    EXPECT_GT(nitro->redPiment->particleCount(), 0);
    EXPECT_TRUE(nitro->canvasSlider->activeSelf());
    EXPECT_LT(nitro->canvasSlider->transform().position().y, player->transform().position().y);
}

// Every test ground holds the boost bar and binds the throw button as the others do.
class ShippedGrounds : public PlayerWorld, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { LoadShippedScene(GetParam()); }
};

TEST_P(ShippedGrounds, TheBoostBarSpendsAShieldAndTheThrowButtonThrowsTheTntCarried) {
    engine::GameObject* barObject = engine::GameObject::Find("Boost");
    ASSERT_NE(barObject, nullptr);
    auto* bar = barObject->GetComponent<BoostScript>();
    ASSERT_NE(bar, nullptr);
    // Whatever the sleep may reach can sleep: a crab or an armed trap.
    for (const engine::Ref<engine::GameObject>& entry : bar->Enemy) {
        // Checked first because the next line reaches through the entry, and an empty slot must
        // fail the test there.
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->GetComponent<CrabeScript>() || entry->GetComponent<TriggerKillScript>())
            << entry->path();
    }
    engine::GameObject* shield = engine::GameObject::Find("Boost/Button_shield");
    ASSERT_NE(shield, nullptr);
    ASSERT_TRUE(shield->GetComponent<engine::Button>()->Click());
    EXPECT_TRUE(ShieldPlayerScript::active);
    EXPECT_TRUE(bar->shieldActivated);
    // The click is handled at once: the shield is up and two are left without a frame being
    // stepped.
    EXPECT_EQ(bar->nbrShield, 2);

    // A TNT dropped at the character's feet is carried...
    auto* holder = player->GetComponent<PlayerProjectileScript>();
    ASSERT_NE(holder, nullptr);
    const glm::vec3 at = player->transform().position();
    engine::GameObject* tnt =
        engine::Instantiate("Tnt", at + glm::vec3(0.0f, -0.7f, 0.5f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(tnt, nullptr);
    // The TNT is picked up by real contact here, so physics needs a few steps to report it.
    Frames(3);
    ASSERT_TRUE(holder->projectileOn);
    EXPECT_EQ(tnt->parent(), holder->posProjectile.get());

    // ...until the controls' throw button sends it off ahead.
    engine::GameObject* button = engine::GameObject::Find("Canvas_controller/Throw");
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::TouchButton>()->SetScriptHeld(true);
    // Holding the button throws within the call itself, so the hand is empty before the next
    // frame.
    EXPECT_FALSE(holder->projectileOn);
    EXPECT_EQ(tnt->parent(), nullptr);
    Frames(20);
    // Measured from where the character stood at the pick-up, after 20 frames or 0.4 s of flight.
    EXPECT_GT(tnt->transform().position().z, at.z + 3.0f);
}

// Runs the test once per scene, so a new ground is covered by adding its name.
INSTANTIATE_TEST_SUITE_P(Grounds, ShippedGrounds,
                         ::testing::Values("sandbox", "hazards", "powerups"));

}  // namespace
}  // namespace game::test
