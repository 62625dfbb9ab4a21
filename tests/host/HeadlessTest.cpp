#include "host/GameHost.h"
#include "host/PrefsCommand.h"

#include "engine/prefs/PrefsStore.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {
namespace {

// The game's scenes run here, so each test starts from the common game world; the host opens
// a store of its own in the test's data folder.
class HeadlessTest : public game::test::GameTestFixture {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("glubbara-host-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        options.dataDir = dataDir.string();
        options.contentDir = GLUBBARA_CONTENT_DIR;
        options.scene = "sample";
        options.frames = 150;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::string Run(const HostOptions& o, int expectedExit = 0) {
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(o, out), expectedExit) << out.str();
        return out.str();
    }

    std::filesystem::path dataDir;
    HostOptions options;
};

TEST_F(HeadlessTest, SummaryLineRepeatsExactlyAndDependsOnTheRun) {
    std::string first = Run(options);
    EXPECT_EQ(first.rfind("scene=sample frames=150 time=2.500 digest=", 0), 0u) << first;
    EXPECT_EQ(Run(options), first);
    HostOptions longer = options;
    longer.frames = 151;
    EXPECT_NE(Run(longer), first);
}

TEST_F(HeadlessTest, StateOutShowsTheSampleAtWork) {
    options.stateOut = (dataDir / "state.json").string();
    Run(options);
    std::ifstream in(options.stateOut);
    nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["scene"], "sample");
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& o : state["objects"]) {
        byPath[o["path"]] = o;
    }
    ASSERT_TRUE(byPath.count("Counter"));
    // 2.5 s of announcements every second: 1 + 2 received by the counter.
    const auto& counter = byPath["Counter"]["components"][0]["fields"];
    EXPECT_EQ(counter["received"], 2);
    EXPECT_EQ(counter["total"], 3);
    // The blinker's routine starts in the first frame (at 1/60 s) and toggles the lamp every
    // 0.5 s after that: four times by 2.5 s, so the lamp is shown again.
    EXPECT_EQ(byPath["Blinker"]["components"][0]["fields"]["toggles"], 4);
    EXPECT_EQ(byPath["Spinner/Lamp"]["active"], true);
    // 45 degrees a second for 2.5 s.
    EXPECT_NEAR(byPath["Spinner"]["rotation"][1].get<double>(), 112.5, 0.01);
}

TEST_F(HeadlessTest, UnknownSceneOrInputFileFailsWithAMessage) {
    HostOptions missing = options;
    missing.scene = "no_such_scene";
    EXPECT_NE(Run(missing, 2).find("no_such_scene.json: file not found"), std::string::npos);
    HostOptions badInput = options;
    badInput.inputFile = (dataDir / "none.json").string();
    EXPECT_NE(Run(badInput, 2).find("none.json"), std::string::npos);
}

TEST_F(HeadlessTest, PrefsCommandListsGetsAndResets) {
    {
        GameHost host(options);
        host.prefs().SetInt("tutoFinish", 1);
        host.prefs().SetObscuredInt("mygold", 250);
    }
    std::ostringstream list;
    EXPECT_EQ(RunPrefsCommand(options, "list", "", list), 0);
    EXPECT_NE(list.str().find("tutoFinish = 1"), std::string::npos) << list.str();
    EXPECT_NE(list.str().find("mygold = 250"), std::string::npos) << list.str();
    std::ostringstream get;
    EXPECT_EQ(RunPrefsCommand(options, "get", "mygold", get), 0);
    EXPECT_NE(get.str().find("obscured"), std::string::npos);
    std::ostringstream reset, after;
    EXPECT_EQ(RunPrefsCommand(options, "reset", "", reset), 0);
    EXPECT_EQ(RunPrefsCommand(options, "get", "mygold", after), 1);
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// The sandbox played from its input script: the character runs, boards the moving platform,
// rides it, jumps off into the kill volume and is revived at the nearest respawn point.
TEST_F(HeadlessTest, SandboxScenarioEndsWithTheCharacterRevivedAtTheNearestPoint) {
    options.scene = "sandbox";
    options.dt = 0.02;
    options.inputFile = std::string(GLUBBARA_CONTENT_DIR) + "/input/sandbox_platform.json";
    options.stateOut = (dataDir / "state.json").string();

    struct Seen {
        std::string path;
        glm::vec3 position;
        bool dead;
    };
    auto tirloAfter = [&](int frames) {
        options.frames = frames;
        std::string line = Run(options);
        std::ifstream in(options.stateOut);
        nlohmann::json state = nlohmann::json::parse(in);
        for (const auto& o : state["objects"]) {
            if (o["name"] == "Tirlo") {
                for (const auto& c : o["components"]) {
                    if (c["type"] == "PlayerController") {
                        return std::make_pair(
                            line, Seen{o["path"],
                                       {o["position"][0], o["position"][1], o["position"][2]},
                                       c["fields"]["dead"].get<bool>()});
                    }
                }
            }
        }
        ADD_FAILURE() << "no Tirlo";
        return std::make_pair(line, Seen{});
    };

    auto [rideLine, riding] = tirloAfter(460);
    EXPECT_EQ(riding.path, "right/Tirlo");  // carried by the platform
    EXPECT_FALSE(riding.dead);
    auto [fallLine, fallen] = tirloAfter(580);
    EXPECT_TRUE(fallen.dead);
    EXPECT_LT(fallen.position.y, -8.0f);
    auto [endLine, revived] = tirloAfter(700);
    EXPECT_FALSE(revived.dead);
    EXPECT_EQ(revived.path, "Tirlo");
    // respawn_2 at (0, 1.1, 26) is the nearest point to where the body lay.
    EXPECT_NEAR(revived.position.x, 0.0f, 0.05f);
    EXPECT_NEAR(revived.position.z, 26.0f, 0.05f);
    EXPECT_EQ(tirloAfter(700).first, endLine);
    // The finish button pressed at the end ended the level: the next level is earned and the
    // wallet (no gold picked up) was written, the obscured value shown decoded.
    std::ostringstream list;
    EXPECT_EQ(RunPrefsCommand(options, "list", "", list), 0);
    EXPECT_NE(list.str().find("newunlock_level_2 = 1"), std::string::npos) << list.str();
    EXPECT_NE(list.str().find("obscured  int     mygold = 200"), std::string::npos) << list.str();
}

}  // namespace
}  // namespace host
