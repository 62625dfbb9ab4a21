#include "host/PrefsCommand.h"
#include "tests/host/ScenarioTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace host {
namespace {

// The tutorial level finished with gold on a fresh save, then its chest opened card by card and
// left for the menu (content/input/level_1_chest.json).
class ChestScenario : public test::ScenarioTest {
protected:
    void SetUp() override { Prepare("level_1", "level_1_chest"); }

    std::string PrefsList() {
        std::ostringstream out;
        EXPECT_EQ(RunPrefsCommand(options, "list", "", out), 0) << out.str();
        return out.str();
    }
    const nlohmann::json& Tile(int i) {
        return Fields("LevelCore/PanelEnd/RewardChest/overlay/recap/tile_" + std::to_string(i),
                      "RecapRewardScript");
    }
};

TEST_F(ChestScenario, AGoldFinishPaysThreeCardsIntoTheWalletAndTheSkinStoreThenGoesToTheMenu) {
    AfterFreshInstall(1650);
    EXPECT_EQ(state["globals"]["PanelEndScript.medalRef"], 3);
    const nlohmann::json& chest = Fields("LevelCore/PanelEnd/RewardChest", "RewardChestScript");
    EXPECT_EQ(chest["nbrReward"], -1) << "the recap is up";
    EXPECT_EQ(chest["savNbrReward"], 3);
    const int levelGold = Fields("LevelCore/LevelData", "LevelDataScript")["valueGold"];
    const nlohmann::json& gold = Tile(0);
    EXPECT_EQ(gold["currLoot"], "gold");
    const int goldCard = gold["quantity"];
    EXPECT_GE(goldCard, 5);
    EXPECT_LT(goldCard, 25);
    // The first chest after the tutorial: ten cards of a normal skin, then one more card.
    const nlohmann::json& second = Tile(1);
    EXPECT_TRUE(second["isSkins"].get<bool>());
    EXPECT_EQ(second["quantity"], 10);
    const std::string skin = Fields(
        "LevelCore/PanelEnd/RewardChest/overlay/recap/tile_1/body/"
        "skin/picture",
        "Image")["sprite"];

    const std::string saved = PrefsList();
    EXPECT_NE(saved.find("mygold = " + std::to_string(200 + levelGold + goldCard)),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("skins_value_" + skin + " = 10"), std::string::npos) << saved;
    EXPECT_NE(saved.find("firstTuto = 2"), std::string::npos) << saved;
    // The third card, a skin card or a boost, is saved too.
    const nlohmann::json& third = Tile(2);
    if (third["isSkins"].get<bool>()) {
        const std::string other = Fields(
            "LevelCore/PanelEnd/RewardChest/overlay/recap/tile_2/"
            "body/skin/picture",
            "Image")["sprite"];
        EXPECT_NE(saved.find("skins_value_" + other + " = "), std::string::npos) << saved;
    } else {
        const std::string boost = third["currLoot"];
        const std::string key = boost == "shield"  ? "nbrShield"
                                : boost == "sleep" ? "nbrRemoveMonster"
                                                   : "nbrSpeed";
        EXPECT_NE(saved.find(key + " = 4"), std::string::npos) << saved;
    }

    // The menu button leaves through the boot scene for the menu; the run repeats exactly.
    const std::string line = AfterFreshInstall(2200);
    EXPECT_EQ(state["scene"], "menu");
    EXPECT_EQ(AfterFreshInstall(2200), line);
}

}  // namespace
}  // namespace host
