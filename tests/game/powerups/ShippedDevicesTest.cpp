/*
 * Loads the device prefabs into a built level, or opens a shipped scene, and checks that the
 * wiring stored in them works. The character mostly walks or falls into the trigger volumes, so
 * colliders, layers and references are tested along with the scripts. Such tests step one frame at
 * a time until the device reacts, with a cap on the frames and an assertion after the loop that
 * turns a device that never reacted into a failure. Only what belongs to the level, such as its
 * own light, is filled in by the test.
 */
#include "tests/game/level/DevicesTestSupport.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/SceneLoader.h"
#include "engine/view/Camera.h"
#include "engine/view/Sky.h"
#include "game/powerups/MagnetScript.h"
#include "game/powerups/PlayerParticlesScript.h"
#include "game/powerups/SpeedGroundScript.h"

namespace game::test {
namespace {

// The devices as their prefabs ship them, crossed by the character under real physics.
class ShippedDevices : public DevicesWorld {
protected:
    // The prefab must have at least one root, as front() is taken unchecked. The root is moved
    // into place before the runtime adopts it, so it never runs at the prefab's own position. The
    // raw pointer is taken first because roots is moved from; ownership passes to the runtime.
    engine::GameObject* Place(const char* prefab, const glm::vec3& at) {
        auto roots = engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadPrefab(prefab);
        engine::GameObject* root = roots.front().get();
        root->transform().SetPosition(at);
        runtime.Adopt(std::move(roots));
        return root;
    }
};

TEST_F(ShippedDevices, WalkingOverTheSpeedStripTakesItsBurstOnce) {
    BuildLevel();
    engine::GameObject* strip = Place("SpeedStrip", {4, 0, 0});
    auto* script = strip->GetComponent<SpeedGroundScript>();
    ASSERT_TRUE(script->clipSpeed);
    ASSERT_EQ(script->animGround.size(), 1u);
    int frames = 0;
    // Walks one frame at a time and stops on the frame the strip fires, so the doubled speed is
    // read before the burst can run out.
    while (!script->onlyOnce && frames++ < 100) {
        Hold({1, 0}, 1);
    }
    ASSERT_TRUE(script->onlyOnce) << "the strip never saw the character";
    // Exactly one play, with no baseline taken: the shipped source must not play by itself on
    // waking.
    EXPECT_EQ(script->clipSpeed->playCount(), 1);
    EXPECT_FLOAT_EQ(player->speed, player->speedReference * 2.0f);
    EXPECT_TRUE(script->animGround[0]->IsInState("activateBoost"));
}

TEST_F(ShippedDevices, ThePortalPairTakesTheCharacterIntoTheDarkAndBack) {
    BuildLevel();
    engine::GameObject* lights = engine::GameObject::Create("Light");
    engine::GameObject* pair = Place("PortalPair", {0, 0, 3});
    engine::GameObject* dark = &pair->transform().Find("DarkLights")->gameObject();
    auto* into =
        pair->transform().Find("portal")->gameObject().GetComponent<TeleportDarknessScript>();
    auto* back =
        pair->transform().Find("portal_back")->gameObject().GetComponent<TeleportDarknessScript>();
    // The level's light is no part of the prefab, so both portals are given it here. The dark rig
    // and the effects have to come from the prefab.
    into->currLight = lights;
    back->currLight = lights;
    ASSERT_FALSE(dark->activeSelf());

    int frames = 0;
    while (lights->activeSelf() && frames++ < 100) {
        Hold({0, 1}, 1);
    }
    ASSERT_FALSE(lights->activeSelf()) << "the character never reached the portal";
    EXPECT_TRUE(dark->activeSelf());
    EXPECT_NEAR(position().x, 30.0f, 0.01f);
    // The effect starts a frame after the teleport, hence the short wait.
    Frames(2);
    EXPECT_TRUE(into->particlesTeleport->isPlaying());

    // Straight on to the way back, which lands the character beside the first portal: walking
    // on does not lead into it again.
    frames = 0;
    while (!lights->activeSelf() && frames++ < 200) {
        Hold({0, 1}, 1);
    }
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_FALSE(dark->activeSelf());
    EXPECT_NEAR(position().x, -3.5f, 0.01f);
    // Sixty more frames straight ahead would cross the first portal if the way back set the
    // character down in line with it; at x = -3.5 it passes by.
    Hold({0, 1}, 60);
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_GT(position().z, 6.0f) << "walked on past the first portal";
}

// The dark rig carries its sky: the picture clears dark in there, and a death brings the
// level's own background back with its light.
TEST_F(ShippedDevices, ADeathInTheDarkBringsBackTheLightAndTheSky) {
    BuildLevel();
    auto* camera = cameraFollow->gameObject().AddComponent<engine::Camera>();
    // backgroundColor is the camera's own setting, while clearColor() is what the picture is
    // really cleared with. The two agree until the dark rig brings its sky into play.
    const glm::vec4 ownSky = camera->backgroundColor;
    engine::GameObject* lights = engine::GameObject::Create("Light");
    engine::GameObject* pair = Place("PortalPair", {0, 0, 3});
    auto* into =
        pair->transform().Find("portal")->gameObject().GetComponent<TeleportDarknessScript>();
    const auto* darkSky =
        pair->transform().Find("DarkLights")->gameObject().GetComponent<engine::Sky>();
    ASSERT_NE(darkSky, nullptr);
    into->currLight = lights;
    // The character's own teleporter is the level's "portal": this one.
    player->teleporter = into;
    EXPECT_EQ(camera->clearColor(), ownSky);

    Touch(*into);
    ASSERT_FALSE(lights->activeSelf());
    EXPECT_EQ(camera->clearColor(), darkSky->color);
    // The equality above would hold for any colour, so this line pins the shipped sky as a dark
    // one.
    EXPECT_LT(darkSky->color.r + darkSky->color.g + darkSky->color.b, 0.5f) << "a dark sky";

    player->hit(false, "Crab");
    ASSERT_TRUE(player->dead);
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_EQ(camera->clearColor(), ownSky);
}

// The character drops straight down into the field below. A plain fall gives no sideways motion,
// so gaining more than 0.1 in x over five frames has to come from the pull.
TEST_F(ShippedDevices, TheMagnetDrawsAFallingCharacterUpAndAcross) {
    BuildLevel({0, 0, 0}, false);  // no floor: the character falls from the start
    engine::GameObject* magnet = Place("Magnet", {2.5f, -4, 0});
    auto* script = magnet->transform().Find("field")->gameObject().GetComponent<MagnetScript>();
    ASSERT_EQ(script->player.get(), mover);
    ASSERT_GT(script->speed, 0.0f);
    int frames = 0;
    while (!script->inside && frames++ < 100) {
        Frames(1);
    }
    ASSERT_TRUE(script->inside) << "the character never fell into the field";
    const float x = position().x;
    Frames(5);
    EXPECT_GT(position().x, x + 0.1f);
}

TEST_F(ShippedDevices, TheCharacterPrefabCarriesItsBurn) {
    LoadShippedScene("sandbox");
    auto* burn = player->GetComponent<PlayerParticlesScript>();
    ASSERT_NE(burn, nullptr);
    ASSERT_TRUE(burn->particlesFire);
    ASSERT_TRUE(burn->particlesSmoke);
    EXPECT_FALSE(burn->particlesFire->isPlaying());
    burn->Fire();
    EXPECT_TRUE(burn->particlesFire->isPlaying());
    // Just past the 3 s of flames, when the smoke has taken over.
    Seconds(3.1);
    EXPECT_TRUE(burn->particlesSmoke->isPlaying());
}

}  // namespace
}  // namespace game::test
