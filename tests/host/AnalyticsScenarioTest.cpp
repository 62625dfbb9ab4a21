#include "tests/host/ScenarioTestSupport.h"

#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"
#include "engine/prefs/PrefsStore.h"
#include "game/progress/Timestamp.h"
#include "game/services/AnalyticsCatalogue.h"
#include "host/CommandLine.h"
#include "host/PrefsCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

// The analytics log a real start leaves: the tutorial played from a fresh install through the
// boot scene by content/input/loop.json, in English and in Chinese.
class AnalyticsScenario : public test::ScenarioTest {
protected:
    void SetUp() override {
        Prepare("boot", "loop");
        options.scene.clear();
        options.language = "English";
    }

    std::vector<nlohmann::json> Log() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    std::vector<nlohmann::json> Named(const std::string& service, const std::string& prefix) const {
        std::vector<nlohmann::json> found;
        for (const auto& line : Log()) {
            if (line["service"] == service && line["name"].get<std::string>().starts_with(prefix)) {
                found.push_back(line);
            }
        }
        return found;
    }
    // The tour of content/input's loop, the menu and level 2, on a save with gems to spend and
    // no shield, so that the shield button offers one.
    void PrepareTour() {
        options.inputFile = std::string(HOST_FIXTURES) + "/analytics_tour.json";
        // The tutorial's group draw with this seed puts the player in the test group.
        options.seed = 7;
        std::filesystem::create_directories(dataDir);
        for (const char* key : {"mydiamond", "nbrShield"}) {
            std::ostringstream out, err;
            const std::string value = std::string(key) == "mydiamond" ? "40" : "0";
            ASSERT_EQ(RunPrefsSet(options, {key, value, "int", true}, out, err), 0) << err.str();
        }
    }
    static constexpr int kTourDone = 3840;

    float EndTime() const { return Fields("LevelCore/LevelData", "LevelDataScript")["endTime"]; }
};

// The frame by which the tutorial's results are up.
constexpr int kTutorialDone = 1290;

TEST_F(AnalyticsScenario, TheBootSceneStartsTheDesignEventsSoTheTutorialIsRecorded) {
    AfterFreshInstall(kTutorialDone);
    const auto launch = Named("design", "Launch:");
    ASSERT_EQ(launch.size(), 1u);
    EXPECT_EQ(launch[0]["name"], "Launch:1");
    EXPECT_EQ(launch[0]["value"], 1.0);

    EXPECT_EQ(Named("design", "Tutorial:Start").size(), 1u);
    std::vector<std::string> zones;
    for (const auto& line : Named("design", "Tutorial:")) {
        if (line["name"] != "Tutorial:Start") {
            zones.push_back(line["name"]);
        }
    }
    EXPECT_GE(zones.size(), 3u) << testing::PrintToString(zones);
    for (const std::string& zone : zones) {
        const auto* row =
            game::AnalyticsCatalogue::Find(game::AnalyticsCatalogue::Service::Design, zone);
        ASSERT_NE(row, nullptr) << zone;
        EXPECT_EQ(row->sender, "TutorialAreaScript") << zone;
    }

    const auto timer = Named("design", "Timer:");
    ASSERT_EQ(timer.size(), 1u);
    EXPECT_EQ(timer[0]["name"], "Timer:1");
    EXPECT_NEAR(timer[0]["value"].get<double>(), EndTime(), 1e-4);
    EXPECT_EQ(Named("event", "Launch_1").size(), 1u);
    EXPECT_EQ(Named("design", "Level:1:").size(), 1u);
}

// One event of the log, as its line reads without the time.
std::string Said(const nlohmann::json& line) {
    std::string text = line["name"].get<std::string>();
    if (line["param"].is_string()) {
        text +=
            " " + line["param"].get<std::string>() + "=" +
            (line["value"].is_string() ? line["value"].get<std::string>() : line["value"].dump());
    }
    return text;
}

TEST_F(AnalyticsScenario, ATourOfTheMenuAndASecondLevelSendsWhatEachStepReports) {
    PrepareTour();
    After(kTourDone);
    ASSERT_EQ(state["scene"], "level_2");

    std::vector<std::string> events;
    for (const auto& line : Log()) {
        if (line["service"] == "event") {
            events.push_back(Said(line));
        }
    }
    const std::vector<std::string> expected{"Launch_1 level=1",
                                            "Choosen AB=choosen",
                                            "Skip_show",
                                            "Skip_bd",
                                            "Share from=level",
                                            "MenuScene",
                                            "Show_shop from=normal",
                                            "Show_challenge from=normal",
                                            "Show_settings from=normal",
                                            "emerald_unlock_level level=3",
                                            "rewarded_unlock_boss",
                                            "rewarded_video",
                                            "Launch_2 level=2",
                                            "rewarded_shield",
                                            "rewarded_video",
                                            "UseBoost boost=sleep",
                                            "Rez level=2"};
    EXPECT_EQ(events, expected);

    const auto deaths = Named("design", "Die:");
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0]["name"], "Die:2:KillVolume");
    EXPECT_EQ(deaths[0]["value"], 1.0);
    // The tour refused personalised ads in the dialog the tutorial opened.
    EXPECT_EQ(state["globals"]["RGPDScript.answered"], true);
    EXPECT_EQ(state["globals"]["RGPDScript.personalAds"], false);
    std::ostringstream saved;
    EXPECT_EQ(RunPrefsCommand(options, "get", "personalAds", saved), 0);
    EXPECT_NE(saved.str().find("personalAds = 1"), std::string::npos) << saved.str();
}

TEST_F(AnalyticsScenario, InChineseOnlyTheEventsMarkedForItAreSent) {
    options.language = "ChineseSimplified";
    PrepareTour();
    After(kTourDone);
    ASSERT_EQ(state["scene"], "level_2");
    const auto log = Log();
    ASSERT_FALSE(log.empty());
    for (const auto& line : log) {
        using Service = game::AnalyticsCatalogue::Service;
        const Service service = line["service"] == "design" ? Service::Design : Service::Event;
        const auto* row = game::AnalyticsCatalogue::Find(
            service, line["name"].get<std::string>(),
            line["param"].is_string() ? line["param"].get<std::string>() : "",
            line["value"].is_string() ? line["value"].get<std::string>() : "");
        ASSERT_NE(row, nullptr) << line.dump();
        EXPECT_TRUE(row->sentInChinese) << line.dump();
    }
    // Still sent: the comic's skip, the results screen's share, the finish's time and medal,
    // the death.
    EXPECT_EQ(Named("event", "Skip_show").size(), 1u);
    EXPECT_EQ(Named("event", "Skip_bd").size(), 1u);
    EXPECT_EQ(Named("event", "Share").size(), 1u);
    EXPECT_EQ(Named("design", "Timer:1").size(), 1u);
    EXPECT_EQ(Named("design", "Level:1:").size(), 1u);
    EXPECT_EQ(Named("design", "Die:2:").size(), 1u);
    // Not sent: launches, zones, tabs, the purchases and videos, the boost, the revive.
    for (const char* prefix :
         {"Launch_", "Choosen", "MenuScene", "Show_", "emerald_", "rewarded_", "UseBoost", "Rez"}) {
        EXPECT_TRUE(Named("event", prefix).empty()) << prefix;
    }
    EXPECT_TRUE(Named("design", "Launch:").empty());
    // The tutorial's start goes in every language, its zones do not.
    const auto tutorial = Named("design", "Tutorial:");
    ASSERT_EQ(tutorial.size(), 1u);
    EXPECT_EQ(tutorial[0]["name"], "Tutorial:Start");
}

// The shops of the menu and a level's boost offer, each on a save prepared for its purchases.
class AnalyticsShops : public AnalyticsScenario {
protected:
    std::unique_ptr<engine::PrefsStore> Seed(const std::string& scene, const std::string& script) {
        Prepare(scene, script);
        options.language = "English";
        options.inputFile = std::string(HOST_FIXTURES) + "/" + script + ".json";
        std::filesystem::create_directories(dataDir);
        auto store = engine::PrefsStore::OpenInFolder(dataDir, GLUBBARA_CONTENT_DIR);
        store->SetObscuredInt("mydiamond", 1000);
        return store;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (const auto& line : Log()) {
            events.push_back(Said(line));
        }
        return events;
    }
};

TEST_F(AnalyticsShops, TheUpgradeTheMissingGoldOfferThePromotionAGoldPackAndACardReportThemselves) {
    {
        auto store = Seed("menu", "analytics_shops");
        options.scene.clear();  // through the boot scene, to the menu
        store->SetInt("tutoFinish", 1);
        // The TNT's next level in cards (36 spent reaching level 5, 35 more), not in gold.
        store->SetObscuredInt("myTNT", 71);
        store->SetObscuredInt("mygold", 100);
        // The promotion was due yesterday and has not been shown yet.
        const auto yesterday = std::chrono::system_clock::now() - std::chrono::hours(24);
        store->SetString("promoStart", std::to_string(game::Timestamp::Encode(yesterday)));
    }
    After(400);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "MenuScene", "emerald_need from=panelNeed", "Upgrade_tnt upgrade=tnt",
                            "Show_promo from=normal", "Show_shop from=normal",
                            "emerald_gold_medium from=gold", "buy_cards_a cards=a"}));
}

TEST_F(AnalyticsShops, TheRatingPromptTheSettingsAndTheLivesOfferReportThemselves) {
    struct Case {
        const char* script;
        const char* language;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"analytics_settings",
         "English",
         {"MenuScene", "Rate_later rate=go", "Show_settings from=normal", "ToggleOption sounds=off",
          "Rate_option rate=go", "Share from=settings", "emerald_life from=menu"}},
        {"analytics_rate", "English", {"MenuScene", "Rate_panelRate rate=go"}},
        {"analytics_rate_never", "English", {"MenuScene", "Rate_never rate=go"}},
        // In Chinese the settings' share goes unsent with all the rest.
        {"analytics_settings", "ChineseSimplified", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.language);
        // Each run a new start of the program.
        game::test::ResetClassWideState();
        {
            auto store = Seed("menu", c.script);
            options.language = c.language;
            options.scene.clear();  // through the boot scene, to the menu
            store->SetInt("tutoFinish", 1);
            store->SetInt("unlock_level_2", 1);
            store->SetInt("newunlock_level_3",
                          1);  // opened by the map's pass, which asks for a rating
            store->SetObscuredInt("mydiamond", 40);
            store->SetObscuredInt("mylife", 5);
        }
        After(420);
        EXPECT_EQ(Events(), c.events);
        test::KeepAnalyticsLog(dataDir,
                               test::CurrentTestName() + "." + c.script + "." + c.language);
    }
}

TEST_F(AnalyticsShops, AnEmptyBoostButtonsOfferSellsASmallPackForGems) {
    {
        auto store = Seed("level_2", "analytics_boost_offer");
        store->SetObscuredInt("nbrShield", 0);
    }
    After(80);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"Launch_2 level=2", "emerald_shield size=small"}));
}

// A boost used in the daily challenge reports as the challenge's, on Friday the 25th of December
// 2026 at 10:00 (level 1), both clocks held still.
TEST_F(AnalyticsShops, ABoostInTheDailyChallengeIsTheChallengesBoost) {
    engine::ManualDeviceClock device(engine::Instant{}, "Europe/Paris");
    const engine::Instant now = device.FromLocal({2026, 12, 25, 10, 0, 0});
    device.Set(now);
    engine::ManualTrustedClock trusted(now);
    engine::Clocks::SetDevice(&device);
    engine::Clocks::SetTrusted(&trusted);
    {
        auto store = Seed("menu", "analytics_challenge");
        options.scene.clear();  // through the boot scene, to the menu
        store->SetInt("tutoFinish", 1);
    }
    After(120);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"MenuScene", "Show_challenge from=normal",
                                        "challenge_launch boost=shield", "Launch_1 level=1",
                                        "Launch:1", "challenge_boost boost=shield"}));
    // The clocks are this test's own: none outlives it.
    engine::Clocks::SetDevice(nullptr);
    engine::Clocks::SetTrusted(nullptr);
}

// `glubbara analytics tail` over a log written for it.
TEST(AnalyticsTailTest, ShowsTheLastEventsReadablyAndMarksStrangers) {
    engine::test::TempFolder data;
    {
        std::ofstream log(data.Path() / "analytics.jsonl");
        log << R"({"service":"event","name":"MenuScene","param":null,"value":null,"time":"T1"})"
            << "\n"
            << R"({"service":"design","name":"Timer:3","param":null,"value":41.5,"time":"T2"})"
            << "\n"
            << R"({"service":"event","name":"Share","param":"from","value":"level","time":"T3"})"
            << "\n"
            << R"({"service":"event","name":"Mystery","param":null,"value":null,"time":"T4"})"
            << "\n";
    }
    const WindowCommands none;
    auto run = [&](std::vector<std::string> args, std::string& printed) {
        std::vector<const char*> argv{"glubbara", "--data-dir", data.Path().c_str()};
        for (const std::string& arg : args) {
            argv.push_back(arg.c_str());
        }
        std::ostringstream out, err;
        const int status =
            RunCommandLine(static_cast<int>(argv.size()), argv.data(), none, out, err);
        printed = out.str() + err.str();
        return status;
    };
    std::string printed;
    ASSERT_EQ(run({"analytics", "tail", "-n", "3"}, printed), 0) << printed;
    std::vector<std::string> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u) << printed;
    EXPECT_NE(lines[0].find("design Timer:3 41.5"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Share from=level"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].find("not in the catalogue"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("Mystery  [not in the catalogue]"), std::string::npos) << lines[2];

    std::filesystem::remove(data.Path() / "analytics.jsonl");
    EXPECT_EQ(run({"analytics", "tail"}, printed), 1);
    EXPECT_NE(printed.find("no analytics log"), std::string::npos) << printed;
}

}  // namespace
}  // namespace host
