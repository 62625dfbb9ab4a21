#include "tests/host/ScenarioTestSupport.h"

#include "engine/prefs/PrefsStore.h"
#include "host/GameHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace host {
namespace {

constexpr const char* kButtons[] = {"Boost/Button_shield", "Boost/Button_sleep",
                                    "Boost/Button_speed"};
constexpr const char* kPickUps[] = {"BonusGrounder", "BonusPlaneur", "BonusNitro"};

// The power-ups ground played from its input script on a fresh save.
class PowerupsScenario : public test::ScenarioTest {
protected:
    void SetUp() override {
        Prepare("powerups", "powerups");
        options.language = "English";
    }

    bool Flag(const std::string& name, const std::string& type, const char* field) const {
        return Fields(name, type)[field].get<bool>();
    }
    bool Active(const std::string& name) const { return Object(name)["active"].get<bool>(); }
    // A crate burst: broken, its boards gone (its root stays, a spent trigger).
    bool Burst(const std::string& name) const {
        if (!Flag(name, "BoxScript", "broken")) {
            return false;
        }
        return !Active(Object(name)["path"].get<std::string>() + "/model");
    }
    int Missions(const char* counter) const {
        return Fields("Missions", "MissionsLevelScript")[counter].get<int>();
    }
    bool Player(const char* field) const { return Flag("Tirlo", "PlayerController", field); }
    bool Level(const char* field) const { return Flag("LevelData", "LevelDataScript", field); }
    float Coord(const std::string& name, int axis) const {
        return Object(name)["position"][axis].get<float>();
    }
    float Z(const std::string& name) const { return Coord(name, 2); }
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> values;
        for (const auto& e : state["analytics"]) {
            if (e["name"] == name) {
                values.push_back(e["value"].get<std::string>());
            }
        }
        return values;
    }
    int NitroCoinsTaken() const {
        int taken = 0;
        for (int i = 0; i < 12; ++i) {
            taken += Flag("NitroReward/coin_" + std::to_string(i), "GoldScript", "taken") ? 1 : 0;
        }
        return taken;
    }
};

TEST_F(PowerupsScenario, EachBoostIsTakenAtTheStartAndTheBarIsPutAwayByTheStartLine) {
    AfterFreshInstall(5);
    for (const char* button : kButtons) {
        const std::string at = button;
        EXPECT_TRUE(Flag(at + "/icon", "Image", "grey")) << at;
        EXPECT_TRUE(Flag(at + "/background_gold", "Image", "grey")) << at;
        EXPECT_EQ(Fields(at + "/value", "Text")["text"], "2") << at;
        EXPECT_TRUE(Flag(at, "Button", "interactable")) << at;
    }
    const nlohmann::json& bar = Fields("Boost", "BoostScript");
    EXPECT_TRUE(bar["shieldActivated"].get<bool>());
    EXPECT_TRUE(bar["monsterActivated"].get<bool>());
    EXPECT_TRUE(bar["speeddActivated"].get<bool>());
    EXPECT_EQ(Events("UseBoost"), (std::vector<std::string>{"shield", "sleep", "speed"}));
    {
        GameHost host(options);
        for (const char* key : {"nbrShield", "nbrRemoveMonster", "nbrSpeed"}) {
            EXPECT_EQ(host.prefs().GetObscuredInt(key, -1), 2) << key;
        }
    }
    EXPECT_TRUE(state["globals"]["ShieldPlayerScript.active"].get<bool>());
    EXPECT_FLOAT_EQ(Fields("Tirlo", "PlayerController")["speedReference"].get<float>(), 1.2f);
    // The sleep's draws with seed 1: the idle crab sleeps, the chaser and the spikes do not.
    EXPECT_TRUE(Flag("Crab_idle", "CrabeScript", "disabled"));
    EXPECT_FALSE(Component("Crab_idle", "CrabeScript")["enabled"].get<bool>());
    EXPECT_FALSE(Flag("Crab_pound", "CrabeScript", "disabled"));
    EXPECT_TRUE(Component("Spikes", "TriggerKillScript")["enabled"].get<bool>());
    EXPECT_EQ(Fields("Boost/MonsterRemovedText/text", "Text")["text"],
              "1 MONSTERS HAVE BEEN DEACTIVATED");

    // Past the start line the clock runs and the bar is put away; the shield took the spikes.
    AfterFreshInstall(60);
    EXPECT_TRUE(Level("TimerStart"));
    for (const char* button : kButtons) {
        EXPECT_FALSE(Flag(button, "Button", "interactable")) << button;
    }
    EXPECT_GT(Z("Tirlo"), Z("Spikes"));
    EXPECT_FALSE(state["globals"]["ShieldPlayerScript.active"].get<bool>());
    EXPECT_FALSE(Player("dead"));
    EXPECT_TRUE(Component("Spikes", "TriggerKillScript")["enabled"].get<bool>());
    EXPECT_TRUE(Flag("Crab_idle", "CrabeScript", "disabled"));
}

TEST_F(PowerupsScenario, PoundThreeCratesAndACrabThenCarryAndThrowTheTnt) {
    // The first ground pound of a fresh save explains itself and takes the controls away.
    AfterFreshInstall(60);
    EXPECT_FALSE(Active("BonusGrounder"));
    EXPECT_TRUE(Flag("Tirlo", "GrounderScript", "canSmash"));
    EXPECT_TRUE(Active("Panel_tnt"));
    EXPECT_FALSE(Active("Canvas_controller"));

    // Its OK button brought them back; the first pound burst both crates beside the lane.
    AfterFreshInstall(170);
    EXPECT_TRUE(Active("Canvas_controller"));
    EXPECT_EQ(Fields("Tirlo", "GrounderScript")["currUse"], 1);
    for (const char* crate : {"Crate_1", "Crate_2"}) {
        EXPECT_TRUE(Burst(crate)) << crate;
    }

    // The second ended the crab that chased down the lane: a ground-pound kill.
    AfterFreshInstall(360);
    EXPECT_EQ(Fields("Crab_pound", "CrabeScript")["curr_state"], "die");
    EXPECT_FALSE(Active("Crab_pound"));
    EXPECT_EQ(Missions("tntMonsters"), 1);
    EXPECT_EQ(Missions("monsters"), 1);

    // The third emptied the gauge and still burst the last crate.
    AfterFreshInstall(415);
    EXPECT_TRUE(Burst("Crate_3"));
    EXPECT_EQ(Fields("Tirlo", "GrounderScript")["currUse"], 3);
    EXPECT_FALSE(Flag("Tirlo", "GrounderScript", "canSmash"));
    EXPECT_FALSE(Active("gauge"));
    EXPECT_EQ(Missions("boxes"), 3);

    // The TNT rides the hold point...
    AfterFreshInstall(510);
    EXPECT_EQ(Object("Tnt")["path"], "Tirlo/hold_point/Tnt");
    EXPECT_TRUE(Flag("Tirlo", "PlayerProjectileScript", "projectileOn"));

    // ...until the throw sends it down the lane into the far crate.
    AfterFreshInstall(600);
    EXPECT_EQ(Object("Tnt")["path"], "Tnt");
    EXPECT_FALSE(Flag("Tirlo", "PlayerProjectileScript", "projectileOn"));
    EXPECT_GT(Z("Tnt"), Z("Crate_target"));
    EXPECT_TRUE(Burst("Crate_target"));
    EXPECT_EQ(Missions("boxes"), 4);
    EXPECT_FALSE(Player("dead"));
    EXPECT_EQ(Fields("Crab_idle", "CrabeScript")["curr_state"], "idle");
}

TEST_F(PowerupsScenario, GlideThroughTheRingsBurnNitroAlongItsTrailAndFindThePickUpsBack) {
    // On the ledge the first glider of a fresh save explains itself.
    AfterFreshInstall(655);
    EXPECT_FALSE(Active("BonusPlaneur"));
    EXPECT_TRUE(Level("planeur"));
    EXPECT_TRUE(Active("Panel_planeur"));
    EXPECT_FALSE(Active("Canvas_controller"));
    // On top of the ledge, 5 high.
    EXPECT_GT(Coord("Tirlo", 1), 5.0f);

    // Off its edge, the wings open: two rings flown through, the third ahead.
    AfterFreshInstall(760);
    EXPECT_TRUE(Player("isFlying"));
    EXPECT_TRUE(Flag("Tirlo", "GliderScript", "useGlider"));
    EXPECT_EQ(Missions("circles"), 2);
    for (const char* ring : {"GliderRing_1", "GliderRing_2"}) {
        EXPECT_TRUE(Flag(ring, "CirclePlaneScript", "taken")) << ring;
        EXPECT_FALSE(Active(std::string("GliderRings/") + ring + "/ring")) << ring;
    }
    EXPECT_FALSE(Flag("GliderRing_3", "CirclePlaneScript", "taken"));
    EXPECT_LT(Z("Tirlo"), Z("GliderRing_3"));

    // Landed by the nitro after the third: the glide spent part of the bank, and the nitro
    // (its explanation closed) burns along its trail with the button held.
    AfterFreshInstall(850);
    EXPECT_EQ(Missions("circles"), 3);
    EXPECT_FALSE(Player("isFlying"));
    EXPECT_TRUE(Level("planeur"));
    const float bank = Fields("Tirlo", "GliderScript")["currTimeGlider"].get<float>();
    EXPECT_GT(bank, 0.0f);
    EXPECT_LT(bank, 2.0f);
    EXPECT_FALSE(Active("BonusNitro"));
    EXPECT_TRUE(Active("Canvas_controller"));
    EXPECT_TRUE(Level("nitro"));
    EXPECT_TRUE(Flag("Tirlo", "NitroScript", "useNitro"));
    EXPECT_TRUE(Active("NitroReward"));
    const int early = NitroCoinsTaken();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 12);
    EXPECT_EQ(Missions("nitroGold"), early);

    // The burn is spent on the ground, every coin of the trail taken on the way.
    AfterFreshInstall(960);
    EXPECT_FALSE(Level("nitro"));
    EXPECT_FALSE(Flag("Tirlo", "NitroScript", "useNitro"));
    EXPECT_EQ(NitroCoinsTaken(), 12);
    EXPECT_EQ(Missions("nitroGold"), 12);
    EXPECT_FALSE(Player("dead"));
    EXPECT_NEAR(Coord("Tirlo", 1), 1.08f, 0.05f);

    // Over the north edge into the kill volume: the power-ups are dropped, the pick-ups are back
    // and the speed boost is lost with the life.
    AfterFreshInstall(1100);
    EXPECT_TRUE(Player("dead"));
    for (const char* pickUp : kPickUps) {
        EXPECT_TRUE(Active(pickUp)) << pickUp;
    }
    for (const char* held : {"planeur", "grounder", "nitro"}) {
        EXPECT_FALSE(Level(held)) << held;
    }
    EXPECT_FLOAT_EQ(Fields("Tirlo", "PlayerController")["speedReference"].get<float>(), 0.9f);

    // Revived where the glide landed; the nitro is taken again, with no explanation this time.
    // A revive keeps the boosts spent and the idle crab asleep.
    std::string line = AfterFreshInstall(1210);
    EXPECT_FALSE(Player("dead"));
    EXPECT_EQ(Events("Rez").size(), 1u);
    EXPECT_NEAR(Coord("Tirlo", 0), Coord("AllRespawn/respawn_3", 0), 0.05f);
    EXPECT_FALSE(Active("BonusNitro"));
    EXPECT_TRUE(Level("nitro"));
    EXPECT_FLOAT_EQ(Fields("Tirlo", "NitroScript")["currTimeGlider"].get<float>(),
                    Fields("Tirlo", "NitroScript")["maxTimeGlider"].get<float>());
    EXPECT_FALSE(Active("Panel_nitro"));
    EXPECT_TRUE(Active("Canvas_controller"));
    EXPECT_TRUE(Active("BonusPlaneur"));
    const nlohmann::json& bar = Fields("Boost", "BoostScript");
    EXPECT_TRUE(bar["shieldActivated"].get<bool>());
    EXPECT_TRUE(bar["monsterActivated"].get<bool>());
    EXPECT_TRUE(bar["speeddActivated"].get<bool>());
    EXPECT_TRUE(Flag("Crab_idle", "CrabeScript", "disabled"));

    EXPECT_EQ(line.rfind("scene=powerups frames=1210 ", 0), 0u) << line;
    EXPECT_EQ(AfterFreshInstall(1210), line);
}

}  // namespace
}  // namespace host
