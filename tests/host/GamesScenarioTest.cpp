#include "tests/host/ScenarioTestSupport.h"

#include "engine/core/Runtime.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/GamesAnswers.h"
#include "engine/platform/LocalGamesService.h"
#include "game/services/GPGSIds.h"
#include "game/services/GooglePlayGamesScript.h"
#include "host/PrefsCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>

namespace host {
namespace {

constexpr const char* kBoard = "LevelCore/PanelEnd/panel/ranking/";
constexpr int kSecondResults = 2760;

// The tutorial finished twice on a fresh install with the machine's own games service: the
// second run stands two seconds longer where the glider's explanation showed the first time.
class GamesScenario : public test::ScenarioTest {
protected:
    void SetUp() override {
        Prepare("games", "loop");
        options.scene.clear();
        options.language = "English";
        options.inputFile = std::string(HOST_FIXTURES) + "/games/tutorial_twice.json";
    }
    std::string Scene() const { return state["scene"]; }
    std::string Text(const std::string& path) const {
        return Fields(path, "Text")["text"].get<std::string>();
    }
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
    // The service as the run left it in the data folder.
    std::unique_ptr<engine::LocalGamesService> Service() const {
        auto games = engine::LocalGamesService::FromConfig(engine::JsonFile::Read(
            std::string(GLUBBARA_CONTENT_DIR) + "/" + game::GPGSIds::kConfigFile));
        games.file = dataDir / engine::LocalGamesService::kFileName;
        return std::make_unique<engine::LocalGamesService>(std::move(games));
    }

    engine::test::ScopedEnvironment name{engine::LocalGamesService::kNameVariable,
                                         "Ana Lúcia dos Santos"};
};

TEST_F(GamesScenario, TwoFinishesPostBothTimesTheBoardShowsTheBetterAndAchievementsUnlockOnce) {
    const std::string summary = AfterFreshInstall(kSecondResults);
    EXPECT_EQ(Scene(), "level_1");
    EXPECT_TRUE(Object("LevelCore/PanelEnd")["active"].get<bool>());
    const std::string slower = Text("LevelCore/PanelEnd/panel/time");
    const std::string best = Text("LevelCore/PanelEnd/panel/best");
    EXPECT_NE(slower, best) << "two finishes, two times";

    // Both times posted, in milliseconds; the slower one second.
    const std::string board = game::GPGSIds::Leaderboard(1);
    std::unique_ptr<engine::LocalGamesService> games = Service();
    const auto posted = games->Posted(board);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_LT(posted[0].value, posted[1].value);
    EXPECT_GT(posted[1].value - posted[0].value, 1900) << "the two seconds stood";

    // The weekly board names the player once, with the better time, and gives the place.
    int rows = 0;
    std::string place;
    for (int i = 0; i < 3; ++i) {
        const std::string row = std::to_string(i);
        EXPECT_EQ(Text(kBoard + ("pos_" + row)), row == "0" ? "1." : row == "1" ? "2." : "3.");
        EXPECT_FALSE(Text(kBoard + ("name_" + row)).empty());
        if (Text(kBoard + ("name_" + row)) == "ANA LÚCIA") {
            ++rows;
            place = std::to_string(i + 1) + ". ANA LÚCIA";
            EXPECT_EQ(Text(kBoard + ("score_" + row)), Text(std::string(kBoard) + "ranking_time"));
        }
    }
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Text(std::string(kBoard) + "ranking_name"), place);
    // The screen's own best time and the board's agree on the better run, in their own forms.
    const std::string boardTime = Text(std::string(kBoard) + "ranking_time");
    EXPECT_EQ(best.substr(0, best.size() - 3), boardTime.substr(0, boardTime.size() - 3));

    // The first finish's gold medal and three stars, each confirmed once; the second finish
    // asked again for the medal's and found it done.
    const std::map<std::string, std::string> saved = SavedState();
    using A = game::GooglePlayGamesScript::achievements;
    for (A unlocked : {A::first_medal, A::stars_3}) {
        const std::string& id = game::GooglePlayGamesScript::AchievementId(unlocked);
        EXPECT_EQ(saved.count(id) ? saved.at(id) : "", "1") << id;
    }
    EXPECT_EQ(saved.at("CancelGooglePlay"), "0");
    const auto unlockedAt = games->Unlocked();
    EXPECT_EQ(unlockedAt.size(), 2u);

    // The same run again from a fresh install, as a new process would start it, ends in the
    // same state.
    games.reset();
    game::test::ResetClassWideState();
    EXPECT_EQ(AfterFreshInstall(kSecondResults), summary);
}

}  // namespace
}  // namespace host
