/*
 * Checks the pause screen on the shipped second level: the figures it shows, the inputs that open
 * and close it, and what stands still while it is up. SetUp loads the level and looks up the
 * scripts the tests work with. Opening the screen sets the time scale to 0, so tests count frames,
 * which go by even when game time does not. Several tests follow state shared with other scripts:
 * the static `open` flag, the level clock, and a revive that is still waiting when the screen
 * opens.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/screens/BDScript.h"
#include "game/screens/PanelPauseScript.h"
#include "game/screens/PanelRezScript.h"
#include "game/services/AdsManagerScript.h"
#include "tests/game/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {
namespace {

constexpr const char* kPause = "LevelCore/Panel_pause";
constexpr const char* kPanel = "LevelCore/Panel_pause/panel";
// Where the character stands at the start. The restart test compares against it with a tolerance
// of 1, far less than the 20 units it is moved away before dying.
const glm::vec3 kLevelStart{0.0f, 1.1f, 0.0f};

// The shipped second level, whose missions are gold 75, boxes 14 and monsters 5, and whose
// medal times are 70, 48 and 32 s; its boost overlay is taken as already seen.
class PauseScreen : public test::ScreensWorld {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetInt("tutolevel2", 1);
        Load("level_2");
        pause = On<PanelPauseScript>(kPause);
        level = On<LevelDataScript>("LevelCore/LevelData");
        player = On<PlayerController>("Tirlo");
        missions = On<MissionsLevelScript>("LevelCore/Missions");
        ASSERT_NE(pause, nullptr);
        ASSERT_NE(level, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(missions, nullptr);
    }

    // A wrong path gives "(none)", so the test fails with a readable mismatch and does not read
    // through a null pointer.
    std::string Label(const char* path) const {
        const auto* text = On<engine::Text>(std::string(kPanel) + "/window/" + path);
        return text ? text->text : "(none)";
    }
    // Tells a met mission from an open one by the sprite's name: "stars" or "star_empty".
    std::string Star(int slot) const {
        const auto* image = On<engine::Image>(std::string(kPanel) + "/window/missions/mission_" +
                                              std::to_string(slot) + "/star");
        return image ? image->sprite : "(none)";
    }
    int RezEvents() const { return EventCount("Rez"); }

    // Where every object of the level is (the screens' own elements aside, which pop in).
    std::vector<glm::vec3> Positions() const {
        std::vector<glm::vec3> out;
        for (const auto& object : runtime.objects()) {
            const bool ui = object->GetComponent<engine::RectTransform>() != nullptr;
            // A screen element keeps its slot with a fixed zero. Leaving it out would shift the
            // slots, and Moved compares two snapshots slot by slot.
            out.push_back(ui ? glm::vec3(0.0f) : object->transform().position());
        }
        return out;
    }
    // Counts objects further than 1e-5 from their earlier place, a margin for rounding. Slots
    // present in just one of the two snapshots are not compared.
    int Moved(const std::vector<glm::vec3>& before) const {
        const std::vector<glm::vec3> now = Positions();
        int moved = 0;
        for (size_t i = 0; i < before.size() && i < now.size(); ++i) {
            moved += glm::distance(before[i], now[i]) > 1e-5f ? 1 : 0;
        }
        return moved;
    }

    PanelPauseScript* pause = nullptr;
    LevelDataScript* level = nullptr;
    PlayerController* player = nullptr;
    MissionsLevelScript* missions = nullptr;
};

TEST_F(PauseScreen, MedalTimesReadAsWholeSecondsFollowedBySec) {
    Frames(1);
    EXPECT_EQ(Label("times/time_0/value"), "70sec");
    EXPECT_EQ(Label("times/time_1/value"), "48sec");
    EXPECT_EQ(Label("times/time_2/value"), "32sec");
}

TEST_F(PauseScreen, MissionLinesShowTheJudgedCountsAndAMetMissionItsGoalAndStar) {
    Frames(1);
    // More gold than asked meets the mission: it reads as its goal.
    missions->IncreaseGold(80);
    // Two stomps and a hazard's kill: the monster mission counts three.
    missions->MonsterDead();
    missions->MonsterDead();
    missions->MonsterDeadElement();
    // Shown after the counts have changed, and the lines are read with no frame in between, so
    // opening the screen must bring them up to date.
    pause->Show();

    EXPECT_EQ(Label("missions/mission_0/line"), "COLLECT ALL THE GOLD COINS.  75/75");
    EXPECT_EQ(Label("missions/mission_1/line"), "DESTROY ALL BOXES.  0/14");
    EXPECT_EQ(Label("missions/mission_2/line"), "KILL ALL MONSTERS.  3/5");
    EXPECT_EQ(Star(0), "stars");
    EXPECT_EQ(Star(1), "star_empty");
    EXPECT_EQ(Star(2), "star_empty");
    EXPECT_TRUE(Active("LevelCore/Panel_pause/panel/window/missions"));
}

TEST_F(PauseScreen, ChallengeRunHidesTheMissionsAndShowsTheChallengeTimes) {
    // Set before the first frame, so the level starts its run as a challenge.
    On<GameSettingsScript>("GameSettings")->challenge = true;
    Frames(1);
    pause->Show();
    EXPECT_TRUE(Active(kPanel));
    EXPECT_FALSE(Active("LevelCore/Panel_pause/panel/window/missions"));
    EXPECT_TRUE(Active("LevelCore/Panel_pause/panel/window/times"));
    // The second level's challenge times, tighter than its medal times.
    EXPECT_EQ(Label("times/time_0/value"), "60sec");
    EXPECT_EQ(Label("times/time_1/value"), "42sec");
    EXPECT_EQ(Label("times/time_2/value"), "29sec");
}

// What one press of the back key does, by whether the screen is shown and whether `open` says
// a panel is open.
struct BackCase {
    bool shown;
    bool open;
    bool shownAfter;
    bool openAfter;
};

class PauseBackKey : public PauseScreen, public ::testing::WithParamInterface<BackCase> {};

TEST_P(PauseBackKey, OnePressFollowsTheTable) {
    const BackCase c = GetParam();
    Frames(1);
    if (c.shown) {
        pause->Show();
    }
    // Written after Show, so that the key press meets the value of the table row whatever Show did
    // to the flag.
    PanelManagerScript::open = c.open;
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_EQ(pause->isShown(), c.shownAfter);
    EXPECT_EQ(PanelManagerScript::open, c.openAfter);
    EXPECT_EQ(engine::Time::timeScale(), c.shownAfter ? 0.0f : 1.0f);
}

// In order: a shown screen with `open` set closes; a shown screen with `open` clear stays; with
// nothing open the screen opens and sets the flag; with another panel open the press clears the
// flag and the screen stays closed.
INSTANTIATE_TEST_SUITE_P(Table, PauseBackKey,
                         ::testing::Values(BackCase{true, true, false, false},
                                           BackCase{true, false, true, false},
                                           BackCase{false, false, true, true},
                                           BackCase{false, true, false, false}));

TEST_F(PauseScreen, GamepadStartOpensAndClosesIt) {
    Frames(1);
    GamepadButton(engine::GamepadButton::Start);
    EXPECT_TRUE(pause->isShown());
    GamepadButton(engine::GamepadButton::Start);
    EXPECT_FALSE(pause->isShown());
}

TEST_F(PauseScreen, ThePauseButtonGoesOnceTheLevelIsFinished) {
    const std::string button = std::string(kPause) + "/button_pause";
    Frames(2);
    EXPECT_TRUE(Active(button));
    // Set directly, without stopping the timer: the button follows this flag, and one frame is
    // enough for it to go.
    level->levelFinish = true;
    Frames(1);
    EXPECT_FALSE(Active(button));
}

TEST_F(PauseScreen, BackKeyDuringTheEndSequenceDoesNothing) {
    Frames(1);
    level->StopTimer();
    // Makes sure that stopping the timer has marked the level as finished, which is the condition
    // under test.
    ASSERT_TRUE(level->levelFinish);
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_FALSE(pause->isShown());
    EXPECT_FALSE(PanelManagerScript::open);
}

TEST_F(PauseScreen, FocusLossOpensItAndNothingMovesBehindItUntilResume) {
    Frames(1);
    level->StartTimer();
    Frames(150);
    // The character walks meanwhile, which stirs what follows it.
    Key(engine::KeyCode::W, true);
    Frames(10);
    // Taken while the character is walking, so the level is in motion when the pause begins and
    // standing still afterwards means something.
    const std::vector<glm::vec3> before = Positions();
    const double gameTime = engine::Time::time();
    const std::string seconds = level->scText->text;

    runtime.SendApplicationPause(true);
    EXPECT_TRUE(pause->isShown());
    EXPECT_TRUE(level->pause);
    Frames(300);
    // Coming back leaves the screen up for the player to resume.
    runtime.SendApplicationPause(false);
    Frames(10);
    EXPECT_TRUE(pause->isShown());
    EXPECT_EQ(Moved(before), 0) << "crabs, traps, rafts and the character stand still";
    EXPECT_DOUBLE_EQ(engine::Time::time(), gameTime);
    EXPECT_EQ(level->scText->text, seconds);

    Click("LevelCore/Panel_pause/panel/window/resume");
    EXPECT_FALSE(pause->isShown());
    // 300 frames in the background and 10 after coming back make 310. The level clock measures the
    // pause in real time, as game time stood still.
    EXPECT_NEAR(level->pauseValue, 310 * kFrame, 1e-6);
    Frames(60);
    // Proves that the earlier count of zero came from the pause and not from a level in which
    // nothing moves.
    EXPECT_GT(Moved(before), 0) << "the level goes on";
    EXPECT_GT(engine::Time::time(), gameTime);
}

TEST_F(PauseScreen, OpenedTwiceItIsStillOnePauseOfTheClock) {
    Frames(1);
    level->StartTimer();
    Frames(30);
    pause->Show();
    Frames(60);
    runtime.SendApplicationPause(true);
    Frames(60);
    pause->Close();
    // 60 frames before the focus loss and 60 after it. Starting the pause again at the second
    // opening would give 60, and adding up both openings would give 180.
    EXPECT_NEAR(level->pauseValue, 120 * kFrame, 1e-6);
}

TEST_F(PauseScreen, FocusLossWhileTheComicPlaysOrAfterTheFinishDoesNotPause) {
    Frames(1);
    BDScript::isPlaying = true;
    runtime.SendApplicationPause(true);
    EXPECT_FALSE(pause->isShown());
    runtime.SendApplicationPause(false);

    // The comic flag is cleared first, so that in the second half the finished level alone must
    // keep the screen closed.
    BDScript::isPlaying = false;
    level->StopTimer();
    runtime.SendApplicationPause(true);
    EXPECT_FALSE(pause->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PauseScreen, PausedRightAfterADeathTheReviveWaitsForTwoSecondsOfPlay) {
    Frames(1);
    player->transform().SetPosition({0.0f, 1.1f, 20.0f});
    player->hit(true, "KillBox");
    ASSERT_TRUE(player->dead);
    Frames(60);
    pause->Show();
    Frames(600);
    EXPECT_EQ(RezEvents(), 0) << "no revive while paused";
    pause->Close();
    // 60 frames before the pause and 55 after it fall just short of two seconds; the next 10 go
    // past them. The 600 paused frames do not count.
    Frames(55);
    EXPECT_EQ(RezEvents(), 0);
    Frames(10);
    EXPECT_EQ(RezEvents(), 1) << "2 s of play after the death";
    // The event comes with the revive itself, and `dead` is cleared slightly later, so a few more
    // frames are needed.
    Frames(10);
    EXPECT_FALSE(player->dead);
}

TEST_F(PauseScreen, RestartWithinTheTwoSecondsBeforeAReviveStartsOverWithNoRevive) {
    Frames(1);
    level->StartTimer();
    Frames(30);
    player->transform().SetPosition({0.0f, 1.1f, 20.0f});
    player->hit(true, "KillBox");
    ASSERT_TRUE(player->dead);
    // Roughly half of the two seconds, so the revive is still waiting when the level is restarted.
    Frames(60);
    pause->Show();
    Click("LevelCore/Panel_pause/panel/window/replay");
    EXPECT_FALSE(pause->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(player->dead);
    EXPECT_FALSE(level->TimerStart) << "the clock waits for the start line again";
    // About twice the wait, so a revive that had outlived the restart would have sent its event by
    // now.
    Frames(240);
    EXPECT_EQ(RezEvents(), 0);
    EXPECT_LT(glm::distance(player->transform().position(), kLevelStart), 1.0f);
}

TEST_F(PauseScreen, MenuLoadsTheBootSceneAtNormalSpeedBehindTheLoadingOverlay) {
    Frames(1);
    pause->Show();
    Click("LevelCore/Panel_pause/panel/window/menu");
    // Read before another frame runs: the click itself must restore the speed and clear the flag,
    // since both are static and would carry over into the boot scene.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(PanelManagerScript::open);
    // The scene change is checked two frames after the click, not within it.
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 0);
}

// The ads manager of the boot scene knows the level's pause screen while it is enabled.
using PauseAndAds = test::ScreensWorld;

TEST_F(PauseAndAds, TheAdsManagerKnowsThePauseScreenWhileItIsEnabled) {
    // Created before the level is loaded, so it already exists when the pause screen starts up.
    auto* manager = engine::GameObject::Create("AdsManager")->AddComponent<AdsManagerScript>();
    engine::PlayerPrefs::SetInt("tutolevel2", 1);
    Load("level_2");
    Frames(2);
    auto* pause = On<PanelPauseScript>(kPause);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(manager->pauseAvailable);
    EXPECT_EQ(manager->panelPauseScript.get(), pause);
    // Disabling the component is enough to withdraw it; the screen's object does not have to be
    // destroyed.
    pause->SetEnabled(false);
    EXPECT_FALSE(manager->pauseAvailable);
}

}  // namespace
}  // namespace game
