/*
 * Drives the loading screen frame by frame and checks the percentages it shows, the scene it ends
 * in and what happens when that scene cannot be loaded. The first fixture writes its own small
 * scenes and builds a screen by hand, while the last test boots the scenes the game ships. Tests
 * set the saved tutorial flag first, load "boot", then step the runtime until the active scene
 * changes.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/LoadingScreenScript.h"
#include "game/progress/SavedKeys.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(LoadingScreenRounding, WholePercentsWithHalvesToTheEvenNeighbour) {
    struct Case {
        float progress;
        float shown;
    };
    // The halves here are exact in binary, so they test the tie rule itself: 0.625 is 62.5 percent
    // and goes down to the even 62, while 0.375 is 37.5 percent and goes up to 38. Rounding halves
    // upwards would give 0.63 and fail. 0.574 and 0.576 lie on either side of a half and go to the
    // nearer percent.
    const Case cases[] = {
        {0.625f, 0.62f}, {0.375f, 0.38f}, {0.0f, 0.0f},    {1.0f, 1.0f},
        {0.574f, 0.57f}, {0.576f, 0.58f}, {0.125f, 0.12f}, {0.875f, 0.88f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LoadingScreenScript::RoundProgress(c.progress), c.shown) << c.progress;
    }
}

// The boot scene's loading screen on its own, loading into two empty scenes written for the
// test: the tutorial level and the menu.
class LoadingScreenTest : public test::GameTestFixture {
protected:
    // The files must exist before a test loads "boot". Each stream is a temporary, so it is closed
    // and its text written out by the end of its statement.
    LoadingScreenTest() {
        std::filesystem::create_directories(content.Path() / "scenes");
        for (const char* scene : {"boot", "level_1", "menu"}) {
            std::ofstream(content.Path() / "scenes" / (std::string(scene) + ".json"))
                << R"({"name": ")" << scene << R"(", "objects": []})";
        }
        engine::Application::SetContentPath(content.Path().string());
        runtime.scenes().SetBuildList({"boot", "level_1", "menu"});
    }

    // Call it after LoadNow("boot") and before stepping, so the script has its bar and label by
    // its first frame. A repeated call points the three members at the new screen.
    void MakeScreen() {
        engine::GameObject* screen = engine::GameObject::Create("LoadingScreen");
        bar = screen->AddComponent<engine::Slider>();
        label = screen->AddComponent<engine::Text>();
        loadingScreen = screen->AddComponent<LoadingScreenScript>();
        loadingScreen->loading = bar;
        loadingScreen->valuePercent = label;
    }

    // Runs frames until the scene changes (at most a second); the percentages shown meanwhile.
    std::vector<std::string> RunLoad() {
        std::vector<std::string> shown;
        for (int i = 0; i < 60 && engine::SceneManager::GetActiveSceneName() == "boot"; ++i) {
            runtime.Step(kFrame);
            // The step may have just switched scenes, and the bar and label belong to the scene
            // being left, so they are read only while "boot" is still active.
            if (engine::SceneManager::GetActiveSceneName() == "boot") {
                shown.push_back(label->text);
                EXPECT_FLOAT_EQ(bar->value(), loadingScreen->value);
            }
        }
        return shown;
    }

    // As a member it is ready before the constructor body writes into it, and it lasts as long as
    // the test.
    engine::test::TempFolder content;
    engine::Slider* bar = nullptr;
    engine::Text* label = nullptr;
    LoadingScreenScript* loadingScreen = nullptr;
};

TEST_F(LoadingScreenTest, AFirstStartGoesStraightIntoTheFirstLevel) {
    runtime.scenes().LoadNow("boot");
    MakeScreen();
    std::vector<std::string> shown = RunLoad();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "level_1");
    // The bar climbs in whole percents while the load runs, up to the frame that switches.
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "22%", "45%", "67%"}));
}

TEST_F(LoadingScreenTest, OnlyAFinishedTutorialLeadsToTheMenu) {
    // 2 is there to show that the flag must equal 1: a plain non-zero check would send it to the
    // menu.
    const std::pair<int, const char*> cases[] = {{1, "menu"}, {0, "level_1"}, {2, "level_1"}};
    for (auto [flag, expected] : cases) {
        engine::PlayerPrefs::SetInt(SavedKeys::kTutoFinish.name, flag);
        // The previous case ended in another scene, and RunLoad steps only while "boot" is active,
        // so each case has to return there first.
        runtime.scenes().LoadNow("boot");
        MakeScreen();
        RunLoad();
        EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), expected) << flag;
    }
}

TEST_F(LoadingScreenTest, ASceneMissingFromTheBuildListIsSaidAndNotLoaded) {
    // This replaces the fixture's list. level_1.json is still on disk, so it is the list that
    // decides here. RunLoad then uses up its 60 frames and returns with "boot" still active.
    runtime.scenes().SetBuildList({"boot", "menu"});
    runtime.scenes().LoadNow("boot");
    MakeScreen();
    RunLoad();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "boot");
    EXPECT_TRUE(Logged("the scene 'level_1' is not in the build list"));
    EXPECT_EQ(label->text, LanguageScript::GetLowerString(28));
}

// The shipped boot scene: its services, then its loading screen into the shipped menu.
class ShippedBootTest : public test::GameTestFixture {};

TEST_F(ShippedBootTest, AFinishedTutorialBootsIntoTheMenuOnItsMap) {
    engine::PlayerPrefs::SetInt(SavedKeys::kTutoFinish.name, 1);
    runtime.scenes().LoadNow("boot");
    auto* percent = engine::GameObject::Find("LoadingCanvas/Percent")->GetComponent<engine::Text>();
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    // Two steps give the second value of the sequence 0%, 22%, 45%, 67% checked above.
    EXPECT_EQ(percent->text, "22%");
    for (int i = 0; i < 10 && engine::SceneManager::GetActiveSceneName() == "boot"; ++i) {
        runtime.Step(kFrame);
    }
    ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), "menu");
    // One more frame lets the menu's objects start before the wallets are counted.
    runtime.Step(kFrame);
    // The boot scene's wallet is the one the menu talks to; the menu's own copy went.
    engine::GameObject* menu = engine::GameObject::Find("MenuManager");
    ASSERT_NE(menu, nullptr);
    int wallets = 0;
    for (const auto& object : runtime.objects()) {
        // The runtime's list can still hold objects that are no longer live, so these are left out
        // of the count.
        wallets += object->live() && object->name() == "GameSettings" ? 1 : 0;
    }
    EXPECT_EQ(wallets, 1);
    EXPECT_EQ(engine::GameObject::Find("LoadingCanvas"), nullptr);
}

}  // namespace
}  // namespace game
