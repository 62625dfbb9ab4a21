#include "tests/host/ScenarioTestSupport.h"

#include "host/PrefsCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace host {
namespace {

constexpr const char* kMap = "MenuCanvas/Sections/MapSection/MenuMap/";

// The whole loop from plain start-up on a fresh install: the loading screen, the tutorial, its
// results, the menu's map and level 2 launched from it, played by content/input/loop.json.
class GameLoop : public test::ScenarioTest {
protected:
    void SetUp() override {
        Prepare("boot", "loop");
        // No scene named: the program starts where a player's first start does.
        options.scene.clear();
        options.language = "English";
    }

    std::string Scene() const { return state["scene"]; }
    const nlohmann::json& MapButton(int level) const {
        return Fields(std::string(kMap) + "Map/Content/Level_" + std::to_string(level), "Button");
    }
    bool Grey(int level) const {
        return Fields(std::string(kMap) + "Map/Content/Level_" + std::to_string(level),
                      "Image")["grey"];
    }

    // `prefs list` of the data folder, as key to the value it prints.
    std::map<std::string, std::string> SavedState() const {
        std::ostringstream out;
        EXPECT_EQ(RunPrefsCommand(options, "list", "", out), 0) << out.str();
        std::map<std::string, std::string> values;
        std::istringstream lines(out.str());
        std::string store, type, key, equals, value;
        while (lines >> store >> type >> key >> equals >> value) {
            values[key] = value;
        }
        return values;
    }
};

TEST_F(GameLoop, FreshStartPlaysTheTutorialThenTheMenuOpensLevelTwoAndLaunchesIt) {
    // Loading the tutorial, not the menu: nothing says it was finished.
    AfterFreshInstall(2);
    EXPECT_EQ(Scene(), "boot");
    EXPECT_TRUE(Object("LoadingCanvas/LoadingBar")["active"].get<bool>());
    const float progress = Fields("LoadingCanvas/LoadingBar", "Slider")["value"];
    EXPECT_GT(progress, 0.0f);
    EXPECT_LT(progress, 1.0f);
    AfterFreshInstall(5);
    EXPECT_EQ(Scene(), "level_1");

    // The route finished the tutorial with its three missions; the results are up.
    AfterFreshInstall(1290);
    EXPECT_EQ(Scene(), "level_1");
    const nlohmann::json level = Fields("LevelCore/LevelData", "LevelDataScript");
    EXPECT_TRUE(level["levelFinish"].get<bool>());
    EXPECT_EQ(level["newEm"], 1);
    const int gold = level["valueGold"];
    EXPECT_GT(gold, 0);
    EXPECT_EQ(Fields("LevelCore/Missions", "MissionsLevelScript")["missionsValided"],
              nlohmann::json::parse("[1, 1, 1]"));
    EXPECT_TRUE(Object("LevelCore/PanelEnd")["active"].get<bool>());
    EXPECT_TRUE(state["globals"]["PanelManagerScript.alwaysHide"].get<bool>())
        << "the results screen holds the back key";

    // Its menu button goes through the boot scene, once the chest's loading cover has shown for
    // 0.1 s, and the boot's loading screen now goes on to the menu.
    AfterFreshInstall(1303);
    EXPECT_EQ(Scene(), "level_1");
    EXPECT_TRUE(Object("LevelCore/PanelEnd/RewardChest/loading")["active"].get<bool>());
    AfterFreshInstall(1308);
    EXPECT_EQ(Scene(), "boot");
    AfterFreshInstall(1312);
    EXPECT_EQ(Scene(), "menu");

    // Level 2 opened with its animation once; level 3 is still locked. The map is centred on
    // the tutorial, the level just played, so that level 2 is on the screen beside it; the back
    // key is free again.
    AfterFreshInstall(1390);
    EXPECT_EQ(Scene(), "menu");
    for (int open : {1, 2}) {
        EXPECT_TRUE(MapButton(open)["interactable"].get<bool>()) << open;
        EXPECT_FALSE(Grey(open)) << open;
    }
    EXPECT_FALSE(MapButton(3)["interactable"].get<bool>());
    EXPECT_TRUE(Grey(3));
    const std::string info = std::string(kMap) + "Map/Content/Level_2/info";
    EXPECT_TRUE(Object(info)["active"].get<bool>());
    EXPECT_EQ(Component(info, "Animator")["state"]["current"], "infoLevelSpawn");
    EXPECT_EQ(Fields(std::string(kMap) + "Map/Content", "RectTransform")["anchoredPosition"][0],
              0.0);
    EXPECT_FALSE(state["globals"]["PanelManagerScript.alwaysHide"].get<bool>());

    // Its button pops up level 2, never played: its title, no record.
    AfterFreshInstall(1440);
    const std::string popUp = std::string(kMap) + "LaunchLevel/popUp";
    EXPECT_EQ(Component(popUp, "Animator")["state"]["current"], "PopUpLevel");
    EXPECT_TRUE(Object(popUp + "/window")["active"].get<bool>());
    EXPECT_EQ(Fields(popUp + "/window/title", "Text")["text"], "LEVEL 2");
    EXPECT_EQ(Fields(popUp + "/window/record/time", "Text")["text"], "");

    // Play loads level 2.
    const std::string line = AfterFreshInstall(1530);
    EXPECT_EQ(Scene(), "level_2");
    EXPECT_EQ(state["globals"]["LevelDataScript.idlevel"], 2);
    EXPECT_FALSE(Fields("LevelCore/LevelData", "LevelDataScript")["levelFinish"].get<bool>());
    EXPECT_EQ(line.rfind("scene=level_2 frames=1530 ", 0), 0u) << line;

    // What the player earned, as the saved state lists it.
    std::map<std::string, std::string> saved = SavedState();
    const std::map<std::string, std::string> earned = {
        {"tutoFinish", "1"},
        {"unlock_level_1", "1"},
        {"unlock_level_2", "1"},
        {"newunlock_level_2", "1"},
        {"level_1_0", "1"},
        {"level_1_1", "1"},
        {"level_1_2", "1"},
        {"stars", "3"},
        {"SecretLevel1", "2"},
        {"LastLevelLaunch", "2"},
        {"mygold", std::to_string(200 + gold)},
        {"mydiamond", "11"},
    };
    for (const auto& [key, value] : earned) {
        EXPECT_EQ(saved[key], value) << key;
    }
    EXPECT_EQ(saved.count("unlock_level_3"), 0u);
    ASSERT_EQ(saved.count("best_record1"), 1u);
    const float record = std::stof(saved["best_record1"]);
    EXPECT_GT(record, 10.0f);
    EXPECT_LT(record, 1290 / 60.0f);

    // The same run again from a fresh install gives the same summary.
    EXPECT_EQ(AfterFreshInstall(1530), line);
}

// The same loop with the keyboard alone (content/input/loop_keys.json): every panel on the way
// has its buttons within reach of the arrows and Return.
TEST_F(GameLoop, TheKeyboardAloneGoesFromTheTutorialToLevelTwo) {
    options.inputFile = std::string(GLUBBARA_CONTENT_DIR) + "/input/loop_keys.json";
    // The keys start once the comic and its last panel have gone.
    constexpr int kComic = 1330;
    // The glider's explanation, closed by the keys, gives the controls back for the glide.
    AfterFreshInstall(kComic + 545);
    EXPECT_EQ(
        Component("LevelCore/PanelBonusManager/Panel_planeur", "Animator")["state"]["current"],
        "ClosePopBonus");
    AfterFreshInstall(kComic + 1050);
    EXPECT_TRUE(Fields("LevelCore/LevelData", "LevelDataScript")["levelFinish"].get<bool>());
    EXPECT_EQ(Fields("LevelCore/Missions", "MissionsLevelScript")["circles"], 3);

    // The results screen's menu button, then level 2 on the map and its pop-up.
    AfterFreshInstall(kComic + 1150);
    EXPECT_EQ(Scene(), "menu");
    AfterFreshInstall(kComic + 1200);
    const std::string popUp = std::string(kMap) + "LaunchLevel/popUp";
    EXPECT_EQ(Component(popUp, "Animator")["state"]["current"], "PopUpLevel");
    EXPECT_EQ(Fields(popUp + "/window/title", "Text")["text"], "LEVEL 2");
    // Its backdrop lies under the screen's centre: were it not passed by, the first step would
    // take it, unseen, and Return would close the pop-up instead of playing.
    AfterFreshInstall(kComic + 1260);
    EXPECT_EQ(Scene(), "level_2");
    EXPECT_EQ(SavedState()["LastLevelLaunch"], "2");
}

// The loop plays the tutorial's own route, only later by the frames the loading screen takes:
// a route changed in one file and not the other would make the loop fail far from the cause.
TEST_F(GameLoop, PlaysTheTutorialRouteFourFramesLate) {
    auto events = [](const std::string& name) {
        std::ifstream in(std::string(GLUBBARA_CONTENT_DIR) + "/input/" + name + ".json");
        return nlohmann::json::parse(in)["events"];
    };
    const nlohmann::json tutorial = events("level_1");
    // Besides the route, the loop answers the consent dialog that its start through the boot
    // scene opens (a level loaded on its own has none).
    nlohmann::json loop = nlohmann::json::array();
    for (const auto& e : events("loop")) {
        if (!e.contains("click") || !e["click"].get<std::string>().starts_with("ConsentDialog/")) {
            loop.push_back(e);
        }
    }
    ASSERT_GT(loop.size(), tutorial.size());
    for (size_t i = 0; i < tutorial.size(); ++i) {
        nlohmann::json late = tutorial[i];
        late["frame"] = tutorial[i]["frame"].get<int>() + 4;
        EXPECT_EQ(loop[i], late) << "event " << i << " of content/input/level_1.json";
    }
    EXPECT_GT(loop[tutorial.size()]["frame"].get<int>(), tutorial.back()["frame"].get<int>() + 4);
}

}  // namespace
}  // namespace host
