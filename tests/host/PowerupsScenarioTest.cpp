#include "host/GameHost.h"

#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace host {
namespace {

// The power-ups ground played from its input script on a fresh save, looked at through the
// state dump after a given number of frames.
class PowerupsScenario : public game::test::GameTestFixture {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("glubbara-powerups-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        options.contentDir = GLUBBARA_CONTENT_DIR;
        options.scene = "powerups";
        options.dt = 1.0 / 60.0;
        options.inputFile = std::string(GLUBBARA_CONTENT_DIR) + "/input/powerups.json";
        options.stateOut = (dataDir / "state.json").string();
        options.dataDir = dataDir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Runs the script for `frames` from a fresh save and keeps the state; returns the summary.
    std::string After(int frames) {
        std::filesystem::remove_all(dataDir);
        options.frames = frames;
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(options, out), 0) << out.str();
        std::ifstream in(options.stateOut);
        EXPECT_TRUE(in) << out.str();
        state = nlohmann::json::parse(in);
        return out.str();
    }

    // The object named `name`, wherever it is parented.
    const nlohmann::json& Named(const std::string& name) const {
        for (const auto& o : state["objects"]) {
            if (o["name"] == name) {
                return o;
            }
        }
        ADD_FAILURE() << "no object named " << name;
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }
    const nlohmann::json& Fields(const std::string& name, const std::string& type) const {
        const nlohmann::json& object = Named(name);
        if (object.contains("components")) {
            for (const auto& c : object["components"]) {
                if (c["type"] == type) {
                    return c["fields"];
                }
            }
        }
        ADD_FAILURE() << "no " << type << " on " << name;
        static const nlohmann::json none = nlohmann::json::object();
        return none;
    }
    bool Active(const std::string& name) const { return Named(name)["active"].get<bool>(); }
    // A crate burst: broken, its boards gone (its root stays, a spent trigger).
    bool Burst(const std::string& name) const {
        if (!Fields(name, "BoxScript")["broken"].get<bool>()) {
            return false;
        }
        const std::string model = Named(name)["path"].get<std::string>() + "/model";
        for (const auto& o : state["objects"]) {
            if (o["path"] == model) {
                return !o["active"].get<bool>();
            }
        }
        ADD_FAILURE() << "no object " << model;
        return false;
    }
    int Missions(const char* counter) const {
        return Fields("Missions", "MissionsLevelScript")[counter].get<int>();
    }
    float Z(const std::string& name) const { return Named(name)["position"][2].get<float>(); }

    std::filesystem::path dataDir;
    HostOptions options;
    nlohmann::json state;
};

TEST_F(PowerupsScenario, PoundThreeCratesAndACrabThenCarryAndThrowTheTnt) {
    // The first ground pound of a fresh save explains itself and takes the controls away.
    After(60);
    EXPECT_FALSE(Active("BonusGrounder"));
    EXPECT_TRUE(Fields("Tirlo", "GrounderScript")["canSmash"].get<bool>());
    EXPECT_TRUE(Active("Panel_tnt"));
    EXPECT_FALSE(Active("Canvas_controller"));

    // Its OK button brought them back; the first pound burst both crates beside the lane.
    After(170);
    EXPECT_TRUE(Active("Canvas_controller"));
    EXPECT_EQ(Fields("Tirlo", "GrounderScript")["currUse"], 1);
    for (const char* crate : {"Crate_1", "Crate_2"}) {
        EXPECT_TRUE(Burst(crate)) << crate;
    }

    // The second ended the crab that chased down the lane: a ground-pound kill.
    After(360);
    EXPECT_EQ(Fields("Crab_pound", "CrabeScript")["curr_state"], "die");
    EXPECT_FALSE(Active("Crab_pound"));
    EXPECT_EQ(Missions("tntMonsters"), 1);
    EXPECT_EQ(Missions("monsters"), 1);

    // The third emptied the gauge and still burst the last crate.
    After(415);
    EXPECT_TRUE(Burst("Crate_3"));
    EXPECT_EQ(Fields("Tirlo", "GrounderScript")["currUse"], 3);
    EXPECT_FALSE(Fields("Tirlo", "GrounderScript")["canSmash"].get<bool>());
    EXPECT_FALSE(Active("gauge"));
    EXPECT_EQ(Missions("boxes"), 3);

    // The TNT rides the hold point...
    After(510);
    EXPECT_EQ(Named("Tnt")["path"], "Tirlo/hold_point/Tnt");
    EXPECT_TRUE(Fields("Tirlo", "PlayerProjectileScript")["projectileOn"].get<bool>());

    // ...until the throw sends it down the lane into the far crate.
    std::string line = After(650);
    EXPECT_EQ(Named("Tnt")["path"], "Tnt");
    EXPECT_FALSE(Fields("Tirlo", "PlayerProjectileScript")["projectileOn"].get<bool>());
    EXPECT_GT(Z("Tnt"), Z("Tirlo") + 15.0f);
    EXPECT_TRUE(Burst("Crate_target"));
    EXPECT_EQ(Missions("boxes"), 4);
    EXPECT_FALSE(Fields("Tirlo", "PlayerController")["dead"].get<bool>());
    EXPECT_EQ(Fields("Crab_idle", "CrabeScript")["curr_state"], "idle");

    EXPECT_EQ(line.rfind("scene=powerups frames=650 ", 0), 0u) << line;
    EXPECT_EQ(After(650), line);
}

}  // namespace
}  // namespace host
