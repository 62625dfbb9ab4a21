#include "tests/host/ScenarioTestSupport.h"

#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"
#include "engine/prefs/PrefsStore.h"
#include "host/GameHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace host {
namespace {

constexpr int kFrames = 140;
// Cards of the glider: the one spent reaching level 5 and the 35 its next level needs.
constexpr int kGliderCards = 36;

// The menu played headless on a save that can afford the glider's next level.
class ShopsScenario : public test::ScenarioTest {
protected:
    void SetUp() override {
        Prepare("menu", "upgrade_glider");
        options.language = "English";
    }
    void Seed() {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        auto store = engine::PrefsStore::OpenInFolder(dataDir, GLUBBARA_CONTENT_DIR);
        store->SetObscuredInt("mySeagull", kGliderCards);
        store->SetObscuredInt("mygold", 500);
    }
    int Saved(const char* key, int fallback) const {
        auto store = engine::PrefsStore::OpenInFolder(dataDir, GLUBBARA_CONTENT_DIR);
        return store->GetObscuredInt(key, fallback);
    }
    const nlohmann::json& Upgrade() const { return Fields("PanelUpgrade", "PanelUpgradeScript"); }
    const nlohmann::json& Fields(const std::string& key, const std::string& type) const {
        return Component(key, type)["fields"];
    }
};

TEST_F(ShopsScenario, TheUpgradeTabsGliderCardBuysItsNextLevelForGold) {
    Seed();
    const std::string summary = After(kFrames);
    EXPECT_EQ(Saved("levelSeagull", 0), 6);
    EXPECT_EQ(Saved("mygold", 0), 500 - 450);
    // The pop-up shows the new level, now out of cards for the next.
    EXPECT_FALSE(Upgrade()["canLevel"].get<bool>());
    EXPECT_EQ(Component("MenuCanvas/Sections/UpgradeSection/PanelUpgrade/popUp/window/stats/"
                        "durationValue",
                        "Text")["fields"]["text"],
              "2.8 sec");
    bool logged = false;
    for (const auto& e : state["analytics"]) {
        logged = logged || (e["name"] == "Upgrade_fly" && e["value"] == "seagull");
    }
    EXPECT_TRUE(logged);

    // The same save played again, as a new start of the program, gives the same run.
    game::test::ResetClassWideState();
    Seed();
    EXPECT_EQ(After(kFrames), summary);
}

}  // namespace
}  // namespace host
