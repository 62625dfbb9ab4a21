/*
 * Checks the menu's pop-ups: the rating prompt, the exit confirmation and the offer of lives. The
 * fixture builds each one in code with a hidden "Main" child, and the tests call its methods or
 * press Escape, then look at the panel, the saved preferences, the wallet and the analytics
 * events. The pop-ups share one back key, so several tests put two of them side by side to see
 * which one takes a press. A frame is stepped after building and before keys are pressed.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputCodes.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/MenuManagerScript.h"
#include "game/menu/PanelLifeMenuScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/PanelQuitScript.h"
#include "game/menu/PanelRateScript.h"
#include "game/progress/GameSettingsScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The menu's pop-ups as the scene holds them: each component on an active object, its panel a
// hidden child; the panel stack beside them.
class MenuPanelsTest : public test::GameTestFixture {
protected:
    MenuPanelsTest() {
        engine::GameObject::Create("Language")->AddComponent<LanguageScript>();
        engine::GameObject::Create("PanelManager")->AddComponent<PanelManagerScript>();
    }

    // The child is switched off on its own, so it stays hidden when its parent is activated and
    // shows only once the pop-up opens it.
    static engine::GameObject* HiddenChild(engine::GameObject* parent, const char* name) {
        engine::GameObject* child = engine::GameObject::Create(name, parent);
        child->SetActive(false);
        return child;
    }

    PanelRateScript* MakeRate() {
        engine::GameObject* root = engine::GameObject::Create("PanelRate");
        // The root stays inactive while the script is added and its fields are filled, so whatever
        // runs on activation finds the panel and the text already in place. The other builders
        // keep the same order.
        root->SetActive(false);
        auto* rate = root->AddComponent<PanelRateScript>();
        rate->mainGO = HiddenChild(root, "Main");
        rate->description = root->AddComponent<engine::Text>();
        root->SetActive(true);
        return rate;
    }
    PanelQuitScript* MakeQuit() {
        engine::GameObject* root = engine::GameObject::Create("PanelQuit");
        root->SetActive(false);
        auto* quit = root->AddComponent<PanelQuitScript>();
        quit->mainGO = HiddenChild(root, "Main");
        root->SetActive(true);
        return quit;
    }
    GameSettingsScript* MakeWallet() {
        return engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
    }

    // Returns copies of the events with exactly this name, in the order they were recorded.
    // Comparing the whole result therefore also catches an event sent twice.
    std::vector<engine::AnalyticsEvent> Named(const std::string& name) const {
        std::vector<engine::AnalyticsEvent> found;
        for (const auto& e : analytics.Events()) {
            if (e.name == name) {
                found.push_back(e);
            }
        }
        return found;
    }
};

TEST_F(MenuPanelsTest, TheRatePromptsAnswersAndWhatTheyLeaveInRateLater) {
    // Each row holds the answer to call, the event it sends, the rateLater value it leaves behind
    // and how many links it opens.
    struct Case {
        void (PanelRateScript::*answer)();
        const char* event;
        int rateLater;
        int linksOpened;
    };
    const Case cases[] = {
        {&PanelRateScript::Rate, "Rate_panelRate", 0, 1},
        {&PanelRateScript::Later, "Rate_later", 1, 0},
        // "never": the map does not ask again.
        {&PanelRateScript::Close, "Rate_never", 0, 0},
    };
    PanelRateScript* rate = MakeRate();
    runtime.Step(kFrame);
    EXPECT_EQ(rate->description->text, LanguageScript::get_string(126));
    for (const Case& c : cases) {
        int opened = 0;
        // The opener counts the call and returns true, since the count is above zero after the
        // increment. No browser is involved.
        engine::Application::SetUrlOpener([&](const std::string&) { return ++opened > 0; });
        // Starting from 1 makes the reset by Show() visible: the key must read 0 before an answer
        // is given, and only Later puts it back to 1.
        engine::PlayerPrefs::SetInt("rateLater", 1);
        analytics.Clear();
        rate->Show();
        EXPECT_TRUE(rate->mainGO->activeSelf());
        EXPECT_EQ(engine::PlayerPrefs::GetInt("rateLater", -1), 0) << c.event;
        (rate->*c.answer)();
        // The opener holds a reference to this pass's local counter, so it is removed before the
        // counter goes out of scope.
        engine::Application::SetUrlOpener(nullptr);
        EXPECT_FALSE(rate->mainGO->activeSelf()) << c.event;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("rateLater", -1), c.rateLater) << c.event;
        EXPECT_EQ(Named(c.event), (std::vector<engine::AnalyticsEvent>{{c.event, "rate", "go"}}));
        EXPECT_EQ(opened, c.linksOpened) << c.event;
    }
}

TEST_F(MenuPanelsTest, TheBackKeyAnswersAShownRatePromptLaterAndLeavesAHiddenOneAlone) {
    PanelRateScript* rate = MakeRate();
    MakeQuit();
    runtime.Step(kFrame);
    PressKey(engine::KeyCode::Escape);  // hidden: the press goes to the exit confirmation
    // The fallback -1 comes back only if the key was never written, so neither showing nor
    // answering has happened.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rateLater", -1), -1);
    EXPECT_TRUE(Named("Rate_later").empty());

    // The first press opened the confirmation. Left open, it would compete with the prompt for the
    // next press.
    engine::GameObject::Find("PanelQuit")->GetComponent<PanelQuitScript>()->Close();
    rate->Show();
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(rate->mainGO->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rateLater", -1), 1);
    EXPECT_EQ(Named("Rate_later").size(), 1u);
}

// The exit confirmation opens on a press no pop-up took; a press that closes a pop-up only
// closes it, and a press with the confirmation up closes the confirmation.
TEST_F(MenuPanelsTest, TheExitConfirmationOpensOnlyOnAnUnclaimedBackPress) {
    PanelRateScript* rate = MakeRate();
    PanelQuitScript* quit = MakeQuit();
    runtime.Step(kFrame);

    // Three presses in a row: the first closes the prompt, the second finds nothing open and
    // brings up the confirmation, the third closes it again.
    rate->Show();
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(rate->mainGO->activeSelf());
    EXPECT_FALSE(quit->IsOpen());

    PressKey(engine::KeyCode::Escape);
    EXPECT_TRUE(quit->IsOpen());
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(quit->IsOpen());

    // While the results screen holds the back key, nothing opens.
    PanelManagerScript::alwaysHide = true;
    // The confirmation is closed at this point, so without the flag this press would open it as
    // the second one did.
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(quit->IsOpen());
}

TEST_F(MenuPanelsTest, QuittingFromTheConfirmationOrThePromptAsksTheAppToQuit) {
    PanelQuitScript* quit = MakeQuit();
    PanelRateScript* rate = MakeRate();
    quit->Show();
    quit->CloseAppli();
    EXPECT_TRUE(engine::Application::quitRequested());
    // Clearing the first request makes the second check depend on the prompt's own CloseAppli.
    engine::Application::ClearQuit();
    rate->CloseAppli();
    EXPECT_TRUE(engine::Application::quitRequested());
}

// The lives offer: ten lives for twelve gems, only while lives are below ten.
class PanelLifeMenuTest : public MenuPanelsTest {
protected:
    // Wallet and menu are built before the panel, which needs the menu manager for its way to the
    // gem shop. The frame at the end lets the components start, and the events recorded up to then
    // are dropped so that tests see only their own.
    PanelLifeMenuTest() {
        wallet = MakeWallet();
        auto* menu = engine::GameObject::Create("MenuManager");
        menu->SetActive(false);
        menuManager = menu->AddComponent<MenuManagerScript>();
        menu->SetActive(true);

        engine::GameObject* root = engine::GameObject::Create("PanelLife");
        root->SetActive(false);
        panel = root->AddComponent<PanelLifeMenuScript>();
        panel->mainGO = HiddenChild(root, "Main");
        panel->textPrice = root->AddComponent<engine::Text>();
        engine::GameObject* buy = engine::GameObject::Create("Buy", root);
        buy->AddComponent<engine::Image>();
        panel->buyButton = buy->AddComponent<engine::Button>();
        panel->redColor = kRed;
        panel->menuManager = menuManager;
        root->SetActive(true);
        runtime.Step(kFrame);
        analytics.Clear();
    }

    // It differs from the plain white that the tests expect when the price is affordable, so a
    // comparison tells the two states apart.
    static constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
    GameSettingsScript* wallet = nullptr;
    MenuManagerScript* menuManager = nullptr;
    PanelLifeMenuScript* panel = nullptr;
};

TEST_F(PanelLifeMenuTest, WithTwelveGemsAndLivesBelowTenTheOfferSells) {
    // Exactly the price: 12 gems less 12 leaves 0. Lives are filled up to 10, not raised by ten,
    // which from 4 would give 14.
    wallet->MyDiamond(12);
    wallet->life = 4;
    panel->Show();
    EXPECT_EQ(panel->textPrice->color, glm::vec4(1.0f));
    EXPECT_TRUE(panel->buyButton->interactable());
    panel->Buy();
    EXPECT_EQ(wallet->MyDiamond(), 0);
    EXPECT_EQ(wallet->MyLife(), 10);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(Named("emerald_life"),
              (std::vector<engine::AnalyticsEvent>{{"emerald_life", "from", "menu"}}));
}

TEST_F(PanelLifeMenuTest, WithElevenGemsTheOfferSendsToTheGemsAndSpendsNothing) {
    // One gem short of the price, with lives low enough that gems are the only obstacle.
    wallet->MyDiamond(11);
    wallet->life = 4;
    panel->Show();
    EXPECT_EQ(panel->textPrice->color, kRed);
    // Buy() takes the other path here: it closes the offer, leaves the menu on section 0 and sends
    // Show_shop, while the 11 gems stay in the wallet.
    panel->Buy();
    EXPECT_EQ(wallet->MyDiamond(), 11);
    EXPECT_EQ(menuManager->section(), 0);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(Named("emerald_life").empty());
    EXPECT_EQ(Named("Show_shop"),
              (std::vector<engine::AnalyticsEvent>{{"Show_shop", "from", "gems"}}));
}

TEST_F(PanelLifeMenuTest, WithFullLivesTheOfferIsGreyedAndChargesNothing) {
    // Plenty of gems, so a refusal can only come from the lives. The price stays white for the
    // same reason: its colour follows the gems, the greyed button follows the lives.
    wallet->MyDiamond(40);
    ASSERT_GE(wallet->MyLife(), 10);  // a fresh store reads 20
    panel->Show();
    EXPECT_FALSE(panel->buyButton->interactable());
    EXPECT_TRUE(panel->buyButton->gameObject().GetComponent<engine::Image>()->grey);
    EXPECT_EQ(panel->textPrice->color, glm::vec4(1.0f));
    // Calling Buy() directly goes around the disabled button, so this shows that the method itself
    // refuses when lives are full.
    panel->Buy();
    EXPECT_EQ(wallet->MyDiamond(), 40);
    EXPECT_TRUE(Named("emerald_life").empty());
    // Lives below ten again (an older store): the offer comes back.
    wallet->life = 9;
    // The button's state is worked out again on each Show(), and 9 is the highest count at which
    // the offer still sells.
    panel->Show();
    EXPECT_TRUE(panel->buyButton->interactable());
    EXPECT_FALSE(panel->buyButton->gameObject().GetComponent<engine::Image>()->grey);
}

TEST_F(PanelLifeMenuTest, TheBackKeyClosesTheOfferAndDoesNotAlsoAskToQuit) {
    // The confirmation has to exist for this to mean anything: with no offer open, the same press
    // would open it. One press must close the offer and go no further.
    PanelQuitScript* quit = MakeQuit();
    runtime.Step(kFrame);
    panel->Show();
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(quit->IsOpen());
}

}  // namespace
}  // namespace game
