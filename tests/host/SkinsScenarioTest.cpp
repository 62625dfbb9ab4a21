#include "tests/host/ScenarioTestSupport.h"

#include "host/PrefsCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace host {
namespace {

constexpr const char* kPanel = "MenuCanvas/Sections/UpgradeSection/PanelSkins/";

// A skin bought and chosen in the menu's skins panel, then worn in a level: played by
// content/input/skins.json on a save with the tutorial done and ten Bonnet cards.
class SkinsScenario : public test::ScenarioTest {
protected:
    void SetUp() override {
        Prepare("boot", "skins");
        options.language = "English";
    }
    void Save(const std::string& key, const std::string& value) {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunPrefsSet(options, {key, value, "", false}, out, err), 0) << err.str();
    }
    std::string Run(int frames) {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Save("tutoFinish", "1");
        Save("skins_value_Render_Bonnet", "10");
        return After(frames);
    }
};

TEST_F(SkinsScenario, ABoughtSkinIsChosenAndWornInTheNextLevel) {
    // The card shows the Bonnet's price; the wallet holds just enough.
    Run(75);
    EXPECT_EQ(state["scene"], "menu");
    EXPECT_EQ(Fields(std::string(kPanel) + "Preview/Buy/Price", "Text")["text"], "200");
    EXPECT_TRUE(Object(std::string(kPanel) + "Preview/Buy")["active"].get<bool>());
    EXPECT_EQ(Component("SkinPreview/model", "SkinsPlayerScript")["state"]["worn"], "Render_Bonnet")
        << "the preview wears the card chosen";

    Run(90);
    EXPECT_TRUE(Object(std::string(kPanel) + "Preview/Owned")["active"].get<bool>());
    EXPECT_EQ(Fields("MenuCanvas/TopBar/Gold/Value", "Text")["text"], "0");

    // In the level the character wears it: the beanie on, the everyday cap off.
    const std::string first = Run(300);
    EXPECT_EQ(state["scene"], "level_1");
    EXPECT_EQ(Component("Tirlo/tirlo", "SkinsPlayerScript")["state"]["worn"], "Render_Bonnet");
    EXPECT_TRUE(Object("Tirlo/tirlo/body/bonnet")["active"].get<bool>());
    EXPECT_FALSE(Object("Tirlo/tirlo/body/normalHat")["active"].get<bool>());
    EXPECT_TRUE(Object("Tirlo/tirlo/body/normalEyes")["active"].get<bool>());

    // The same run again gives the same summary, digest included.
    EXPECT_EQ(Run(300), first);
}

}  // namespace
}  // namespace host
