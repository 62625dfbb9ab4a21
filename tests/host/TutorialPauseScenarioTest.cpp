#include "tests/host/ScenarioTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace host {
namespace {

// The route's pause, in frames of the script: pressed, and pressed again to resume.
constexpr int kPausedAt = 1700;
constexpr int kResumedAt = 1878;

// A fresh install's first level as a new player lives it: the comic, the tutorial's prompts,
// a pause on the way, the finish.
class TutorialPause : public test::ScenarioTest {
protected:
    void SetUp() override { Prepare("level_1", "level_1_tutorial"); }

    // Where every crab is.
    std::vector<nlohmann::json> Crabs() const {
        std::vector<nlohmann::json> out;
        for (const auto& o : state["objects"]) {
            for (const auto& c : o["components"]) {
                if (c["type"] == "CrabeScript") {
                    out.push_back(o["position"]);
                }
            }
        }
        return out;
    }
    const nlohmann::json& Level() const { return Fields("LevelCore/LevelData", "LevelDataScript"); }
};

TEST_F(TutorialPause, ComicPromptsAPauseAndTheFinishReplayExactly) {
    // The comic runs its 20 s; the player stands still meanwhile.
    AfterFreshInstall(600);
    EXPECT_TRUE(state["globals"]["BDScript.isPlaying"].get<bool>());
    AfterFreshInstall(1260);
    EXPECT_FALSE(state["globals"]["BDScript.isPlaying"].get<bool>());
    EXPECT_FALSE(Object("Panel_tuto/BD")["active"].get<bool>());

    // Paused between the pillars and the crab: the clock and every crab stand still.
    AfterFreshInstall(kPausedAt + 5);
    EXPECT_TRUE(Object("LevelCore/Panel_pause/panel")["active"].get<bool>());
    EXPECT_TRUE(Level()["pause"].get<bool>());
    const std::vector<nlohmann::json> crabs = Crabs();
    ASSERT_FALSE(crabs.empty());
    const nlohmann::json tirlo = Object("Tirlo")["position"];
    const nlohmann::json seconds = Level()["seconde"];
    AfterFreshInstall(kResumedAt - 5);
    EXPECT_TRUE(Object("LevelCore/Panel_pause/panel")["active"].get<bool>());
    EXPECT_EQ(Crabs(), crabs);
    EXPECT_EQ(Object("Tirlo")["position"], tirlo);
    EXPECT_EQ(Level()["seconde"], seconds);
    AfterFreshInstall(kResumedAt + 5);
    EXPECT_FALSE(Object("LevelCore/Panel_pause/panel")["active"].get<bool>());

    // Finished: the prompts all answered, the paused time kept out of the level's time.
    const std::string summary = AfterFreshInstall(2800);
    const nlohmann::json& tuto = Fields("Panel_tuto", "PanelTutoScript");
    EXPECT_EQ(tuto["currSteps"], "done");
    EXPECT_TRUE(tuto["joystickStep"].get<bool>());
    EXPECT_TRUE(tuto["jumpStep"].get<bool>());
    EXPECT_TRUE(Level()["levelFinish"].get<bool>());
    EXPECT_NEAR(Level()["pauseValue"].get<double>(), 178.0 / 60.0, 0.05);
    EXPECT_LT(Level()["endTime"].get<double>(), 21.0) << "a gold time, the pause not counted";
    EXPECT_TRUE(Object("LevelCore/PanelEnd")["active"].get<bool>());

    EXPECT_EQ(AfterFreshInstall(2800), summary) << "the run repeats exactly";
}

}  // namespace
}  // namespace host
