/*
 * Checks the level validator from the outside: each case takes a scratch copy of the fixture
 * content, edits the level_1 and boot scenes as JSON, writes them back and runs Validate on the
 * folder. The verdict is read from the exit code and the captured text, so the expected strings
 * here pin the wording of the messages. Data passes to the validator through files on disk, which
 * is why both scenes must be written before it runs. Two plain tests then run Validate over the
 * shipped content and check which scene names count as levels.
 */
#include "host/GameHost.h"
#include "host/LevelRules.h"

#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace host {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The object named `name` among a scene's roots.
json& Root(json& scene, const std::string& name) {
    // Returns a reference into the scene, so an edit through it changes the document that is later
    // written out. The reference dies once an object is added to or erased from the same array.
    // Objects without a name are passed over.
    for (json& o : scene["objects"]) {
        if (o.value("name", "") == name) {
            return o;
        }
    }
    // A missing object throws, which fails the test, so a renamed fixture object can't leave a
    // case editing nothing.
    throw std::runtime_error("fixture has no object " + name);
}
// Erases the first object of that name and returns at once, because the erase invalidates the
// iterator the loop runs on.
void Drop(json& scene, const std::string& name) {
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->value("name", "") == name) {
            objects.erase(it);
            return;
        }
    }
    throw std::runtime_error("fixture has no object " + name);
}
// Reaches the first component and no other, so it fits objects whose tested script or collider is
// listed first. The non-const operator[] adds a missing key, so a case can also set a field the
// fixture leaves out.
json& Fields(json& object) {
    return object["components"][0]["fields"];
}

// One way of breaking the fixture level (or its tables), and what validate must say.
struct Case {
    // Becomes part of the scratch folder's path and of the test's name in gtest, so it must be
    // unique and made of letters and digits.
    const char* name;
    // Gets both scenes because the mission and medal tables are in boot while the rest is in the
    // level.
    std::function<void(json& level, json& boot)> breakIt;
    std::string says;  // empty: the level passes
};

// gtest prints the parameter through this when a case fails; without it the output would be the
// raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class LevelRulesValidate : public game::test::GameTestFixture,
                           public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // A folder per case: the loader keeps the files it has read by their path.
        root = fs::temp_directory_path() /
               ("glubbara-level-rules-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(root);
        // The copy below creates the content folder itself but not its parent, so root has to
        // exist first.
        fs::create_directories(root);
        fs::copy(HOST_FIXTURES "/levels", root / "content", fs::copy_options::recursive);
    }
    void TearDown() override {
        fs::remove_all(root);
        GameTestFixture::TearDown();
    }

    json Read(const std::string& scene) {
        std::ifstream in(root / "content" / "scenes" / (scene + ".json"));
        return json::parse(in);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before Validate opens it.
    void Write(const std::string& scene, const json& j) {
        std::ofstream(root / "content" / "scenes" / (scene + ".json")) << j.dump(1);
    }
    // Hides the free function of the same name, hence the qualified call inside. The data folder
    // lies under root and goes away with it in TearDown.
    int Validate(std::string& said) {
        HostOptions options;
        options.contentDir = (root / "content").string();
        options.dataDir = (root / "data").string();
        std::ostringstream out;
        int exit = host::Validate(options, out);
        said = out.str();
        return exit;
    }

    fs::path root;
};

TEST_P(LevelRulesValidate, NamesTheFirstBrokenRuleWithTheSceneAndObject) {
    const Case& c = GetParam();
    json level = Read("level_1");
    json boot = Read("boot");
    c.breakIt(level, boot);
    Write("level_1", level);
    Write("boot", boot);

    std::string said;
    const int exit = Validate(said);
    // A passing case needs both exit code 0 and the level's own ok line; the newline in the
    // searched text keeps a longer scene name from matching.
    if (c.says.empty()) {
        EXPECT_EQ(exit, 0) << said;
        EXPECT_NE(said.find("ok level_1\n"), std::string::npos) << said;
    } else {
        EXPECT_EQ(exit, 1) << said;
        // A substring search, so a case may give just the start of a message, and further messages
        // in the output don't fail it.
        EXPECT_NE(said.find("level_1: " + c.says), std::string::npos) << said;
        EXPECT_EQ(said.find("ok level_1"), std::string::npos) << said;
        // The boot scene is no level and is not judged.
        EXPECT_NE(said.find("ok boot\n"), std::string::npos) << said;
    }
}

// The first case changes nothing and must pass, which shows that the failures below come from each
// case's own edit.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, LevelRulesValidate,
    ::testing::Values(
        Case{"AsShipped", [](json&, json&) {}, ""},
        Case{"PitFloorUnderTheSheet",
             [](json& l, json&) {
                 // A solid box with its top at y -10 (middle at -10.5, height 1), added with no
                 // kill volume below it, must leave the level valid. The extra braces around the
                 // component make the JSON list an array of one object.
                 l["objects"].push_back(
                     {{"name", "PitFloor"},
                      {"position", {0, -10.5, 10}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"fields", {{"size", {40, 1, 50}}}}}}}});
             },
             ""},
        Case{"WrongLevelNumber", [](json& l, json&) { Fields(Root(l, "LevelData"))["level"] = 2; },
             "object 'LevelData': level is 2, the scene's number is 1"},
        Case{"NoLevelData", [](json& l, json&) { Drop(l, "LevelData"); },
             "object 'LevelData': missing"},
        Case{"NoCamera3D", [](json& l, json&) { Drop(l, "Camera 3D"); },
             "object 'Camera 3D': missing"},
        Case{"NoGoldSounds", [](json& l, json&) { Drop(l, "gold_sounds"); },
             "object 'gold_sounds': missing"},
        Case{"OneRespawnPoint", [](json& l, json&) { Root(l, "AllRespawn")["children"].erase(1); },
             "object 'AllRespawn': needs at least two respawn points (objects under it with a "
             "MeshRenderer), it has 1"},
        Case{"ARespawnPointSwitchedOff",
             [](json& l, json&) { Root(l, "AllRespawn")["children"][0]["active"] = false; },
             "object 'AllRespawn': needs at least two respawn points"},
        Case{"NoCameraShake", [](json& l, json&) { Root(l, "Camera 3D").erase("children"); },
             "object 'Camera 3D': has no CameraShake"},
        Case{"NoFinish", [](json& l, json&) { Drop(l, "Finish"); },
             "object 'ButtonStopScript (the finish)': no object carries it"},
        Case{"NoStartLine", [](json& l, json&) { Drop(l, "start_line"); },
             "object 'StartScript (the start line)': no object carries it"},
        Case{"ThreeSecretAreas",
             [](json& l, json&) {
                 // Copied by value, since push_back may move the array's elements and leave a
                 // reference dangling.
                 json third = Root(l, "SecretArea_2");
                 third["name"] = "SecretArea_3";
                 l["objects"].push_back(third);
             },
             "object 'SecretArea_3': a level holds exactly two secret areas, this one 3"},
        Case{"OneSecretArea", [](json& l, json&) { Drop(l, "SecretArea_2"); },
             "object 'SecretArea_1': a level holds exactly two secret areas, this one 1"},
        Case{"SameEmeraldTwice",
             [](json& l, json&) { Fields(Root(l, "Emerald_2"))["idEmerald"] = 1; },
             "object 'Emerald_2': emerald id 1 is also the id of 'Emerald_1'"},
        Case{"TwoMissions",
             [](json&, json& b) {
                 // Ids and goals are shortened together so that the lists still match. Missions
                 // count from 0 in the message: 0 and 1 are present, 2 is the missing one.
                 Fields(Root(b, "MissionsData"))["level_1"] = {0, 1};
                 Fields(Root(b, "MissionsData"))["value_1"] = {12, 2};
             },
             "object 'MissionsData': level_1 has no mission 2 (three are needed)"},
        Case{"FourMissions",
             [](json&, json& b) {
                 Fields(Root(b, "MissionsData"))["level_1"] = {0, 1, 4, 5};
                 Fields(Root(b, "MissionsData"))["value_1"] = {12, 2, 10, 3};
             },
             "object 'MissionsData': level_1 has more than three missions"},
        Case{"GoldGoalBelowTheCoins",
             [](json&, json& b) { Fields(Root(b, "MissionsData"))["value_1"][0] = 11; },
             "object 'MissionsData': level_1's gold goal is 11, the coins placed are worth 12"},
        Case{"ACoinMoreThanTheGoal",
             [](json& l, json&) {
                 // One coin goes from 1 to 2, so the sum rises from 12 to 13 while the goal stays
                 // at 12.
                 Root(l, "Coins")["children"][0]["components"][0]["fields"]["value"] = 2;
             },
             "object 'MissionsData': level_1's gold goal is 12, the coins placed are worth 13"},
        Case{"ANitroCoinIsNoGold",
             [](json& l, json&) {
                 // The coin worth 1 drops out of the sum, which leaves 11 against the goal of 12.
                 Root(l, "Coins")["children"][0]["components"][0]["fields"]["nitroGold"] = true;
             },
             "object 'MissionsData': level_1's gold goal is 12, the coins placed are worth 11"},
        Case{"NoMissionTable", [](json&, json& b) { Drop(b, "MissionsData"); },
             "object 'MissionsData': no mission table"},
        Case{"MedalTimesOutOfOrder",
             [](json&, json& b) {
                 // Iron at 60 is slower than wood at 45, which breaks the first comparison; 60 >
                 // 30 > 0 still holds.
                 Fields(Root(b, "MedalReference"))["level_1"] = {45, 60, 30};
             },
             "object 'MedalReference': level_1's medal times 45, 60, 30 are not wood > iron > "
             "gold > 0"},
        Case{"NoMedalTimes",
             [](json&, json& b) { Fields(Root(b, "MedalReference"))["level_1"] = json::array(); },
             "object 'MedalReference': level_1 needs three medal times"},
        Case{"KillSheetShortOfTheFloorsEnd",
             [](json& l, json&) {
                 // Centred on z 8 and 20 long, the sheet spans z -2 to 18, so the point at z 19 is
                 // uncovered. Its width, x -20 to 20, still covers x -4, so the gap is along z
                 // alone.
                 json& sheet = Root(l, "KillSheet");
                 sheet["position"] = {0, -8, 8};
                 Fields(sheet)["size"] = {40, 2, 20};
             },
             "object 'Floor': no kill volume under its surface at x -4.0, z 19.0"},
        Case{"KillSheetSwitchedOff", [](json& l, json&) { Root(l, "KillSheet")["active"] = false; },
             "object 'Floor': no kill volume under its surface"},
        Case{"KillSheetAboveTheFloor",
             [](json& l, json&) {
                 Root(l, "KillSheet")["position"] = {0, 8, 10};
             },
             "object 'Floor': no kill volume under its surface"},
        Case{"SolidColliderAfterATrigger",
             [](json& l, json&) {
                 // The trigger box comes before the solid one, so a check that looked at just the
                 // first collider would miss this ledge.
                 l["objects"].push_back(
                     {{"name", "Ledge"},
                      {"position", {30, 0, 10}},
                      {"components",
                       {{{"type", "BoxCollider"},
                         {"fields", {{"isTrigger", true}, {"size", {3, 3, 3}}}}},
                        {{"type", "BoxCollider"}, {"fields", {{"size", {2, 1, 2}}}}}}}});
             },
             "object 'Ledge': no kill volume under its surface"},
        Case{"PillarBesideTheSheet",
             [](json& l, json&) {
                 // The floor stays covered here, so the message has to name the pillar: each solid
                 // object is judged by its own place.
                 Root(l, "Pillar")["position"] = {30, 1, 12};
             },
             "object 'Pillar': no kill volume under its surface"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Every shipped scene, the levels among them, keeps the rules.
TEST(LevelRules, TheShippedContentPasses) {
    HostOptions options;
    options.contentDir = GLUBBARA_CONTENT_DIR;
    options.dataDir =
        (fs::temp_directory_path() / ("glubbara-level-rules-shipped-" + std::to_string(::getpid())))
            .string();
    std::ostringstream out;
    EXPECT_EQ(Validate(options, out), 0) << out.str();
    std::ifstream in(std::string(GLUBBARA_CONTENT_DIR) + "/build.json");
    // Held in a variable: a range over a part of a temporary would outlive the temporary.
    const json build = json::parse(in);
    // Exit code 0 alone would not show that a scene had been looked at, so each one listed in the
    // build must have its ok line.
    for (const auto& scene : build["scenes"]) {
        EXPECT_NE(out.str().find("ok " + scene.get<std::string>() + "\n"), std::string::npos)
            << out.str();
    }
    fs::remove_all(options.dataDir);
}

TEST(LevelRules, OnlyScenesNamedLevelAndANumberAreLevels) {
    // The number has to start with a digit from 1 to 9 and run to the end of the name, so a
    // leading zero, a sign or a trailing letter gives no level. The prefix is case-sensitive.
    const std::pair<const char*, std::optional<int>> cases[] = {{"level_1", 1},
                                                                {"level_16", 16},
                                                                {"level_", std::nullopt},
                                                                {"level_0", std::nullopt},
                                                                {"level_01", std::nullopt},
                                                                {"level_2b", std::nullopt},
                                                                {"hazards", std::nullopt},
                                                                {"Level_1", std::nullopt},
                                                                {"level_-1", std::nullopt}};
    for (const auto& [scene, level] : cases) {
        EXPECT_EQ(LevelRules::LevelOfScene(scene), level) << scene;
    }
}

}  // namespace
}  // namespace host
