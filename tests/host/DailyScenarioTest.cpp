#include "tests/host/ScenarioTestSupport.h"

#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"
#include "game/progress/Timestamp.h"
#include "host/PrefsCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>

namespace host {
namespace {

constexpr const char* kPanel = "MenuCanvas/Sections/ChallengeSection/PanelChallenge/";

// The day's gift and the daily challenge, played by content/input/challenge.json from plain
// start-up on a save whose tutorial is done and whose calendar is due, on Friday the 25th of
// December 2026 at 10:00 (level 1, shields), both clocks held still.
class DailyScenario : public test::ScenarioTest {
protected:
    DailyScenario()
        : device(engine::Instant{}, "Europe/Paris"),
          trusted(engine::Instant{}),
          now(device.FromLocal({2026, 12, 25, 10, 0, 0})) {
        device.Set(now);
        trusted.Set(now);
        engine::Clocks::SetDevice(&device);
        engine::Clocks::SetTrusted(&trusted);
    }

    void SetUp() override {
        Prepare("boot", "challenge");
        options.scene.clear();
        options.language = "English";
    }

    // A fresh install whose tutorial is finished and whose calendar has started with its gift
    // due, run for `frames`.
    std::string Play(int frames) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        for (const char* key : {"tutoFinish", "firstDailyGift"}) {
            std::ostringstream out;
            EXPECT_EQ(RunPrefsSet(options, {key, "1", "int", false}, out, out), 0) << out.str();
        }
        return After(frames);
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
    bool Active(const std::string& path) const { return Object(path)["active"].get<bool>(); }
    bool TierAnimated(int tier) const {
        return Component(std::string(kPanel) + "window/rewards/tier_" + std::to_string(tier),
                         "Animator")["enabled"]
            .get<bool>();
    }

    engine::ManualDeviceClock device;
    engine::ManualTrustedClock trusted;
    engine::Instant now;
};

TEST_F(DailyScenario, AClaimedGiftThenAGoldChallengeRunPaysAllThreeTiers) {
    // The calendar opens over the menu on day 1; its claim pays 100 gold.
    Play(10);
    EXPECT_EQ(state["scene"], "menu");
    EXPECT_TRUE(Active("MenuCanvas/DailyGift/panel"));
    EXPECT_EQ(Fields("MenuCanvas/DailyGift/panel/window/days/day_0/day", "Text")["text"], "TODAY");
    Play(25);
    EXPECT_FALSE(Active("MenuCanvas/DailyGift/panel"));
    // The card shop's first fill began a challenge day: the tab wears its badge.
    EXPECT_TRUE(Active("MenuCanvas/Tabs/TabChallenge/ChallengeBadge"));
    // The next gift is due at midnight.
    EXPECT_EQ(SavedState()["timeReward"],
              std::to_string(game::Timestamp::Encode(device.FromLocal({2026, 12, 26, 0, 0, 0}))));

    // The challenge tab shows the day's level and reward.
    Play(45);
    EXPECT_EQ(Component("MenuManager", "MenuManagerScript")["state"]["section"], 3);
    EXPECT_FALSE(Active("MenuCanvas/Tabs/TabChallenge/ChallengeBadge"));
    EXPECT_EQ(Fields(std::string(kPanel) + "window/title", "Text")["text"], "LEVEL 1");
    EXPECT_EQ(Fields(std::string(kPanel) + "window/picture/image", "Image")["sprite"], "01");
    EXPECT_EQ(Fields(std::string(kPanel) + "window/rewards/tier_2/icon", "Image")["sprite"],
              "shield");
    EXPECT_EQ(Fields(std::string(kPanel) + "window/rewards/tier_2/value", "Text")["text"], "x2");

    // Its play button starts the run, whose times show at the start.
    Play(120);
    EXPECT_EQ(state["scene"], "level_1");
    EXPECT_TRUE(Active("LevelCore/PanelChallengeGame/panel"));
    EXPECT_EQ(Fields("LevelCore/PanelChallengeGame/panel/window/time_2/value", "Text")["text"],
              "19sec");

    // Leaving a challenge for the menu shows an interstitial at once: game time stands still
    // behind it, and the way back waits for it to close.
    const std::string behindTheAd = Play(1450);
    EXPECT_EQ(state["scene"], "level_1");
    const std::string time = behindTheAd.substr(behindTheAd.find(" time="), 12);
    EXPECT_NE(Play(1600).find(time), std::string::npos);
    EXPECT_EQ(state["scene"], "level_1");

    // Back in the menu after a gold run: the challenge tab, the three tiers paid at once and
    // animated a second later.
    const std::string line = Play(1800);
    EXPECT_EQ(state["scene"], "menu");
    EXPECT_EQ(Component("MenuManager", "MenuManagerScript")["state"]["section"], 3);
    for (int tier = 0; tier < 3; ++tier) {
        SCOPED_TRACE(tier);
        EXPECT_TRUE(
            Active(std::string(kPanel) + "window/rewards/tier_" + std::to_string(tier) + "/valid"));
        EXPECT_TRUE(TierAnimated(tier));
    }
    EXPECT_FLOAT_EQ(Fields(std::string(kPanel) + "window/rewards/progress", "Slider")["value"],
                    100.0f);
    std::map<std::string, std::string> saved = SavedState();
    const std::map<std::string, std::string> earned = {
        {"lastChallenge", "2"}, {"rewardWood", "1"},  {"rewardIron", "1"},
        {"rewardGold", "1"},    {"LastDayGift", "1"}, {"nbrShield", "7"},
    };
    for (const auto& [key, value] : earned) {
        EXPECT_EQ(saved[key], value) << key;
    }
    // A challenge run keeps no best time.
    EXPECT_EQ(saved.count("best_record1"), 0u);

    // The same save, clocks and script give the same run.
    EXPECT_EQ(Play(1800), line);
}

}  // namespace
}  // namespace host
