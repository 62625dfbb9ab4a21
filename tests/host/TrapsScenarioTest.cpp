#include "tests/host/ScenarioTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace host {
namespace {

// The traps ground played from its input script, on the seed whose draw puts the traps past
// the plain hammer to sleep; past the traps, the devices.
class TrapsScenario : public test::ScenarioTest {
protected:
    void SetUp() override {
        Prepare("traps", "traps");
        options.seed = 7;
    }

    bool Dead() const { return Fields("Tirlo", "PlayerController")["dead"].get<bool>(); }
    float X() const { return Object("Tirlo")["position"][0].get<float>(); }
    float Z() const { return Object("Tirlo")["position"][2].get<float>(); }
    float CameraX() const { return Object("Main Camera")["position"][0].get<float>(); }
    bool Active(const std::string& key) const { return Object(key)["active"].get<bool>(); }
    bool Playing(const std::string& key) const {
        return Component(key, "ParticleSystem")["state"]["playing"].get<bool>();
    }
    // The level's own light and sky-coloured haze, or the dark rig with its sky and motes.
    void ExpectNormalLight() const {
        EXPECT_TRUE(Active("Lighting"));
        EXPECT_FALSE(Active("Devices/PortalPair/DarkLights"));
        EXPECT_FALSE(Active("Devices/PortalPair/DarkParticles"));
    }
    void ExpectDark() const {
        EXPECT_FALSE(Active("Lighting"));
        EXPECT_TRUE(Active("Devices/PortalPair/DarkLights"));
        EXPECT_TRUE(Enabled("Devices/PortalPair/DarkLights", "Sky"));
        EXPECT_TRUE(Active("Devices/PortalPair/DarkParticles"));
    }
    bool Enabled(const std::string& key, const std::string& type) const {
        return Component(key, type)["enabled"].get<bool>();
    }
    int Revives() const {
        int count = 0;
        for (const auto& e : state["analytics"]) {
            count += e["name"] == "Rez" ? 1 : 0;
        }
        return count;
    }
    // Every trap the sleep may reach is asleep.
    void ExpectSleepGroundAsleep() const {
        EXPECT_FALSE(Enabled("Spikes_second", "TrapSpikeScript"));
        EXPECT_FALSE(Enabled("SleepGround/Spikes_second/spikes", "BoxCollider"));
        EXPECT_TRUE(Fields("HammerTwo", "SleepScript")["sleep"].get<bool>());
        EXPECT_FALSE(Enabled("SleepGround/HammerTwo/arm/head", "TriggerKillScript"));
        EXPECT_FALSE(Enabled("Canon", "CanonScript"));
        EXPECT_EQ(Fields("Canon", "CanonScript")["shots"], 0);
        EXPECT_TRUE(Fields("TotemFall", "TotemFallScript")["sleeping"].get<bool>());
        EXPECT_FALSE(Enabled("TotemFall", "SphereCollider"));
        EXPECT_TRUE(Fields("TotemBoomerang", "TotemBoomerangScript")["sleeping"].get<bool>());
    }
};

TEST_F(TrapsScenario, PastTheTrapsOverTheStripThroughTheFireIntoTheDarkAndBack) {
    // Over the first plate while its spikes are in; the sleep has reached the traps beyond.
    AfterFreshInstall(55);
    EXPECT_GT(Z(), 10.0f);
    EXPECT_FALSE(Dead());
    EXPECT_FALSE(Enabled("Spikes_first/spikes", "BoxCollider"));
    EXPECT_TRUE(Enabled("Spikes_first", "TrapSpikeScript"));
    ExpectSleepGroundAsleep();
    // The plain hammer is not reached by the sleep, and swings on.
    EXPECT_FALSE(Fields("Hammer", "HammerScript")["canHit"].get<bool>());

    // Walked into the hammer's swing.
    AfterFreshInstall(90);
    EXPECT_TRUE(Dead());
    EXPECT_GT(Z(), 12.0f);
    EXPECT_LT(Z(), 14.0f);
    EXPECT_EQ(Revives(), 0);

    // Revived at the point past it, walking on.
    AfterFreshInstall(200);
    EXPECT_FALSE(Dead());
    EXPECT_EQ(Revives(), 1);
    EXPECT_GT(Z(), 19.0f);

    // Through the sleeping plate, hammer, cannon and totems, unharmed; the revive woke nothing.
    AfterFreshInstall(480);
    EXPECT_FALSE(Dead());
    EXPECT_EQ(Revives(), 1);
    EXPECT_GT(Z(), 58.0f);
    ExpectSleepGroundAsleep();
    ExpectNormalLight();

    // Over the speed strip: its burst of double speed, its sound and its arrows, once.
    AfterFreshInstall(520);
    EXPECT_TRUE(Fields("Devices/SpeedStrip", "SpeedGroundScript")["onlyOnce"].get<bool>());
    EXPECT_EQ(Component("Devices/SpeedStrip", "AudioSource")["state"]["plays"], 1);
    EXPECT_EQ(Component("Devices/SpeedStrip", "Animator")["state"]["current"], "activateBoost");
    const auto& controller = Fields("Tirlo", "PlayerController");
    EXPECT_FLOAT_EQ(controller["speed"].get<float>(),
                    2.0f * controller["speedReference"].get<float>());

    // Through the fire: burning, unharmed.
    AfterFreshInstall(560);
    EXPECT_GT(Z(), 75.0f);
    EXPECT_FALSE(Dead());
    EXPECT_TRUE(Playing("Tirlo/particlesFire"));
    EXPECT_FALSE(Playing("Tirlo/particlesSmoke"));

    // Into the portal: on the dark island with the camera, in the dark rig; the strip gave
    // nothing more on the way.
    AfterFreshInstall(620);
    EXPECT_NEAR(X(), 30.0f, 0.5f);
    EXPECT_GT(CameraX(), 25.0f);
    ExpectDark();
    EXPECT_TRUE(Playing("Devices/PortalPair/arrival_dark/teleport_fx"));
    EXPECT_EQ(Component("Devices/SpeedStrip", "AudioSource")["state"]["plays"], 1);

    // Straight on through the way back: beside the first portal, in the normal light.
    AfterFreshInstall(645);
    EXPECT_NEAR(X(), -3.5f, 0.5f);
    EXPECT_LT(CameraX(), 5.0f);
    ExpectNormalLight();
    EXPECT_TRUE(Playing("Devices/PortalPair/arrival_normal/teleport_fx"));

    // Walked on past the first portal without going through it again, and stopped, unharmed;
    // the sleepers sleep on.
    const std::string summary = AfterFreshInstall(700);
    EXPECT_FALSE(Dead());
    EXPECT_EQ(Revives(), 1);
    EXPECT_NEAR(X(), -3.5f, 0.5f);
    EXPECT_GT(Z(), 89.0f);
    EXPECT_LT(Z(), 95.0f);
    ExpectNormalLight();
    ExpectSleepGroundAsleep();
    EXPECT_EQ(AfterFreshInstall(700), summary);
}

}  // namespace
}  // namespace host
