#include "tests/host/ScenarioTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace host {
namespace {

// The traps ground played from its input script, on the seed whose draw puts the traps past
// the plain hammer to sleep.
class TrapsScenario : public test::ScenarioTest {
protected:
    void SetUp() override {
        Prepare("traps", "traps");
        options.seed = 7;
    }

    bool Dead() const { return Fields("Tirlo", "PlayerController")["dead"].get<bool>(); }
    float Z() const { return Object("Tirlo")["position"][2].get<float>(); }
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

TEST_F(TrapsScenario, PastTheSpikesKilledByTheHammerRevivedAndThroughTheSleepingTraps) {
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

    // Through the sleeping plate, hammer, cannon and totems to the far end, unharmed; the revive
    // woke nothing.
    const std::string summary = AfterFreshInstall(480);
    EXPECT_FALSE(Dead());
    EXPECT_EQ(Revives(), 1);
    EXPECT_GT(Z(), 58.0f);
    ExpectSleepGroundAsleep();
    EXPECT_EQ(AfterFreshInstall(480), summary);
}

}  // namespace
}  // namespace host
