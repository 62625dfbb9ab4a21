#include "host/GameHost.h"
#include "host/PrefsCommand.h"

#include "engine/prefs/PrefsStore.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

// Each value as `prefs set` echoes it and `prefs get` then shows it: the type from --type, or
// from the value when it is not given; obscured values sealed so that the game reads them.
TEST_F(HeadlessTest, PrefsSetThenGetRoundTripsPlainAndObscuredValues) {
    struct Case {
        PrefsSetRequest request;
        const char* shown;
    };
    const Case cases[] = {
        {{"tutoFinish", "1", "", false}, "plain     int     tutoFinish = 1\n"},
        {{"lastChallenge", "-1", "", false}, "plain     int     lastChallenge = -1\n"},
        {{"bestRecord_3", "41.25", "", false}, "plain     float   bestRecord_3 = 41.25\n"},
        {{"timer", "1e3", "", false}, "plain     float   timer = 1000\n"},
        {{"speed", "2", "float", false}, "plain     float   speed = 2\n"},
        {{"firstCard", "fly", "", false}, "plain     string  firstCard = fly\n"},
        {{"skins_selected", "0", "string", false}, "plain     string  skins_selected = 0\n"},
        {{"promoStart", "", "", false}, "plain     string  promoStart = \n"},
        {{"cardTime", "nan", "", false}, "plain     string  cardTime = nan\n"},
        {{"mygold", "250", "", true}, "obscured  int     mygold = 250\n"},
        {{"mydiamond", "-3", "int", true}, "obscured  int     mydiamond = -3\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err, get;
        EXPECT_EQ(RunPrefsSet(options, c.request, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), c.shown);
        EXPECT_EQ(RunPrefsCommand(options, "get", c.request.key, get), 0);
        EXPECT_EQ(get.str(), c.shown);
    }
    // Setting a plain key again replaces it, type and all; the obscured store is apart.
    std::ostringstream out, err, get;
    EXPECT_EQ(RunPrefsSet(options, {"mygold", "rich", "", false}, out, err), 0) << err.str();
    EXPECT_EQ(RunPrefsSet(options, {"tutoFinish", "done", "", false}, out, err), 0) << err.str();
    EXPECT_EQ(RunPrefsCommand(options, "get", "tutoFinish", get), 0);
    EXPECT_EQ(get.str(), "plain     string  tutoFinish = done\n");

    GameHost host(options);
    EXPECT_EQ(host.prefs().GetObscuredInt("mygold", 0), 250);
    EXPECT_EQ(host.prefs().GetString("mygold"), "rich");
    EXPECT_EQ(host.prefs().GetObscuredInt("mydiamond", 0), -3);
    EXPECT_FLOAT_EQ(host.prefs().GetFloat("bestRecord_3"), 41.25f);
}

TEST_F(HeadlessTest, PrefsSetRefusesBadValuesAndAStoreThatCannotBeWritten) {
    struct Case {
        PrefsSetRequest request;
        const char* message;
    };
    const Case cases[] = {
        {{"mylife", "abc", "int", false}, "'abc' is not an int"},
        {{"mylife", "2147483648", "", false}, "'2147483648' is not an int"},
        {{"mylife", "1.5", "int", false}, "'1.5' is not an int"},
        {{"timer", "fast", "float", false}, "'fast' is not a float"},
        {{"timer", "nan", "float", false}, "'nan' is not a float"},
        {{"timer", "1e99", "float", false}, "'1e99' is not a float"},
        {{"timer", "-1e99", "", false}, "'-1e99' is not a float"},
        {{"mygold", "1.5", "", true}, "obscured values are ints, not floats"},
        {{"mygold", "lots", "", true}, "obscured values are ints, not strings"},
        {{"mygold", "7", "string", true}, "obscured values are ints, not strings"},
        {{"", "1", "", false}, "the KEY is empty"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunPrefsSet(options, c.request, out, err), 2) << c.request.value;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    // A bad value is refused before the saved state is even opened.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.db"));

    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "not_a_folder") << "a file where the data folder should be";
    HostOptions blocked = options;
    blocked.dataDir = (dataDir / "not_a_folder").string();
    std::ostringstream out, err;
    EXPECT_EQ(RunPrefsSet(blocked, {"mygold", "999", "", true}, out, err), 1);
    EXPECT_NE(err.str().find("cannot be opened for writing"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// The sandbox played from its input script: the character runs, boards the moving platform,
// rides it, jumps off into the kill volume, is revived at the nearest respawn point and runs
// into the finish.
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
    // The finish at frame 690 saved a best time, which the next finish reads: the repeat starts
    // from a fresh save, as the first run did.
    std::ostringstream reset;
    ASSERT_EQ(RunPrefsCommand(options, "reset", "", reset), 0);
    EXPECT_EQ(tirloAfter(700).first, endLine);
    // Then a short run sideways into the finish button, whose base stops the character; the
    // level ended: the next level is earned and the wallet (no gold picked up) was written, the
    // obscured value shown decoded.
    Seen finished = tirloAfter(760).second;
    EXPECT_FALSE(finished.dead);
    EXPECT_NEAR(finished.position.x, 2.8f, 0.1f);
    EXPECT_NEAR(finished.position.z, 26.0f, 0.05f);
    std::ostringstream list;
    EXPECT_EQ(RunPrefsCommand(options, "list", "", list), 0);
    EXPECT_NE(list.str().find("newunlock_level_2 = 1"), std::string::npos) << list.str();
    EXPECT_NE(list.str().find("obscured  int     mygold = 200"), std::string::npos) << list.str();
}

// The dump 0.2 s after the last jump of the scenario (frame 490, jumping off the platform):
// the character's animator is in its jump state, and the two jumps each started a different
// jump sound (never the same one twice in a row), the later one at that jump.
TEST_F(HeadlessTest, SandboxStateDumpShowsTheJumpStateAndTheLastJumpSound) {
    options.scene = "sandbox";
    options.dt = 0.02;
    options.frames = 500;
    options.inputFile = std::string(GLUBBARA_CONTENT_DIR) + "/input/sandbox_platform.json";
    options.stateOut = (dataDir / "state.json").string();
    Run(options);
    std::ifstream in(options.stateOut);
    nlohmann::json state = nlohmann::json::parse(in);

    const nlohmann::json* animator = nullptr;
    std::vector<nlohmann::json> jumpSounds;
    for (const auto& o : state["objects"]) {
        bool inTirlo = o["path"] == "Tirlo" || o["path"].get<std::string>().rfind("Tirlo/", 0) == 0;
        for (const auto& c : o["components"]) {
            if (o["path"] == "Tirlo" && c["type"] == "Animator") {
                animator = &c;
            }
            if (inTirlo && c["type"] == "AudioSource" &&
                c["fields"]["clip"].get<std::string>().rfind("tirlo_jump_", 0) == 0) {
                jumpSounds.push_back(c);
            }
        }
    }
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ((*animator)["state"]["current"], "jump");
    EXPECT_EQ((*animator)["state"]["parameters"]["jump"], true);
    EXPECT_EQ((*animator)["state"]["parameters"]["die"], false);

    ASSERT_EQ(jumpSounds.size(), 5u);
    std::vector<double> started;
    for (const auto& sound : jumpSounds) {
        if (!sound["state"]["lastPlayAt"].is_null()) {
            EXPECT_EQ(sound["state"]["plays"], 1) << sound.dump();
            started.push_back(sound["state"]["lastPlayAt"].get<double>());
        }
    }
    std::sort(started.begin(), started.end());
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NEAR(started[0], 404 * 0.02, 0.03);
    EXPECT_NEAR(started[1], 490 * 0.02, 0.03);

    // The level's number is kept class-wide; the level start is the one event sent so far.
    EXPECT_EQ(state["globals"]["LevelDataScript.idlevel"], 1);
    EXPECT_EQ(state["analytics"], nlohmann::json::parse(R"([
        {"service": "event", "name": "Launch_1", "param": "level", "value": 1}])"));
}

}  // namespace
}  // namespace host
