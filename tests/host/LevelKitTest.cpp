#include "tests/host/ScenarioTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace host {
namespace {

// A level built from the kit: what the code finds by name must still be found when it sits
// inside the LevelCore instance, and the sea under the level must catch every fall.
class LevelKit : public test::ScenarioTest {
protected:
    // Plays the tutorial level from a script written here, so the checks do not hang on its
    // bot routes.
    void PlayWith(const nlohmann::json& events) {
        Prepare("level_1", "level_1");
        std::filesystem::create_directories(dataDir);
        options.inputFile = (dataDir / "script.json").string();
        std::ofstream(options.inputFile) << nlohmann::json{{"events", events}}.dump();
    }
    std::string Text(const std::string& key) const { return Fields(key, "Text")["text"]; }
    const nlohmann::json& Position() const { return Object("Tirlo")["position"]; }
    bool Dead() const { return Fields("Tirlo", "PlayerController")["dead"].get<bool>(); }
};

TEST_F(LevelKit, PartnersInsideTheCoreAreFoundByName) {
    PlayWith({{{"frame", 1}, {"joystick", {0, 1}}}});
    After(90);

    // Past the start line: the clock runs, the bar is put away and the gold shows on the HUD.
    const nlohmann::json& level = Fields("LevelCore/LevelData", "LevelDataScript");
    EXPECT_TRUE(level["TimerStart"].get<bool>());
    EXPECT_EQ(Fields("start_line", "StartScript")["levelData"], "LevelCore/LevelData");
    int gold = level["valueGold"];
    EXPECT_GT(gold, 0) << "the coins past the start found the level state";
    EXPECT_EQ(Text("LevelCore/Hud/value_gold"), "x" + std::to_string(gold));
    EXPECT_EQ(Text("LevelCore/Hud/timer_second"), "01");
    EXPECT_EQ(level["panelEnd"], "LevelCore/PanelEnd");
    EXPECT_FALSE(Object("LevelCore/PanelEnd")["active"].get<bool>());

    // The camera rig inside the core follows the character at the scene's top level, and the
    // ground pound finds the shake under "Camera 3D".
    const nlohmann::json& follow = Fields("LevelCore/Camera 3D/Main Camera", "CameraFollowScript");
    EXPECT_EQ(follow["target"], "Tirlo");
    EXPECT_GT(Object("LevelCore/Camera 3D/Main Camera")["position"][2].get<float>(), 0.0f);
    EXPECT_EQ(Fields("Tirlo", "GrounderScript")["cameraShake"], "LevelCore/Camera 3D/Main Camera");

    // The long-lived services at the top level are the ones in use.
    EXPECT_TRUE(state["globals"]["GameSettingsScript.exist"].get<bool>());
    EXPECT_TRUE(state["globals"]["MissionsDataScript.exist"].get<bool>());
    EXPECT_EQ(state["globals"]["LevelDataScript.idlevel"], 1);
    EXPECT_GT(Fields("LevelCore/Missions", "MissionsLevelScript")["nbrGoldGoal"].get<int>(), 0);
}

TEST_F(LevelKit, WalkingOffTheSideEndsInTheSeaAndARevive) {
    // East off the start field (20 wide) and let go.
    PlayWith({{{"frame", 1}, {"joystick", {1, 0}}}, {{"frame", 70}, {"joystick", nullptr}}});
    After(170);
    EXPECT_TRUE(Dead()) << "the sea's kill volume caught the fall";
    EXPECT_LT(Position()[1].get<float>(), -5.0f);
    EXPECT_GT(Position()[1].get<float>(), -12.0f) << "resting on the sea floor, not falling on";

    After(400);
    EXPECT_FALSE(Dead());
    EXPECT_NEAR(Position()[0].get<float>(), 0.0f, 0.01f) << "revived at the start's point";
    EXPECT_NEAR(Position()[2].get<float>(), 0.0f, 0.01f);
    int revives = 0;
    for (const auto& e : state["analytics"]) {
        revives += e["name"] == "Rez" ? 1 : 0;
    }
    EXPECT_EQ(revives, 1);
}

}  // namespace
}  // namespace host
