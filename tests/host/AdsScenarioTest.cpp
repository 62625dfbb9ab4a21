/*
 * Plays one scripted session of the real game twice and checks both its results and that the
 * second play matches the first. Play resets everything the plays share, sets up the local ad
 * network and a world of its own, and hands them to PlayIn. PlayIn steps fixed frames, calls the
 * level and player scripts directly and clicks the interface by path, filling the Outcome as it
 * goes. The digest is taken once the script is through, while the world still stands.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/StateDump.h"
#include "engine/platform/AdConfig.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAdNetwork.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/progress/GameSettingsScript.h"
#include "host/GameHost.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace host {
namespace {

// Every step lasts the same, so frame counts read as time: 180 frames are 3 s and 60 * 60 are a
// minute.
constexpr double kFrame = 1.0 / 60.0;

// What one play of the scenario ends with.
struct Outcome {
    float endTime = 0.0f;
    int adFrames = 0;
    int goldSpent = 0;
    int boostItemsLeft = 0;
    // Sums up the captured state of the whole world, so a difference that the other fields miss
    // still shows between two plays.
    uint64_t digest = 0;
};

// The shipped game from a fresh install on the local ad network, headless: the tutorial level,
// a death and its revive with the interstitial that follows, the finish, the results screen's
// way to the menu, and one boost card bought in the card shop.
class AdsScenario : public game::test::GameTestFixture {
protected:
    AdsScenario() { GameHost::LoadPhysicsLayers(GLUBBARA_CONTENT_DIR); }

    void Play(Outcome& outcome) {
        engine::test::EndWorld(runtime);
        game::test::ResetClassWideState();
        // A fresh install: both stores empty.
        ASSERT_TRUE(store->Reset());
        // The same seed for every play, without which the random draws, and so the digests, could
        // differ.
        engine::Random::InitState(kSeed);
        engine::LocalAdNetwork ads(engine::AdConfig::Load(GLUBBARA_CONTENT_DIR).network);
        // Nobody is there to close the ad in a headless run, and PlayIn waits for it to go away.
        ads.SetSelfClosing(true);
        engine::Ads::SetService(&ads);
        {
            // The inner block destroys the world while the ad network it uses still exists.
            engine::Runtime world;
            PlayIn(world, ads, outcome);
            outcome.digest = engine::StateDump::Digest(engine::StateDump::Capture(world));
            engine::test::EndWorld(world);
        }
        // The network is a local object, so the global pointer to it is cleared before it goes.
        // This also runs when an ASSERT has ended PlayIn early, since that leaves only PlayIn.
        engine::Ads::SetService(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }

    void PlayIn(engine::Runtime& world, engine::LocalAdNetwork& ads, Outcome& outcome) {
        // Steps until the condition holds or the frames run out. The last call to done() lets a
        // condition met by the final step count.
        auto until = [&](const std::function<bool()>& done, int frames) {
            for (int i = 0; i < frames && !done(); ++i) {
                world.Step(kFrame);
            }
            return done();
        };
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                world.Step(kFrame);
            }
        };
        auto click = [&](const std::string& path) {
            auto* ui = world.FindSystem<engine::UiSystem>();
            ASSERT_NE(ui, nullptr);
            EXPECT_EQ(ui->ClickPath(path), engine::ClickResult::Clicked) << path;
        };
        const std::string unit =
            engine::AdConfig::Load(GLUBBARA_CONTENT_DIR).manager.interstitialUnit;

        world.scenes().LoadNow("boot");
        ASSERT_TRUE(until([&] { return world.scenes().activeScene() == "level_1"; }, 600));
        // The ad has to be loaded before the death, or none could follow the revive. The level's
        // timer starts only after this wait, which therefore stays out of the finish time.
        ASSERT_TRUE(until([&] { return ads.IsInterstitialReady(unit); }, 60 * 60));
        auto* level = engine::GameObject::Find("LevelData")->GetComponent<game::LevelDataScript>();
        auto* player = engine::GameObject::Find("Tirlo")->GetComponent<game::PlayerController>();

        level->StartTimer();
        frames(180);
        player->hit(true, "KillBox");
        ASSERT_TRUE(player->dead);
        ASSERT_TRUE(until([&] { return ads.overlayState().visible; }, 240));
        // The bound of 3600 frames ends the loop even if the ad never closes. The time scale is
        // checked before each step, as the game must stand still for as long as the ad shows.
        while (ads.overlayState().visible && outcome.adFrames < 60 * 60) {
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            world.Step(kFrame);
            ++outcome.adFrames;
        }
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        frames(120);
        EXPECT_FALSE(player->dead);
        level->StopTimer();
        outcome.endTime = level->endTime;
        level->EndLevel();

        frames(150);
        click("LevelCore/PanelEnd/panel/menu");
        ASSERT_TRUE(until([&] { return world.scenes().activeScene() == "menu"; }, 600));
        frames(30);
        auto* wallet =
            engine::GameObject::Find("GameSettings")->GetComponent<game::GameSettingsScript>();
        // Read before the purchase, so that goldSpent is the difference the card makes.
        const int gold = wallet->MyGold();
        click("MenuCanvas/Tabs/TabShop");
        frames(50);
        click("MenuCanvas/Sections/ShopSection/ShopView/ShopContent/Cards/strip/CardC");
        frames(40);
        click("MenuCanvas/Panel_cards/popUp/window/buyOne");
        frames(10);
        outcome.goldSpent = gold - wallet->MyGold();
        outcome.boostItemsLeft = engine::PlayerPrefs::GetInt("cards_c");
    }
};

TEST_F(AdsScenario, ARevivesInterstitialIsLeftOutOfTheFinishTimeAndTheRunRepeats) {
    Outcome first;
    Play(first);
    // 3 s to the death, the revive 2 s later, 2 s after the ad: the ad's 5 s are not counted.
    EXPECT_GE(first.adFrames, 5 * 60);
    EXPECT_NEAR(first.endTime, 7.0f, 0.1f);
    EXPECT_EQ(first.goldSpent, 100);
    EXPECT_EQ(first.boostItemsLeft, 29);

    Outcome second;
    Play(second);
    // Compared exactly, not within a tolerance: equal steps and an equal seed must give the same
    // float.
    EXPECT_EQ(second.endTime, first.endTime);
    EXPECT_EQ(second.adFrames, first.adFrames);
    EXPECT_EQ(second.digest, first.digest);
}

}  // namespace
}  // namespace host
