#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/ButtonMenuScript.h"
#include "game/menu/MenuManagerScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/LevelUnlockManagerScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/SavedKeys.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kTabs[] = {"TabShop", "TabUpgrade", "TabMap", "TabChallenge", "TabSettings"};
constexpr const char* kMap = "MenuCanvas/Sections/MapSection/MenuMap/Map";

// The shipped menu scene, loaded as the boot scene would load it.
class MenuSceneTest : public test::GameTestFixture {
protected:
    MenuSceneTest() { engine::Application::SetSystemLanguage("English"); }

    // Loads the menu; `prepare` runs on the wallet before the menu's first frame, where a level
    // or the challenge would have left it.
    template <typename Prepare>
    void Load(Prepare prepare) {
        runtime.scenes().LoadNow("menu");
        prepare(*Wallet());
        runtime.Step(kFrame);
    }
    void Load() {
        Load([](GameSettingsScript&) {});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step(kFrame);
        }
    }

    static GameSettingsScript* Wallet() {
        return engine::GameObject::Find("GameSettings")->GetComponent<GameSettingsScript>();
    }
    static MenuManagerScript* Menu() {
        return engine::GameObject::Find("MenuManager")->GetComponent<MenuManagerScript>();
    }
    static float MapX() { return Menu()->contentScroll->anchoredPosition.x; }
    static glm::vec4 TabColour(int tab) {
        std::string path = std::string("MenuCanvas/Tabs/") + kTabs[tab];
        return engine::GameObject::Find(path)->GetComponent<engine::Image>()->color;
    }
    static std::string Label(const std::string& path) {
        engine::GameObject* o = engine::GameObject::Find(path);
        return o ? o->GetComponent<engine::Text>()->text : "<missing " + path + ">";
    }
    int EventCount(const std::string& name, const std::string& from) const {
        int n = 0;
        for (const auto& e : analytics.Events()) {
            bool sameFrom = from.empty() ? e.param.empty()
                                         : e.param == "from" && e.value == decltype(e.value)(from);
            n += e.name == name && sameFrom ? 1 : 0;
        }
        return n;
    }
};

TEST_F(MenuSceneTest, AReturnFromALevelOpensTheMapOnTheLevelJustPlayed) {
    Load([](GameSettingsScript& wallet) { wallet.lastLevel = 6; });
    EXPECT_EQ(Menu()->section(), MenuManagerScript::kMap);
    EXPECT_FLOAT_EQ(MapX(), 578.0f - 578.0f * 6);
    EXPECT_EQ(EventCount("MenuScene", ""), 1);
    EXPECT_EQ(EventCount("Show_challenge", "normal"), 0);
    // The map's tab is the one that stands out.
    EXPECT_EQ(TabColour(2), Menu()->onglets[2]->color[1]);
    EXPECT_EQ(TabColour(0), Menu()->onglets[0]->color[0]);
}

TEST_F(MenuSceneTest, AReturnFromTheChallengeOpensItsTab) {
    engine::PlayerPrefs::SetInt(SavedKeys::kLastLevelLaunch.name, 3);
    Load([](GameSettingsScript& wallet) {
        wallet.challenge = true;
        wallet.lastLevel = 11;  // the challenge's level, not one launched from the map
    });
    EXPECT_EQ(Menu()->section(), MenuManagerScript::kChallenge);
    EXPECT_EQ(EventCount("Show_challenge", "normal"), 1);
    EXPECT_EQ(TabColour(3), Menu()->onglets[3]->color[1]);
    EXPECT_EQ(TabColour(2), Menu()->onglets[2]->color[0]);
    // The map waits behind on the last level launched from it.
    EXPECT_FLOAT_EQ(MapX(), 578.0f - 578.0f * 3);
    // The row of sections slides to the challenge.
    Frames(40);
    auto* sections =
        engine::GameObject::Find("MenuCanvas/Sections")->GetComponent<engine::Animator>();
    EXPECT_TRUE(sections->IsInState("challengePos"));
}

TEST_F(MenuSceneTest, AfterARestartTheMapShowsTheLastLevelLaunched) {
    struct Case {
        int lastLevelLaunch;
        float x;
    };
    // Level 0 (a fresh install) puts level 1 one step right of the centre.
    for (Case c : {Case{7, 578.0f - 578.0f * 7}, Case{0, 578.0f}}) {
        engine::PlayerPrefs::SetInt(SavedKeys::kLastLevelLaunch.name, c.lastLevelLaunch);
        Load();
        EXPECT_FLOAT_EQ(MapX(), c.x) << c.lastLevelLaunch;
    }
}

TEST_F(MenuSceneTest, AMapPlacedByTheUnlockStepStaysWhereItWasPut) {
    runtime.scenes().LoadNow("menu");
    Wallet()->lastLevel = 2;
    Menu()->PosContentMap(5);
    runtime.Step(kFrame);
    EXPECT_TRUE(Menu()->dontMove);
    EXPECT_FLOAT_EQ(MapX(), 578.0f - 578.0f * 5);
}

TEST_F(MenuSceneTest, TheTabsSwitchSectionsAndTheShopJumpsToItsPacks) {
    Load();
    struct Case {
        const char* tab;
        int section;
        const char* state;
    };
    const Case cases[] = {
        {"TabShop", MenuManagerScript::kShop, "shopPos"},
        {"TabUpgrade", MenuManagerScript::kUpgrade, "upgradePos"},
        {"TabSettings", MenuManagerScript::kSettings, "settingsPos"},
        {"TabChallenge", MenuManagerScript::kChallenge, "challengePos"},
        {"TabMap", MenuManagerScript::kMap, "mapPos"},
    };
    auto& ui = runtime.GetOrCreateSystem<engine::UiSystem>();
    auto* sections =
        engine::GameObject::Find("MenuCanvas/Sections")->GetComponent<engine::Animator>();
    for (const Case& c : cases) {
        ASSERT_EQ(ui.ClickPath(std::string("MenuCanvas/Tabs/") + c.tab),
                  engine::ClickResult::Clicked);
        EXPECT_EQ(Menu()->section(), c.section) << c.tab;
        Frames(40);
        EXPECT_TRUE(sections->IsInState(c.state)) << c.tab;
        for (int tab = 0; tab < 5; ++tab) {
            EXPECT_EQ(TabColour(tab), Menu()->onglets[tab]->color[tab == c.section ? 1 : 0]);
        }
    }
    EXPECT_EQ(EventCount("Show_shop", "normal"), 1);
    EXPECT_EQ(EventCount("Show_settings", "normal"), 1);

    // The wallet's plus buttons open the shop on its gem and gold packs.
    ASSERT_EQ(ui.ClickPath("MenuCanvas/TopBar/Gems/Plus"), engine::ClickResult::Clicked);
    EXPECT_EQ(Menu()->section(), MenuManagerScript::kShop);
    EXPECT_FLOAT_EQ(Menu()->contentShop->anchoredPosition.y, 577.0f);
    EXPECT_EQ(EventCount("Show_shop", "gems"), 1);
    ASSERT_EQ(ui.ClickPath("MenuCanvas/TopBar/Gold/Plus"), engine::ClickResult::Clicked);
    EXPECT_FLOAT_EQ(Menu()->contentShop->anchoredPosition.y, 1152.41f);
    EXPECT_EQ(EventCount("Show_shop", "gold"), 1);
}

TEST_F(MenuSceneTest, TheBackgroundFollowsTheMapAtHalfSpeedTheOtherWay) {
    Load();
    auto* background = engine::GameObject::Find("MenuCanvas/Sections/MapSection/BackgroundMap")
                           ->GetComponent<engine::RectTransform>();
    auto* view = engine::GameObject::Find(kMap)->GetComponent<engine::ScrollRect>();
    // Through the view's own binding, as a drag would move it.
    for (float x : {1.0f, 0.25f, 0.0f}) {
        view->SetHorizontalNormalizedPosition(x);
        EXPECT_NEAR(background->anchoredPosition.x, 300.0f - 600.0f * x, 1e-3f) << x;
    }
}

TEST_F(MenuSceneTest, TheWalletLabelsFollowTheWallet) {
    Load();
    EXPECT_EQ(Label("MenuCanvas/TopBar/Gold/Value"), "200");
    EXPECT_EQ(Label("MenuCanvas/TopBar/Gems/Value"), "10");
    EXPECT_EQ(Label("MenuCanvas/TopBar/Lives/Value"), "20");
    EXPECT_EQ(Label("MenuCanvas/TopBar/Stars/Value"), "0/48");
    Wallet()->MyGold(1234);
    Wallet()->MyDiamond(3);
    Wallet()->MyLife(0);
    EXPECT_EQ(Label("MenuCanvas/TopBar/Gold/Value"), "1234");
    EXPECT_EQ(Label("MenuCanvas/TopBar/Gems/Value"), "3");
    EXPECT_EQ(Label("MenuCanvas/TopBar/Lives/Value"), "10");
}

TEST_F(MenuSceneTest, TheMenuHoldsThePanelStackAndGivesTheBackKeyBack) {
    PanelManagerScript::alwaysHide = true;  // as the results screen left it
    Load();
    EXPECT_NE(engine::GameObject::Find("PanelManager")->GetComponent<PanelManagerScript>(),
              nullptr);
    EXPECT_FALSE(PanelManagerScript::alwaysHide);
}

// The level map in the menu's map section, with levels 1 to 3 open and the map on level 2.
class MenuMapTest : public MenuSceneTest {
protected:
    MenuMapTest() {
        for (int level : {1, 2, 3}) {
            engine::PlayerPrefs::SetInt("unlock_level_" + std::to_string(level), 1);
        }
        engine::PlayerPrefs::SetInt(SavedKeys::kLastLevelLaunch.name, 2);
        PanelManagerScript::OnBackUnclaimed.Subscribe([this] { ++unclaimed; });
        Load();
    }
    static std::string Level(int n) { return std::string(kContent) + "Level_" + std::to_string(n); }
    static bool PopUpShown() { return engine::GameObject::Find(kPopUpWindow) != nullptr; }
    static std::string Focused(engine::UiSystem& ui) {
        engine::Button* button = ui.focused();
        return button ? button->gameObject().name() : "";
    }

    static constexpr const char* kContent = "MenuCanvas/Sections/MapSection/MenuMap/Map/Content/";
    static constexpr const char* kPopUpWindow =
        "MenuCanvas/Sections/MapSection/MenuMap/LaunchLevel/popUp/window";
    static constexpr const char* kOffer =
        "MenuCanvas/Sections/MapSection/MenuMap/UnlockOffer/panel";
    engine::UiSystem& ui = runtime.GetOrCreateSystem<engine::UiSystem>();
    int unclaimed = 0;
};

TEST_F(MenuMapTest, TheMapsPopUpCoversTheBarsAndOneBackKeyPressClosesIt) {
    for (int n = 1; n <= 16; ++n) {
        auto* button = engine::GameObject::Find(Level(n))->GetComponent<engine::Button>();
        EXPECT_EQ(button->isInteractable, n <= 3) << n;
    }
    // The menu's start-up put level 2 in the middle of the screen.
    EXPECT_NEAR(engine::ScreenRectOf(*engine::GameObject::Find(Level(2))).center().x,
                engine::Application::screenWidth() / 2.0f, 1.0f);

    ASSERT_EQ(ui.ClickPath(Level(2)), engine::ClickResult::Clicked);
    runtime.Step(kFrame);
    ASSERT_TRUE(PopUpShown());
    // Its dim lies over the tab bar, drawn after the map: a tap there does not switch sections.
    engine::GameObject* tab = engine::GameObject::Find("MenuCanvas/Tabs/TabShop");
    EXPECT_NE(ui.HitTest(engine::ScreenRectOf(*tab).center()).press,
              tab->GetComponent<engine::Button>());
    Frames(30);
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(unclaimed, 0);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(unclaimed, 1);

    // The next locked level, a boss, offers itself at twice the price; the back key closes it.
    ASSERT_EQ(ui.ClickPath(Level(4) + "/offer"), engine::ClickResult::Clicked);
    runtime.Step(kFrame);
    ASSERT_TRUE(engine::GameObject::Find(kOffer));
    EXPECT_EQ(Label(std::string(kOffer) + "/window/price/value"), "24");
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(engine::GameObject::Find(kOffer));
    EXPECT_EQ(unclaimed, 1);
}

TEST_F(MenuMapTest, TheKeysWalkTheOpenLevelsAndOpenThePopUpOfTheOneFocused) {
    // The first press takes the button nearest the centre: the level the map shows.
    PressKey(engine::KeyCode::RightArrow);
    EXPECT_EQ(Focused(ui), "Level_2");
    PressKey(engine::KeyCode::RightArrow);
    EXPECT_EQ(Focused(ui), "Level_3");
    PressKey(engine::KeyCode::LeftArrow);
    PressKey(engine::KeyCode::LeftArrow);
    EXPECT_EQ(Focused(ui), "Level_1");
    PressKey(engine::KeyCode::Return);
    ASSERT_TRUE(PopUpShown());
    EXPECT_EQ(Label(std::string(kPopUpWindow) + "/title"), "LEVEL 1");
    // The focus stays on the pop-up: the map's buttons lie under its dim.
    PressKey(engine::KeyCode::LeftArrow);
    EXPECT_NE(Focused(ui).rfind("Level_", 0), 0u) << Focused(ui);
}

// Each boss gate's notice shows the gold medals and stars that its gate asks for, and the needs
// grow from one world to the next.
TEST_F(MenuMapTest, EveryBossNoticeShowsTheNeedsOfItsGate) {
    const auto* unlock = engine::GameObject::Find("MenuCanvas/Sections/MapSection/MenuMap")
                             ->GetComponent<LevelUnlockManagerScript>();
    ASSERT_NE(unlock, nullptr);
    ASSERT_EQ(unlock->bossMM.size(), 8u);
    for (int boss = 0; boss < 4; ++boss) {
        const std::string notice = Level(4 * (boss + 1)) + "/notice/";
        EXPECT_EQ(Label(notice + "medals"), std::to_string(unlock->bossMM[2 * boss])) << boss;
        EXPECT_EQ(Label(notice + "stars"), std::to_string(unlock->bossMM[2 * boss + 1])) << boss;
        if (boss > 0) {
            EXPECT_GT(unlock->bossMM[2 * boss], unlock->bossMM[2 * boss - 2]) << boss;
            EXPECT_GT(unlock->bossMM[2 * boss + 1], unlock->bossMM[2 * boss - 1]) << boss;
        }
        // Never more than the levels before the gate can give: one gold medal and three stars
        // each.
        EXPECT_LE(unlock->bossMM[2 * boss], 4 * boss + 3) << boss;
        EXPECT_LE(unlock->bossMM[2 * boss + 1], 3 * (4 * boss + 3)) << boss;
    }
}

// Every language's tab titles come from its own table: none is missing.
TEST_F(MenuSceneTest, EveryLanguageTitlesTheTabs) {
    std::vector<std::string> languages = {"English", "French"};
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(GLUBBARA_CONTENT_DIR) / "i18n")) {
        if (entry.path().extension() == ".xml") {
            languages.push_back(entry.path().stem().string());
        }
    }
    ASSERT_GE(languages.size(), 19u);
    for (const std::string& language : languages) {
        engine::test::EndWorld(runtime);
        test::ResetClassWideState();
        engine::Application::SetSystemLanguage(language);
        Load();
        ASSERT_EQ(LanguageScript::language, language);
        for (const char* tab : kTabs) {
            std::string title = Label(std::string("MenuCanvas/Tabs/") + tab + "/Title");
            EXPECT_FALSE(title.empty()) << language << " " << tab;
            EXPECT_NE(title, "...") << language << " " << tab;
        }
        EXPECT_EQ(Label("MenuCanvas/Sections/ShopSection/Title/Text"),
                  Label("MenuCanvas/Tabs/TabShop/Title"))
            << language;
    }
}

}  // namespace
}  // namespace game
