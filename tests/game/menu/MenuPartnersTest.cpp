/*
 * Checks how the menu manager drives section panels that it knows by operation name alone. The
 * fixture loads the menu scene and hangs a recording panel on three of the manager's references.
 * The tests then step a frame or call the manager's Go methods, and compare the recorded calls and
 * the analytics events with the expected lists. The panels are attached before any frame is
 * stepped, because the manager may already call them in the first one.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeBuilder.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/MenuManagerScript.h"
#include "game/menu/PanelShopScript.h"
#include "game/progress/GameSettingsScript.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Stands in for the panels a section will hold (the card shop, the gem shop, the challenge):
// the menu reaches them only by their operations' names.
class SectionPanel : public engine::Component {
public:
    void StopNotif() { calls.push_back("StopNotif"); }
    void HideOnglet() { calls.push_back("HideOnglet"); }
    void Refresh() { calls.push_back("Refresh"); }
    // Names in the order of the calls. Repeats are kept, so the size counts calls.
    std::vector<std::string> calls;
};

// The strings have to match the names the menu calls. The registry is a single shared instance
// while gtest builds a fixture for each test, so the constructor passes this function to
// RegisterOnce.
void RegisterSectionPanel() {
    engine::TypeRegistry::Instance()
        .Register<SectionPanel>("MenuTestSectionPanel")
        .Operation("StopNotif", &SectionPanel::StopNotif)
        .Operation("HideOnglet", &SectionPanel::HideOnglet)
        .Operation("Refresh", &SectionPanel::Refresh);
}

class MenuPartnersTest : public test::GameTestFixture {
protected:
    MenuPartnersTest() {
        engine::test::RegisterOnce(RegisterSectionPanel);
        engine::Application::SetSystemLanguage("English");
        runtime.scenes().LoadNow("menu");
        menu = engine::GameObject::Find("MenuManager")->GetComponent<MenuManagerScript>();
        menu->shopCardsScript = Panel("ShopCards", cards);
        menu->panelShop = Panel("PanelShop", shop);
        menu->panelChallenge = Panel("PanelChallenge", challenge);
    }
    // Gives back the reference the menu holds and, through out, the component whose calls the test
    // reads.
    static engine::Ref<engine::GameObject> Panel(const char* name, SectionPanel*& out) {
        engine::GameObject* object = engine::GameObject::Create(name);
        out = object->AddComponent<SectionPanel>();
        return engine::Ref<engine::GameObject>(object);
    }
    // An event without a parameter gives its bare name, and one with a parameter adds a space and
    // its value, as in "Show_shop normal". std::get throws if that value is not a string.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : analytics.Events()) {
            names.push_back(e.name + (e.param.empty() ? "" : " " + std::get<std::string>(e.value)));
        }
        return names;
    }

    MenuManagerScript* menu = nullptr;
    SectionPanel* cards = nullptr;
    SectionPanel* shop = nullptr;
    SectionPanel* challenge = nullptr;
};

TEST_F(MenuPartnersTest, TheShopTabClearsTheCardBadgeAndShowsARunningPromotionOnce) {
    runtime.Step(kFrame);
    menu->GoShop();
    EXPECT_EQ(cards->calls, std::vector<std::string>{"StopNotif"});
    EXPECT_TRUE(shop->calls.empty());

    PanelShopScript::promoOn = true;
    menu->GoShop();
    EXPECT_EQ(shop->calls, std::vector<std::string>{"HideOnglet"});
    EXPECT_EQ(cards->calls.size(), 2u);
    // The promotion is logged before the shop itself.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"MenuScene", "Show_shop normal",
                                                      "Show_promo normal", "Show_shop normal"}));
    // The jumps to the packs clear the badge too, with no promotion shown.
    menu->GoShopGems();
    menu->GoShopGold();
    // Two GoShop calls and two jumps make four StopNotif calls.
    EXPECT_EQ(cards->calls.size(), 4u);
    EXPECT_EQ(shop->calls.size(), 1u);
    EXPECT_TRUE(challenge->calls.empty());
}

TEST_F(MenuPartnersTest, AReturnFromTheChallengeRefreshesItsPanel) {
    // Set between the load and the first frame, since that frame picks the opening section.
    engine::GameObject::Find("GameSettings")->GetComponent<GameSettingsScript>()->challenge = true;
    runtime.Step(kFrame);
    EXPECT_EQ(challenge->calls, std::vector<std::string>{"Refresh"});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"MenuScene", "Show_challenge normal"}));
}

TEST_F(MenuPartnersTest, NoEventIsSentInChinese) {
    // Set before the first frame, so that even the MenuScene event is held back.
    LanguageScript::chinese = true;
    runtime.Step(kFrame);
    menu->GoShop();
    menu->GoSettings();
    EXPECT_TRUE(analytics.Events().empty());
    // The sections still switch.
    EXPECT_EQ(menu->section(), MenuManagerScript::kSettings);
    EXPECT_EQ(cards->calls.size(), 1u);
}

}  // namespace
}  // namespace game
