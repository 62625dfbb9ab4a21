#include "tests/host/ScenarioTestSupport.h"

#include "engine/prefs/PrefsStore.h"
#include "host/GameHost.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace host {
namespace {

// The hazards ground played from its input script.
class HazardsScenario : public test::ScenarioTest {
protected:
    void SetUp() override { Prepare("hazards", "hazards"); }

    bool Dead() const { return Fields("Tirlo", "PlayerController")["dead"].get<bool>(); }
    float Z(const nlohmann::json& o) const { return o["position"][2].get<float>(); }
    int Revives() const {
        int count = 0;
        for (const auto& e : state["analytics"]) {
            count += e["name"] == "Rez" ? 1 : 0;
        }
        return count;
    }
};

TEST_F(HazardsScenario, StompBiteReviveCrabIntoKillBoxCannonPlatformAndBoss) {
    // The first crab is stomped; the second bites.
    After(100);
    EXPECT_EQ(Fields("Crab_stomp", "CrabeScript")["curr_state"], "die");
    EXPECT_TRUE(Dead());
    EXPECT_EQ(Fields("Crab_bite", "CrabeScript")["curr_state"], "idle");
    EXPECT_EQ(Fields("Missions", "MissionsLevelScript")["monsters"], 1);
    EXPECT_EQ(Revives(), 0);

    // Revived at the point past the biter, which chased into the kill strip and died of it.
    After(305);
    EXPECT_FALSE(Dead());
    EXPECT_EQ(Revives(), 1);
    EXPECT_EQ(Object("Tirlo")["path"], "Tirlo");
    EXPECT_NEAR(Z(Object("Tirlo")), 25.5f, 0.05f);
    EXPECT_EQ(Fields("Crab_bite", "CrabeScript")["curr_state"], "die");
    EXPECT_GT(Z(Object("Crab_bite")), 21.0f) << "it died where it stood";
    EXPECT_EQ(Fields("Missions", "MissionsLevelScript")["elementMonsters"], 1);
    EXPECT_EQ(Fields("Missions", "MissionsLevelScript")["monsters"], 1);

    // Carried high over the lane by the cannon's platform.
    After(480);
    EXPECT_FALSE(Object("Crab_bite")["active"].get<bool>());
    EXPECT_EQ(Object("Tirlo")["path"], "CannonRide/platform/Tirlo");
    EXPECT_TRUE(Fields("CannonRide/platform/Tirlo", "PlayerController")["forceJump"].get<bool>());
    EXPECT_GT(Object("Tirlo")["position"][1].get<float>(), 6.0f);

    // Four hops carried the stepping platform to its last station; each pole went down.
    After(1180);
    EXPECT_EQ(Fields("StopPlatform/platform", "StopPlatformScript")["currState"], "finish");
    EXPECT_NEAR(Z(Object("StopPlatform/platform")), 94.0f, 0.05f);
    for (const char* pole : {"StopPlatform/pole_1", "StopPlatform/pole_2", "StopPlatform/pole_3"}) {
        EXPECT_TRUE(Fields(pole, "PoleSevenScript")["played"].get<bool>()) << pole;
    }
    EXPECT_EQ(Object("Tirlo")["path"], "StopPlatform/platform/Tirlo");
    // The landing let go of the ride.
    EXPECT_FALSE(
        Fields("StopPlatform/platform/Tirlo", "PlayerController")["forceJump"].get<bool>());

    // Three stomps end the boss; the player lives, and each crab's death paid one gold.
    std::string line = After(1400);
    EXPECT_EQ(Fields("CrabBoss", "CrabeScript")["countBoss"], 3);
    EXPECT_EQ(Fields("CrabBoss", "CrabeScript")["curr_state"], "die");
    EXPECT_FALSE(Object("CrabBoss")["active"].get<bool>());
    EXPECT_FALSE(Dead());
    EXPECT_EQ(Revives(), 1);
    EXPECT_EQ(Fields("LevelData", "LevelDataScript")["valueGold"], 3);
    // The idle crab far off the lane never noticed.
    EXPECT_EQ(Fields("Crab_idle", "CrabeScript")["curr_state"], "idle");

    EXPECT_EQ(line.rfind("scene=hazards frames=1400 ", 0), 0u) << line;
    EXPECT_EQ(After(1400), line);
}

// The course past the boss, run to its end: every coin, both crates, the barrel and both secret
// areas, then the finish button, which stops the clock and ends the level.
TEST_F(HazardsScenario, CourseIsRunThroughItsPickUpsIntoTheFinish) {
    options.language = "English";
    // Just past the first secret area: its banner shows the count in capitals.
    AfterFreshInstall(1620);
    EXPECT_TRUE(Fields("SecretArea_1", "SecretAreaTriggerScript")["once"].get<bool>());
    EXPECT_TRUE(Object("SecretArea_1/popup")["active"].get<bool>());
    EXPECT_EQ(Fields("SecretArea_1/popup/banner/text", "Text")["text"], "SECRET AREA 1/2");
    EXPECT_FALSE(Fields("Finish", "ButtonStopScript")["pushed"].get<bool>());

    // Pushed, but the level ends only 0.4 s later.
    AfterFreshInstall(1860);
    EXPECT_TRUE(Fields("Finish", "ButtonStopScript")["pushed"].get<bool>());
    EXPECT_TRUE(Fields("LevelData", "LevelDataScript")["levelFinish"].get<bool>());
    EXPECT_TRUE(Object("Finish/smoke")["active"].get<bool>());
    {
        GameHost host(options);
        EXPECT_EQ(host.prefs().GetInt("newunlock_level_2"), 0);
    }

    std::string line = AfterFreshInstall(1920);
    const nlohmann::json& level = Fields("LevelData", "LevelDataScript");
    EXPECT_TRUE(level["levelFinish"].get<bool>());
    EXPECT_FALSE(level["TimerStart"].get<bool>());
    // Timed from the start line, not from the start of the run.
    EXPECT_GT(level["endTime"].get<float>(), 20.0f);
    EXPECT_LT(level["endTime"].get<float>(), 1920 / 60.0f - 1.0f);
    const nlohmann::json& missions = Fields("Missions", "MissionsLevelScript");
    EXPECT_EQ(missions["gold"], 40);
    EXPECT_EQ(missions["secretAreas"], 2);
    // Two crates and the barrel.
    EXPECT_EQ(missions["boxes"], 3);
    // Gold and secrets met on the way, the jump goal judged at the finish.
    EXPECT_EQ(missions["missionsValided"], nlohmann::json::parse("[1, 1, 1]"));
    for (const char* crate : {"Crate_1", "Crate_2"}) {
        EXPECT_TRUE(Fields(crate, "BoxScript")["broken"].get<bool>()) << crate;
    }
    EXPECT_TRUE(Fields("Barrel", "ExplodeBarrilScript")["onlyOnce"].get<bool>());
    EXPECT_TRUE(Fields("SecretArea_2", "SecretAreaTriggerScript")["once"].get<bool>());
    EXPECT_EQ(state["globals"]["SecretAreaTriggerScript.nbrSecretDiscover"], 2);
    EXPECT_FALSE(Dead());
    EXPECT_EQ(Revives(), 1);
    const int levelGold = level["valueGold"].get<int>();
    // The coins' forty and the three crabs', and whatever the crates and the barrel dropped.
    EXPECT_GE(levelGold, 43);

    // What the level saved: the next level earned, both secrets and their count, the three
    // stars, the best time, the first completion, and the level's gold in the wallet.
    {
        GameHost host(options);
        engine::PrefsStore& saved = host.prefs();
        EXPECT_EQ(saved.GetInt("newunlock_level_2"), 1);
        EXPECT_EQ(saved.GetInt("SecretLevel1_1"), 1);
        EXPECT_EQ(saved.GetInt("SecretLevel1_2"), 1);
        EXPECT_EQ(saved.GetInt("SecretLevel1"), 2);
        EXPECT_EQ(saved.GetInt("level_1_0"), 1);
        EXPECT_EQ(saved.GetInt("level_1_1"), 1);
        EXPECT_EQ(saved.GetInt("level_1_2"), 1);
        EXPECT_FLOAT_EQ(saved.GetFloat("best_record1", -1.0f), level["endTime"].get<float>());
        EXPECT_EQ(saved.GetInt("tutoFinish"), 1);
        EXPECT_EQ(saved.GetInt("firstTuto"), 1);
        EXPECT_EQ(saved.GetObscuredInt("mygold", 0), 200 + levelGold);
    }

    EXPECT_EQ(AfterFreshInstall(1920), line);
}

// The same run a little longer: the results screen over the course, its stars popped.
TEST_F(HazardsScenario, CourseEndsOnTheResultsScreenWithTimeMedalAndStars) {
    options.language = "English";
    AfterFreshInstall(2000);
    EXPECT_TRUE(Object("PanelEnd")["active"].get<bool>());
    const float endTime = Fields("LevelData", "LevelDataScript")["endTime"].get<float>();
    const std::string time = fmt::format("{:.2f}SEC", endTime);
    EXPECT_EQ(Fields("PanelEnd/panel/time", "Text")["text"], time);
    // A first finish is its own record.
    EXPECT_EQ(Fields("PanelEnd/panel/best", "Text")["text"], time);
    EXPECT_TRUE(Object("PanelEnd/panel/new_record")["active"].get<bool>());
    // Under the course's forty-second gold time.
    ASSERT_LE(endTime, 40.0f);
    EXPECT_EQ(Fields("PanelEnd/panel/medal", "Image")["sprite"], "icon_gold");
    EXPECT_EQ(state["globals"]["PanelEndScript.medalRef"], 3);
    EXPECT_EQ(Fields("PanelEnd/panel/mission_1/line", "Text")["text"],
              "FIND THE SECRET AREAS.  2/2");
    for (const char* slot : {"mission_0", "mission_1", "mission_2"}) {
        EXPECT_EQ(Fields(fmt::format("PanelEnd/panel/{}/star", slot), "Image")["sprite"], "stars")
            << slot;
    }
    // The touch controls are put away under the results.
    EXPECT_FALSE(Object("Canvas_controller")["active"].get<bool>());
}

}  // namespace
}  // namespace host
