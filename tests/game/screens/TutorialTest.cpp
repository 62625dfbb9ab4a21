/*
 * Plays the shipped first and second levels to check the tutorial's timing, its one-time overlays
 * and the A/B draw behind them. The timed tests shorten the comic's pages, then probe just before
 * and just after each moment at which a prompt should change. Saved preferences decide what a
 * level shows, so tests set them before loading. The draw tests build their two components in an
 * otherwise empty world, so that a seed fully determines the result.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/screens/BDScript.h"
#include "game/screens/PanelPauseScript.h"
#include "game/screens/PanelTutoBoostScript.h"
#include "game/screens/PanelTutoScript.h"
#include "game/services/ABScript.h"
#include "tests/game/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Step = PanelTutoScript::steps;

constexpr const char* kTuto = "Panel_tuto";
constexpr const char* kJoystickPrompt = "USE THE JOYSTICK TO MOVE AROUND.";
constexpr const char* kJumpPrompt = "YOU CAN TAP TO JUMP.";
constexpr const char* kWellPrompt = "WELL DONE ! NOW FINISH THIS LEVEL TO HAVE YOUR REWARD.";

// The shipped tutorial level, with every comic page 2 s long.
class Tutorial : public test::ScreensWorld {
protected:
    void LoadTutorial() {
        Load("level_1");
        tuto = On<PanelTutoScript>(kTuto);
        comic = On<BDScript>("Panel_tuto/BD");
        ASSERT_NE(tuto, nullptr);
        ASSERT_NE(comic, nullptr);
        // No frame has been stepped since the load, so the comic runs on these lengths from its
        // start: 8 pages of 2 s end at 16 s.
        comic->betweenT.assign(8, 2.0f);
    }
    // The lookup is not checked for null, so this may be called only after LoadTutorial has
    // succeeded.
    std::string Prompt() const { return On<engine::Text>("Panel_tuto/panel/text")->text; }
    bool MusicPlays() const { return On<engine::AudioSource>("LevelCore/Music")->isPlaying(); }

    PanelTutoScript* tuto = nullptr;
    BDScript* comic = nullptr;
};

TEST_F(Tutorial, FirstPlayShowsTheWelcomeUnderTheComicAndHidesTheBoostBar) {
    LoadTutorial();
    Frames(1);
    EXPECT_EQ(Prompt(), "WELCOME TO GLUBBARA !");
    EXPECT_TRUE(Active("Panel_tuto/BD"));
    EXPECT_TRUE(BDScript::isPlaying);
    EXPECT_FALSE(Active("LevelCore/Boost"));
    EXPECT_FALSE(MusicPlays());
    EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::kNeverSleep);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(DesignEvents("Tutorial:Start").size(), 1u);
}

TEST_F(Tutorial, PagesOfTwoSecondsEndAtSixteenAndTheFirstPromptFollowsThreeSecondsLater) {
    LoadTutorial();
    // The last page, index 7, stands from 14 s to 16 s, so 15.9 falls just inside it and 16.05
    // just after the comic.
    RunUntil(15.9);
    EXPECT_TRUE(BDScript::isPlaying);
    EXPECT_TRUE(Active("Panel_tuto/BD/page_7"));
    EXPECT_FALSE(Active("Panel_tuto/BD_end"));
    RunUntil(16.05);
    EXPECT_FALSE(BDScript::isPlaying);
    EXPECT_FALSE(Active("Panel_tuto/BD"));
    EXPECT_TRUE(Active("Panel_tuto/BD_end")) << "panel 8";
    EXPECT_TRUE(MusicPlays());
    // The prompt is due at 16 + 3 = 19 s; until then the welcome text must stay.
    RunUntil(18.95);
    EXPECT_EQ(Prompt(), "WELCOME TO GLUBBARA !");
    RunUntil(19.1);
    EXPECT_EQ(Prompt(), kJoystickPrompt);
    EXPECT_TRUE(Active("Panel_tuto/hint_joystick"));
    EXPECT_EQ(tuto->currSteps, Step::joystick);
}

TEST_F(Tutorial, ManyMovesAndTapsAdvanceEachPromptOnceThenThePanelLeaves) {
    LoadTutorial();
    // Skipped at time zero, the comic ends at once and its three-second wait runs from there,
    // which puts the joystick prompt at about 3 s.
    comic->Skip();
    RunUntil(3.1);
    ASSERT_EQ(Prompt(), kJoystickPrompt);

    // Held for 5 s, the stick reports a move every frame; let go and moved again.
    Key(engine::KeyCode::W, true);
    // The first move comes at about 3.1 s, so the jump prompt is due near 6.1 s, while the key is
    // still held.
    RunUntil(8.1);
    Key(engine::KeyCode::W, false);
    Frames(2);
    Key(engine::KeyCode::D, true);
    Frames(10);
    Key(engine::KeyCode::D, false);
    EXPECT_EQ(Prompt(), kJumpPrompt) << "3 s after the first move";
    EXPECT_EQ(tuto->currSteps, Step::jump);
    EXPECT_FALSE(Active("Panel_tuto/hint_joystick"));
    EXPECT_TRUE(Active("Panel_tuto/hint_jump"));
    // The last move ended near 8.3 s. Had it started a wait of its own, that would have run out by
    // about 11.3 s, so 12 s is late enough to show that it did not.
    RunUntil(12.0);
    EXPECT_EQ(tuto->currSteps, Step::jump) << "the later moves asked for nothing";

    // Read before the first press, so the wait is measured from the first tap and not from the
    // second.
    const double tap = engine::Time::time();
    PressKey(engine::KeyCode::Space, kFrame);
    PressKey(engine::KeyCode::Space, kFrame);
    RunUntil(tap + 2.9);
    EXPECT_EQ(Prompt(), kJumpPrompt);
    RunUntil(tap + 3.05);
    EXPECT_EQ(Prompt(), kWellPrompt);
    EXPECT_FALSE(Active("Panel_tuto/hint_jump"));
    EXPECT_EQ(tuto->currSteps, Step::well);

    // 3.2 s of congratulation, then 3 s more before the panel moves out of the way.
    RunUntil(tap + 3.0 + 6.1);
    EXPECT_EQ(tuto->currSteps, Step::well);
    RunUntil(tap + 3.0 + 6.3);
    EXPECT_EQ(tuto->currSteps, Step::done);
    EXPECT_TRUE(On<engine::Animator>("Panel_tuto/panel")->IsInState("moveTop"));
}

TEST_F(Tutorial, AfterTheTutorialNoOverlayNoComicAndNoAdviceSigns) {
    // Stored before the level loads, so its objects already find the tutorial finished when they
    // start.
    engine::PlayerPrefs::SetInt("tutoFinish", 1);
    LoadTutorial();
    Frames(5);
    EXPECT_FALSE(Active(kTuto));
    EXPECT_FALSE(BDScript::isPlaying);
    EXPECT_FALSE(Active("TutoArea"));
    for (const char* sign :
         {"Bernards/bernard_barril", "Bernards/bernard_krab", "Bernards/bernard_bridges"}) {
        EXPECT_FALSE(Active(sign)) << sign;
    }
    EXPECT_TRUE(Active("LevelCore/Boost"));
    EXPECT_TRUE(DesignEvents("Tutorial:").empty());
    // The pause screen opens as in any level.
    runtime.SendApplicationPause(true);
    EXPECT_TRUE(On<PanelPauseScript>("LevelCore/Panel_pause")->isShown());
}

TEST_F(Tutorial, SignsOfTheSecondLevelStayAfterTheTutorial) {
    engine::PlayerPrefs::SetInt("tutoFinish", 1);
    // This is the flag that closing the boost overlay stores.
    engine::PlayerPrefs::SetInt("tutolevel2", 1);
    Load("level_2");
    Frames(2);
    EXPECT_TRUE(Active("Bernards/bernard_hello"));
}

// The A/B draw alone, in a world of its own: nothing else draws from the generator.
class GroupDraw : public test::ScreensWorld {
protected:
    // Seeding comes right before the components are made, so the first number drawn from the
    // generator is theirs. A test can therefore foretell the result by drawing once from the same
    // seed.
    void Start(uint64_t seed) {
        engine::Random::InitState(seed);
        engine::GameObject::Create("AB")->AddComponent<ABScript>();
        engine::GameObject::Create("Panel_tuto")->AddComponent<PanelTutoScript>();
        Frames(1);
    }
};

// Both ends count: 0 to 200 is 201 of the 1000 possible draws.
TEST_F(GroupDraw, TheTestGroupTakesDrawsUpTo200) {
    int drawn = 0;
    for (int draw = 0; draw < 1000; ++draw) {
        drawn += PanelTutoScript::InTestGroup(draw) ? 1 : 0;
    }
    EXPECT_EQ(drawn, 201);
    EXPECT_TRUE(PanelTutoScript::InTestGroup(200));
    EXPECT_FALSE(PanelTutoScript::InTestGroup(201));
}

TEST_F(GroupDraw, TheDrawFollowsTheGeneratorAndHappensOnceInTheInstallationsLife) {
    // Seeds until one lands in the group and one out of it.
    bool sawIn = false;
    bool sawOut = false;
    for (uint64_t seed = 1; seed < 200 && !(sawIn && sawOut); ++seed) {
        engine::Random::InitState(seed);
        // Foretells the outcome with the same seed and range; Start seeds again, so this draw does
        // not shift the component's own.
        const bool in = PanelTutoScript::InTestGroup(engine::Random::Range(0, 1000));
        // One seed of each outcome is enough, so a repeated outcome is passed over before any
        // world is built.
        if ((in && sawIn) || (!in && sawOut)) {
            continue;
        }
        (in ? sawIn : sawOut) = true;
        // Together these four calls imitate a fresh installation: no objects, no static state, no
        // preferences, no recorded events.
        engine::test::EndWorld(runtime);
        test::ResetClassWideState();
        engine::PlayerPrefs::DeleteAll();
        analytics.Clear();

        Start(seed);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("ABTEST", 0), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CHOOSEN", 0), in ? 1 : 0) << seed;
        ASSERT_TRUE(ABScript::instance);
        EXPECT_EQ(ABScript::instance->choosen, in);
        EXPECT_EQ(EventCount("Choosen"), in ? 1 : 0);

        // A second first play (the level loaded again before its finish) draws nothing more.
        engine::test::EndWorld(runtime);
        test::ResetClassWideState();
        // The stored choice is turned to the opposite of what was drawn, while ABTEST stays at 1.
        // If the choice is still reversed after the next start, nothing was drawn over it.
        engine::PlayerPrefs::SetInt("CHOOSEN", in ? 0 : 1);
        Start(seed + 1000);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CHOOSEN", 0), in ? 0 : 1);
        // The events were not cleared before the second start, so an unchanged count means no
        // second report.
        EXPECT_EQ(EventCount("Choosen"), in ? 1 : 0);
    }
    // Without this the test could pass having seen only one of the two outcomes.
    EXPECT_TRUE(sawIn && sawOut);
}

// The second level's one-time overlay of the boost buttons.
class BoostOverlay : public test::ScreensWorld {};

TEST_F(BoostOverlay, ShowsOnceAndNeverAfterItWasClosed) {
    Load("level_2");
    Frames(2);
    ASSERT_TRUE(Active("Panel_tutoBoost/panel"));
    Click("Panel_tutoBoost/panel/window/ok");
    EXPECT_FALSE(Active("Panel_tutoBoost/panel"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutolevel2", 0), 1);

    // The second load builds new objects; only the stored preference carries the closing over.
    Load("level_2");
    Frames(2);
    EXPECT_FALSE(Active("Panel_tutoBoost/panel"));
}

}  // namespace
}  // namespace game
