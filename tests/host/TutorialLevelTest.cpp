#include "tests/host/ScenarioTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace host {
namespace {

// The tutorial level played by its main route on a fresh save.
class TutorialLevel : public test::ScenarioTest {
protected:
    void SetUp() override { Prepare("level_1", "level_1"); }
};

TEST_F(TutorialLevel, TheRouteReachesEveryStageInTurnAndTakesTheEmerald) {
    // The frame at which the route enters each stage's zone. A zone out of place, missing, given
    // the wrong stage or set off by something other than the character shows here.
    const std::map<std::string, int> stageFrame = {{"barril", 23},           {"first_bridge", 66},
                                                   {"pillar", 153},          {"krab", 210},
                                                   {"double_jump", 412},     {"seagull", 581},
                                                   {"entrance_bridge", 907}, {"middle_bridge", 972},
                                                   {"end_bridge", 1038}};
    for (int frames : {40, 180, 490, 620, 940, 1100}) {
        AfterFreshInstall(frames);
        std::map<std::string, int> zones;
        for (const auto& o : state["objects"]) {
            for (const auto& c : o["components"]) {
                if (c["type"] != "TutorialAreaScript") {
                    continue;
                }
                const std::string stage = c["fields"]["currPos"];
                ++zones[stage];
                EXPECT_EQ(c["fields"]["onlyOnce"].get<bool>(), stageFrame.at(stage) <= frames)
                    << stage << " after " << frames << " frames";
            }
        }
        EXPECT_EQ(zones.size(), stageFrame.size());
        for (const auto& [stage, count] : zones) {
            EXPECT_EQ(count, 1) << stage;
        }
    }

    // Finished, with the emerald and the level's gold in the results.
    AfterFreshInstall(1250);
    const nlohmann::json& level = Fields("LevelCore/LevelData", "LevelDataScript");
    EXPECT_TRUE(level["levelFinish"].get<bool>());
    EXPECT_EQ(level["newEm"], 1);
    EXPECT_TRUE(Object("LevelCore/PanelEnd")["active"].get<bool>());
    EXPECT_EQ(state["globals"]["PanelEndScript.medalRef"], 3) << "a gold medal";
}

}  // namespace
}  // namespace host
