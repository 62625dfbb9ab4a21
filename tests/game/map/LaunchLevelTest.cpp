/*
 * Exercises the level pop-up and the map around it in two ways. The first fixture wires a pop-up
 * by hand over a wallet, medal times and a mission table, then reads back its texts, sprites,
 * animator state and saved keys after opening, closing and launching. The second loads the shipped
 * map scene and works it through clicks on object paths. Saved preferences are the input that both
 * share, so a test writes them before it opens the pop-up or loads the scene. State changes such
 * as a new animator state or scene are read after a step of the world.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/LaunchLevelScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/SecretMenuScript.h"
#include "game/menu/TmpScriptLaunch.h"
#include "game/menu/WorldMenuLevelScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "tests/game/map/MapTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::PlayerPrefs;
using Kind = MissionsDataScript::missions;

// Length in seconds of one step of the world. The waits in the tests are whole numbers of these
// steps: the 0.42 s for which a close is refused, for example, is 21 of them.
constexpr float kFrame = 0.02f;

// The level pop-up built in code over the menu's long-lived services: medal times for levels 2
// and 7, and a mission table whose level 7 has a goal of 0, one of 5 and one of 40.
class LaunchLevelTest : public test::MapWorld {
protected:
    // Builds the services first, then the pop-up under an inactive root. The root goes active once
    // its references are filled in, so the script does not come up with half its fields empty. The
    // closing step runs one frame before a test starts.
    LaunchLevelTest() {
        engine::Application::SetSystemLanguage("English");
        // The script object is a temporary, gone at the end of this line. The chosen language has
        // to outlast it, since the tests later compare English texts.
        LanguageScript().ChooseLanguage("English");
        wallet = Make<GameSettingsScript>("GameSettings");
        medals = Make<MedalReferenceScript>("MedalReference");
        medals->level_2 = {60, 45, 30};
        // Times run from slowest to fastest, in seconds. For level 7 a record of up to 60 earns
        // the best medal, up to 80 the middle one, and anything slower the wood one.
        medals->level_7 = {105, 80, 60};
        table = Make<MissionsDataScript>("MissionsData");
        table->level_7 = {Kind::noMonster, Kind::jump, Kind::gold};
        table->value_7 = {0, 5, 40};
        // Level 2 gets the same missions and goals as level 7, so opening either one finds
        // complete data.
        table->level_2 = table->level_7;
        table->value_2 = table->value_7;

        engine::GameObject* root = engine::GameObject::Create("LaunchLevel");
        root->SetActive(false);
        pop = root->AddComponent<LaunchLevelScript>();
        pop->popUpGO = engine::GameObject::Create("popUp", root);
        engine::GameObject::Create("dim", pop->popUpGO.get());
        engine::GameObject::Create("window", pop->popUpGO.get());
        animator = pop->popUpGO->AddComponent<engine::Animator>();
        animator->SetController("levelPopUp");
        pop->loading = engine::GameObject::Create("loading", root);
        // Starts hidden, so that finding it active later shows that a launch really went through.
        pop->loading->SetActive(false);
        pop->levelName = Label("title");
        pop->recordTime = Label("record");
        for (int i = 0; i < 3; ++i) {
            pop->missions.emplace_back(Label("mission"));
            pop->missionsValue.emplace_back(Label("value"));
            pop->valueMedal.emplace_back(Label("time"));
            pop->Allstars.emplace_back(Make<engine::Image>("star"));
        }
        // Four medals for three times: index 0 is the sign for no record yet, and 1 to 3 follow
        // the order of the times. A record of 80 on level 7 therefore lights index 2.
        for (int i = 0; i < 4; ++i) {
            pop->AllMedals.emplace_back(engine::GameObject::Create("medal"));
        }
        root->SetActive(true);
        Step();
    }

    template <typename T>
    T* Make(const char* name) {
        // The new object has no parent, so labels and images made this way are not children of the
        // pop-up; it reaches them through its fields. The world owns the object, and the caller
        // gets a plain pointer to the component.
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    engine::Text* Label(const char* name) { return Make<engine::Text>(name); }
    void Step() { runtime.Step(kFrame); }
    void Seconds(double seconds) {
        // The added 0.5 rounds to the nearest step. Without it, a quotient a hair under 15 would
        // be cut down to 14 steps and shift the timing checks.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Step();
        }
    }

    // Gives the state of the whole row, so one comparison catches a wrong medal as well as two
    // medals lit together.
    std::vector<bool> MedalsShown() const {
        std::vector<bool> shown;
        for (const auto& medal : pop->AllMedals) {
            shown.push_back(medal->activeSelf());
        }
        return shown;
    }
    std::string At(const std::vector<engine::Ref<engine::Text>>& list, size_t i) const {
        return list[i]->text;
    }

    // Plain pointers into the running world. Launching a level replaces the scene on the next
    // step, so the launch test reads them before that step.
    GameSettingsScript* wallet = nullptr;
    MedalReferenceScript* medals = nullptr;
    MissionsDataScript* table = nullptr;
    LaunchLevelScript* pop = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(LaunchLevelTest, OpeningShowsTheTitleMissionsStarsAndMedalTimes) {
    EXPECT_EQ(animator->currentStateName(), "idle_popup_level");
    // The last number of the key is the mission's index from 0, so this marks the middle mission
    // as won. That is why index 1 alone shows "5/5" and a full star below, while index 2 stays at
    // "0/40".
    PlayerPrefs::SetInt("level_7_1", 1);
    pop->PopUpLevel("7");
    Step();
    EXPECT_EQ(animator->currentStateName(), "PopUpLevel");
    EXPECT_EQ(pop->currLevel, "7");
    EXPECT_EQ(pop->lastLevel, "level_7");
    EXPECT_EQ(pop->levelName->text, "LEVEL 7");
    EXPECT_EQ(At(pop->missions, 0), "DON'T KILL ANY MONSTER.");
    EXPECT_EQ(At(pop->missions, 2), "COLLECT ALL THE GOLD COINS.");
    // A goal of 0 shows nothing; a won mission its goal twice; any other none of it.
    EXPECT_EQ(At(pop->missionsValue, 0), "");
    EXPECT_EQ(At(pop->missionsValue, 1), "5/5");
    EXPECT_EQ(At(pop->missionsValue, 2), "0/40");
    EXPECT_EQ(pop->Allstars[0]->sprite, "stars_empty_iron");
    EXPECT_EQ(pop->Allstars[1]->sprite, "stars");
    EXPECT_EQ(pop->Allstars[2]->sprite, "stars_empty_iron");
    EXPECT_EQ(At(pop->valueMedal, 0), "105sec");
    EXPECT_EQ(At(pop->valueMedal, 1), "80sec");
    EXPECT_EQ(At(pop->valueMedal, 2), "60sec");
}

// The bounds are inclusive: 60.00 still earns the best medal and 60.01 drops to the next. A record
// of -1 stands for a level never finished and leaves the text empty. One pop-up is reopened for
// each case, so a medal left lit by the case before would fail the comparison.
TEST_F(LaunchLevelTest, TheRecordShowsTheMedalItEarnsAndAnyRecordAtLeastWood) {
    const struct {
        float record;
        std::vector<bool> medals;
        const char* text;
    } cases[] = {
        {-1.0f, {true, false, false, false}, ""},
        {60.0f, {false, false, false, true}, "60.00s"},
        {60.01f, {false, false, true, false}, "60.01s"},
        {80.0f, {false, false, true, false}, "80.00s"},
        {23.45f, {false, false, false, true}, "23.45s"},
        {104.5f, {false, true, false, false}, "104.50s"},
        // Slower than the wood time: every finish earns wood, so no "no medal" here.
        {312.5f, {false, true, false, false}, "312.50s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        PlayerPrefs::SetFloat("best_record7", c.record);
        pop->PopUpLevel("7");
        EXPECT_EQ(MedalsShown(), c.medals);
        EXPECT_EQ(pop->recordTime->text, c.text);
    }
}

TEST_F(LaunchLevelTest, CloseIsIgnoredFor042SecondsAfterEachOpening) {
    pop->PopUpLevel("7");
    pop->ClosePopUp();
    Step();
    EXPECT_EQ(animator->currentStateName(), "PopUpLevel");
    Seconds(0.3);
    // Another level opened within the wait starts it again.
    pop->PopUpLevel("2");
    // By now 0.62 s have passed since the first opening but only 0.3 s since the second. A wait
    // counted from the first opening would let the next close through.
    Seconds(0.3);
    pop->ClosePopUp();
    Step();
    EXPECT_EQ(animator->currentStateName(), "PopUpLevel");
    // With the step above this makes 0.48 s since the second opening, past the 0.42 s wait.
    Seconds(0.16);
    EXPECT_TRUE(pop->allowClose);
    pop->ClosePopUp();
    Step();
    EXPECT_EQ(animator->currentStateName(), "idle_popup_level");
    // Closing also takes back the permission to close, so the next opening starts from a refused
    // state.
    EXPECT_FALSE(pop->allowClose);
}

TEST_F(LaunchLevelTest, OneBackKeyPressClosesThePopUpAndGoesNoFurther) {
    engine::GameObject::Create("PanelManager")->AddComponent<PanelManagerScript>();
    // Counts the back key presses that no panel took for itself. On the menu, such a press is what
    // would bring up the quit panel.
    int unclaimed = 0;
    PanelManagerScript::OnBackUnclaimed.Subscribe([&unclaimed] { ++unclaimed; });
    pop->PopUpLevel("7");
    // Too soon to close, yet the pop-up shows: the press is its, not the quit panel's.
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_EQ(animator->currentStateName(), "PopUpLevel");
    EXPECT_EQ(unclaimed, 0);
    // Runs out the 0.42 s wait, so the next press can close the pop-up.
    Seconds(0.5);
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_EQ(animator->currentStateName(), "idle_popup_level");
    EXPECT_EQ(unclaimed, 0);
    // Closed, the pop-up's object still stands; the next press is unclaimed.
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_EQ(unclaimed, 1);
}

TEST_F(LaunchLevelTest, LaunchingStoresTheLevelClearsTheChallengeAndLoadsItsScene) {
    pop->PopUpLevel("2");
    wallet->challenge = true;
    engine::Application::SetContentPath(MAP_FIXTURES);
    // The launch checks the level's scene name against this list, so level_2 has to be in it for
    // the load to be accepted.
    runtime.scenes().SetBuildList({"menu", "level_2"});
    pop->LaunchLevel();
    // These effects are immediate, while the scene itself changes during the following step. The
    // level is kept twice: in the wallet for the running game and in the preferences for later
    // runs.
    EXPECT_FALSE(wallet->challenge);
    EXPECT_EQ(wallet->lastLevel, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevelLaunch", 0), 2);
    EXPECT_TRUE(pop->loading->activeSelf());
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "level_2");
}

// The refusal has to come before any side effect. The challenge flag, the stored last level and
// the loading sign keep their earlier values, and the pop-up stays open.
TEST_F(LaunchLevelTest, ALevelTheBuildLacksIsRefusedWithAMessageAndChangesNothing) {
    runtime.scenes().SetBuildList({"menu"});
    pop->PopUpLevel("2");
    wallet->challenge = true;
    pop->LaunchLevel();
    Step();
    EXPECT_TRUE(Logged("level_2 is not in this build's scene list"));
    EXPECT_TRUE(wallet->challenge);
    EXPECT_EQ(PlayerPrefs::GetInt("LastLevelLaunch", 0), 0);
    EXPECT_FALSE(pop->loading->activeSelf());
    EXPECT_EQ(animator->currentStateName(), "PopUpLevel");
}

TEST_F(LaunchLevelTest, ALevelThatIsNotANumberIsIgnoredWithALogLine) {
    // The whole text must be a number from 1 up: a trailing letter, a leading space and 0 are
    // turned down just like an empty string or a word.
    for (const char* text : {"", "seven", "7b", " 7", "0"}) {
        SCOPED_TRACE(text);
        logLines.clear();
        pop->PopUpLevel(text);
        EXPECT_TRUE(Logged("level pop-up: '" + std::string(text) + "' is not a level number"));
        EXPECT_EQ(pop->currLevel, "");
        EXPECT_EQ(pop->levelName->text, "");
    }
    Step();
    EXPECT_EQ(animator->currentStateName(), "idle_popup_level");
}

TEST_F(LaunchLevelTest, LevelButtonsLabelTheirLevelAndItsSecretsFound) {
    // One secret is stored as found for level 12, which the label below turns into "1/2".
    PlayerPrefs::SetInt("SecretLevel12", 1);
    engine::GameObject* entry = engine::GameObject::Create("Level_12");
    entry->SetActive(false);
    auto* button = entry->AddComponent<WorldMenuLevelScript>();
    button->level = 12;
    button->title = Label("title");
    engine::GameObject* secretsObject = engine::GameObject::Create("secrets", entry);
    auto* secretsText = secretsObject->AddComponent<engine::Text>();
    auto* secrets = secretsObject->AddComponent<SecretMenuScript>();
    secrets->worldMenu = button;
    entry->SetActive(true);
    Step();
    EXPECT_EQ(button->title->text, "LEVEL 12");
    // The test sets the number on the button alone; the secrets label has to take it over through
    // its link to the button.
    EXPECT_EQ(secrets->level, 12);
    EXPECT_EQ(secretsText->text, "1/2");
}

TEST_F(LaunchLevelTest, TheBareLauncherHidesItsButtonsAndLoadsTheNamedScene) {
    auto* launcher = Make<TmpScriptLaunch>("Launcher");
    launcher->buttonRetry = engine::GameObject::Create("retry");
    launcher->buttonRetry2 = engine::GameObject::Create("retry2");
    // Retry switches off the launcher's own object. The launch below is then called on the
    // inactive object and still has to hide both buttons and load the scene, which it takes by
    // name and not by level number.
    launcher->Retry();
    EXPECT_FALSE(launcher->gameObject().activeSelf());
    engine::Application::SetContentPath(MAP_FIXTURES);
    runtime.scenes().SetBuildList({"menu", "level_2"});
    launcher->LaunchLevel("level_2");
    EXPECT_FALSE(launcher->buttonRetry->activeSelf());
    EXPECT_FALSE(launcher->buttonRetry2->activeSelf());
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "level_2");
}

// The shipped test ground of the map, pressed as a player would.
class MenuMapSceneTest : public test::MapWorld {
protected:
    // Preferences must be written before this call, because the map decides which levels are open
    // while it comes up. The language is set first so that the scene's texts come out in English.
    void Load() {
        engine::Application::SetSystemLanguage("English");
        runtime.scenes().LoadNow("menu_map");
        runtime.Step(kFrame);
    }
    engine::UiSystem& ui() { return runtime.GetOrCreateSystem<engine::UiSystem>(); }
    // Ends in a slash, so a level's object name can be added directly.
    static constexpr const char* kContent = "Canvas/MenuMap/Map/Content/";
};

TEST_F(MenuMapSceneTest, AFreshInstallPlaysLevelOneFromTheMapAndOffersNothingYet) {
    Load();
    auto* launch = engine::GameObject::Find("LaunchLevel")->GetComponent<LaunchLevelScript>();
    ASSERT_NE(launch, nullptr);
    // A locked level's button takes no press.
    ui().ClickPath(std::string(kContent) + "Level_2");
    runtime.Step(kFrame);
    EXPECT_EQ(launch->currLevel, "");

    ui().ClickPath(std::string(kContent) + "Level_1");
    runtime.Step(kFrame);
    EXPECT_EQ(launch->currLevel, "1");
    EXPECT_EQ(launch->levelName->text, "LEVEL 1");
    EXPECT_TRUE(engine::GameObject::Find("Canvas/MenuMap/LaunchLevel/popUp/window"));
    EXPECT_EQ(engine::GameObject::Find(std::string(kContent) + "Level_1/title")
                  ->GetComponent<engine::Text>()
                  ->text,
              "LEVEL 1");
    // The lookup does not find an inactive object, so a failed lookup here means that the offer is
    // not showing. Offers begin at level 3.
    for (int level = 3; level <= 16; ++level) {
        EXPECT_FALSE(engine::GameObject::Find(std::string(kContent) + "Level_" +
                                              std::to_string(level) + "/offer"))
            << level;
    }

    // Play loads the tutorial level.
    for (int i = 0; i < 30; ++i) {
        runtime.Step(kFrame);
    }
    ui().ClickPath("Canvas/MenuMap/LaunchLevel/popUp/window/play");
    for (int i = 0; i < 10; ++i) {
        runtime.Step(kFrame);
    }
    // Checked before the scene name, so a level missing from the build list shows up as its own
    // failure.
    EXPECT_FALSE(Logged("is not in this build's scene list"));
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "level_1");
}

TEST_F(MenuMapSceneTest, TheNextLockedLevelsOfferOpensTheUnlockPanelAtItsPrice) {
    // With levels 1 to 3 open, the next locked one is 4. It is a boss level, hence the price of 24
    // and not the 12 of a normal level.
    for (int level : {1, 2, 3}) {
        PlayerPrefs::SetInt("unlock_level_" + std::to_string(level), 1);
    }
    Load();
    const std::string offer = std::string(kContent) + "Level_4/offer";
    ASSERT_TRUE(engine::GameObject::Find(offer));
    ui().ClickPath(offer);
    runtime.Step(kFrame);
    ASSERT_TRUE(engine::GameObject::Find("Canvas/MenuMap/UnlockOffer/panel"));
    EXPECT_EQ(engine::GameObject::Find("Canvas/MenuMap/UnlockOffer/panel/window/price/value")
                  ->GetComponent<engine::Text>()
                  ->text,
              "24");
    EXPECT_EQ(engine::GameObject::Find("Canvas/MenuMap/UnlockOffer/panel")
                  ->GetComponent<engine::Animator>()
                  ->currentStateName(),
              "popUpPanelUpgrade");
    EXPECT_FALSE(Logged("no state"));
    // Ten gems do not buy a boss: nothing opens, the panel closes.
    ui().ClickPath("Canvas/MenuMap/UnlockOffer/panel/window/buy");
    runtime.Step(kFrame);
    EXPECT_FALSE(engine::GameObject::Find("Canvas/MenuMap/UnlockOffer/panel"));
    // The refused purchase must leave no trace in the saved state, or the level would count as
    // earned on the next visit.
    EXPECT_EQ(PlayerPrefs::GetInt("newunlock_level_4", 0), 0);
}

}  // namespace
}  // namespace game
