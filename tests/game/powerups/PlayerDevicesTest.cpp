/*
 * Exercises the magnet, the portal pair, the speed strip and the burn one at a time, on small
 * scenes put together in code. Most tests do not walk the character into a device: Touch hands the
 * character's collider to the script's trigger entry, TouchByOther hands it a foreign one, and
 * frames are then stepped to let the effect show. What a script does inside the trigger call is
 * therefore checked before any frame, and what it does later is checked after Frames or Seconds.
 * The Burn fixture needs no level, since its script runs on a body of its own.
 */
#include "tests/game/level/DevicesTestSupport.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "game/powerups/MagnetScript.h"
#include "game/powerups/PlayerParticlesScript.h"
#include "game/powerups/SpeedGroundScript.h"

namespace game::test {
namespace {

using PlayerDevices = DevicesWorld;

// Covers both halves of a jump with the same magnet. A touch while rising is dropped for good, so
// the fall alone does not start a pull and a second touch is needed.
TEST_F(PlayerDevices, TheMagnetNeverPullsARisingCharacterAndPullsAFallingOne) {
    BuildLevel();
    engine::GameObject* volume = TriggerBox("Magnet", {4, 3, 0}, {1, 1, 1});
    auto* magnet = volume->AddComponent<MagnetScript>();
    magnet->speed = 10.0f;  // a fifth of the way per step
    // The test sets only the speed, so the script has to have found the player by itself.
    ASSERT_EQ(magnet->player.get(), mover);

    Press();
    Frames(1);
    ASSERT_GT(mover->velocity().y, 0.0f);
    Touch(*magnet);
    Frames(1);
    EXPECT_FALSE(magnet->inside) << "rising ends the pull";
    EXPECT_NEAR(position().x, 0.0f, 1e-4f);

    // The guard caps the wait at 100 frames, so a jump that never turns downwards cannot hang the
    // test.
    int guard = 0;
    while (mover->velocity().y >= 0.0f && guard++ < 100) {
        Frames(1);
    }
    // The second touch must come in the air, because landing ends the pull as well.
    ASSERT_FALSE(mover->isGrounded());
    EXPECT_NEAR(position().x, 0.0f, 1e-4f) << "no pull without a new entry";
    Touch(*magnet);
    Frames(1);
    EXPECT_TRUE(magnet->inside);
    // One step covers speed times frame time of the remaining distance: 10 * 0.02 = 0.2 of the 4
    // units to the magnet, which is 0.8.
    EXPECT_NEAR(position().x, 0.8f, 0.05f);

    // Whatever leaves the volume, the player or not, ends the pull.
    magnet->OnTriggerExit(*FarBox("Crate", 0)->GetComponent<engine::Collider>());
    EXPECT_FALSE(magnet->inside);
    // The pull moves the character without leaving it any sideways speed, so x must stay exactly
    // where the exit found it.
    const float x = position().x;
    Frames(3);
    EXPECT_FLOAT_EQ(position().x, x);
}

// The low speed matters here: at 1 * 0.02 a step covers a fiftieth of the distance, so the
// character lands well short of x = 4. Had it already arrived, standing still afterwards would not
// show that the magnet let go.
TEST_F(PlayerDevices, TheMagnetLetsGoOnLanding) {
    BuildLevel();
    engine::GameObject* volume = TriggerBox("Magnet", {4, 0.5f, 0}, {1, 1, 1});
    auto* magnet = volume->AddComponent<MagnetScript>();
    magnet->speed = 1.0f;
    Press();
    while (mover->velocity().y >= 0.0f) {
        Frames(1);
    }
    Touch(*magnet);
    ASSERT_LT(UntilGrounded(), 200);
    Frames(1);
    EXPECT_FALSE(magnet->inside);
    const float x = position().x;
    // Shows that the pull did act during the fall, so the unchanged x below is a release and not a
    // magnet that never worked.
    EXPECT_GT(x, 0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(position().x, x);
}

// A pair of portals: one into the dark area, one back, sharing the level's two lighting rigs.
class Teleporters : public DevicesWorld {
protected:
    // The dark rig and its particles start switched off, so Normal() holds before the first
    // teleport. Both portals send the character to places far from their own boxes at x = 10, z =
    // 10, which leaves Touch as the one way in.
    void SetUp() override {
        DevicesWorld::SetUp();
        BuildLevel();
        lights = engine::GameObject::Create("Lights");
        darkLights = engine::GameObject::Create("DarkLights");
        darkLights->SetActive(false);
        darkParticles = engine::GameObject::Create("DarkParticles");
        darkParticles->SetActive(false);
        into = Portal("PortalIn", true, {30, 1.2f, 0}, {30, 6, -8});
        back = Portal("PortalOut", false, {0, 1.2f, 0}, {0, 6, -8});
    }

    // Both portals get the same rigs in the same roles, so the active flag alone decides the
    // direction of the swap: true turns the dark rig on, false brings the normal one back.
    TeleportDarknessScript* Portal(const char* name, bool active, const glm::vec3& to,
                                   const glm::vec3& cam) {
        engine::GameObject* box = TriggerBox(name, {10, 1, 10}, {1, 2, 1});
        auto* portal = box->AddComponent<TeleportDarknessScript>();
        portal->active = active;
        portal->destination = engine::GameObject::Create(std::string(name) + "_to");
        portal->destination->transform().SetPosition(to);
        portal->destination_camera = engine::GameObject::Create(std::string(name) + "_cam");
        portal->destination_camera->transform().SetPosition(cam);
        portal->currLight = lights;
        portal->newLight = darkLights;
        portal->particles = darkParticles;
        portal->particlesTeleport = engine::GameObject::Create(std::string(name) + "_fx")
                                        ->AddComponent<engine::ParticleSystem>();
        // The effect is kept from starting by itself, so that isPlaying() turning true can only
        // come from a teleport.
        portal->particlesTeleport->playOnAwake = false;
        portal->particlesTeleport->Stop(true);
        return portal;
    }

    // Dark and Normal each require all three objects to agree. A half-finished swap, say the dark
    // lights on but their particles off, satisfies neither, so it fails whichever one a test
    // expects.
    bool Dark() const {
        return !lights->activeSelf() && darkLights->activeSelf() && darkParticles->activeSelf();
    }
    bool Normal() const {
        return lights->activeSelf() && !darkLights->activeSelf() && !darkParticles->activeSelf();
    }

    engine::GameObject* lights = nullptr;
    engine::GameObject* darkLights = nullptr;
    engine::GameObject* darkParticles = nullptr;
    TeleportDarknessScript* into = nullptr;
    TeleportDarknessScript* back = nullptr;
};

// The lights, the character and the camera are checked straight after the touch, with no frame
// between, so the whole move has to happen inside the trigger call. Only the particle effect is
// allowed to come a frame later.
TEST_F(Teleporters, ThePairTakesThePlayerIntoTheDarkAndBack) {
    Hold({1, 0}, 10);  // moving: the teleport stops the character
    Touch(*into);
    EXPECT_TRUE(Dark());
    EXPECT_NEAR(glm::distance(position(), glm::vec3(30, 1.2f, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(cameraFollow->transform().position(), glm::vec3(30, 6, -8)), 0.0f,
                1e-4f);
    EXPECT_TRUE(cameraFollow->tempStatic) << "the camera is held still after placing";
    EXPECT_FLOAT_EQ(player->save_magnitude, 0.0f);
    EXPECT_FALSE(into->particlesTeleport->isPlaying()) << "the effect waits a frame";
    Frames(1);
    EXPECT_TRUE(into->particlesTeleport->isPlaying());

    Frames(10);
    Touch(*back);
    EXPECT_TRUE(Normal());
    EXPECT_NEAR(position().x, 0.0f, 1e-3f);
}

// Two frames are stepped before checking because the effect starts a frame late; looking at once
// would miss a wrongly started one.
TEST_F(Teleporters, OnlyThePlayerIsTeleported) {
    const glm::vec3 before = position();
    TouchByOther(*into);
    Frames(2);
    EXPECT_TRUE(Normal());
    EXPECT_FALSE(into->particlesTeleport->isPlaying());
    EXPECT_NEAR(glm::distance(position(), before), 0.0f, 0.01f);
}

TEST_F(Teleporters, ADeathInTheDarkBringsTheNormalLightBack) {
    // The player's own teleporter is the one named "portal": give it the level's rigs.
    teleporter->currLight = lights;
    teleporter->newLight = darkLights;
    teleporter->particles = darkParticles;
    Touch(*into);
    ASSERT_TRUE(Dark());
    // No frame follows the hit, so the light has to be back by the time the call returns.
    player->hit(false, "Crab");
    EXPECT_TRUE(player->dead);
    EXPECT_TRUE(Normal());
}

TEST_F(PlayerDevices, ASpeedStripFiresOnceForThePlayerOnly) {
    BuildLevel();
    engine::GameObject* strip = TriggerBox("SpeedStrip", {3, 0.1f, 0}, {2, 0.2f, 2});
    auto* script = strip->AddComponent<SpeedGroundScript>();
    script->clipSpeed = strip->AddComponent<engine::AudioSource>();
    engine::Animator* arrows =
        AnimatorWith(engine::GameObject::Create("Arrows"), {"idle", "activateBoost"});
    script->animGround.push_back(arrows);
    script->clipSpeed->Stop();
    const int plays = script->clipSpeed->playCount();  // the source's own play on waking

    TouchByOther(*script);
    EXPECT_FALSE(script->onlyOnce) << "another object does not use the strip up";
    EXPECT_EQ(script->clipSpeed->playCount(), plays);

    Touch(*script);
    EXPECT_TRUE(script->onlyOnce);
    EXPECT_EQ(script->clipSpeed->playCount(), plays + 1);
    EXPECT_FLOAT_EQ(player->speed, player->speedReference * 2.0f);
    EXPECT_TRUE(arrows->IsInState("activateBoost"));

    Seconds(1.0);  // the burst is over
    // The speed must have dropped first, or the last speed check could not tell a refused second
    // burst from the first one still running.
    ASSERT_LT(player->speed, player->speedReference * 2.0f);
    // Set back to idle by hand, so that a second activation would show as a change of state.
    arrows->Play("idle");
    Touch(*script);
    EXPECT_EQ(script->clipSpeed->playCount(), plays + 1);
    EXPECT_LT(player->speed, player->speedReference * 2.0f);
    EXPECT_TRUE(arrows->IsInState("idle"));
}

// The burn on the character: flames for 3 s, then smoke for 4 s.
class Burn : public DevicesWorld {
protected:
    void SetUp() override {
        DevicesWorld::SetUp();
        engine::GameObject* body = engine::GameObject::Create("Tirlo");
        burn = body->AddComponent<PlayerParticlesScript>();
        burn->particlesFire = Flame("fire", body);
        burn->particlesSmoke = Flame("smoke", body);
    }
    // Stopped as soon as it is made, so a playing system later on is the burn script's doing.
    engine::ParticleSystem* Flame(const char* name, engine::GameObject* body) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().SetParent(&body->transform(), false);
        auto* fx = o->AddComponent<engine::ParticleSystem>();
        fx->Stop(true);
        return fx;
    }
    bool Fire() const { return burn->particlesFire->isPlaying(); }
    bool Smoke() const { return burn->particlesSmoke->isPlaying(); }

    PlayerParticlesScript* burn = nullptr;
};

// Samples 0.1 s either side of each change: 2.9 and 3.1 s around the end of the flames at 3 s,
// then 6.9 and 7.1 s around the end of the smoke at 7 s.
TEST_F(Burn, FlamesThenSmokeThenNothing) {
    burn->Fire();
    EXPECT_TRUE(Fire());
    EXPECT_FALSE(Smoke());
    Seconds(2.9);
    EXPECT_TRUE(Fire());
    Seconds(0.2);
    EXPECT_FALSE(Fire());
    EXPECT_TRUE(Smoke());
    Seconds(3.8);
    EXPECT_TRUE(Smoke());
    Seconds(0.2);
    EXPECT_FALSE(Fire());
    EXPECT_FALSE(Smoke());
}

// The second touch comes at 2.0 s and moves the end of the flames from 3.0 to 5.0 s. Without the
// cancelling, the first burn's smoke would already be playing at the 4.9 s check.
TEST_F(Burn, FireAgainRestartsTheFlamesAndCancelsThePendingSmoke) {
    burn->Fire();
    Seconds(2.0);
    burn->Fire();
    Seconds(2.9);  // 4.9 s from the first touch
    EXPECT_TRUE(Fire());
    EXPECT_FALSE(Smoke());
    Seconds(0.2);
    EXPECT_FALSE(Fire());
    EXPECT_TRUE(Smoke());

    // Touched again while smoking: the smoke's end from the first burn no longer comes.
    Seconds(2.0);
    burn->Fire();
    // This is 9.6 s into the test. The smoke that began at 5.0 s was due to stop at 9.0 s, but the
    // touch at 7.1 s dropped that stop and left the smoke playing beside the new flames.
    Seconds(2.5);  // past when the first smoke would have stopped
    EXPECT_TRUE(Fire());
    EXPECT_TRUE(Smoke());
    Seconds(0.6);  // the new flames end and their smoke starts over
    EXPECT_FALSE(Fire());
    // The flames of 7.1 s end at 10.1 s, so their smoke lasts until 14.1 s; the two checks fall at
    // 14.0 and 14.2 s.
    Seconds(3.8);
    EXPECT_TRUE(Smoke());
    Seconds(0.2);
    EXPECT_FALSE(Smoke());
}

}  // namespace
}  // namespace game::test
