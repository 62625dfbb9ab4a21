/*
 * Checks the comic that opens the tutorial level: page timing, the skip button, how it ends, and
 * how it reacts to pausing. SetUp loads the level and gives all eight pages 2 s, so page n is up
 * from 2n to 2n + 2 seconds and the comic ends at 16 s. Tests run to a chosen time and look at
 * which objects are active. One test plays the level twice, so it measures from the time of
 * loading.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/screens/BDScript.h"
#include "game/screens/PanelPauseScript.h"
#include "game/screens/PanelTutoScript.h"
#include "tests/game/screens/ScreensTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

constexpr const char* kSkip = "Panel_tuto/BD/skip";

// The comic of the shipped tutorial level on a fresh install, every page 2 s long.
class Comic : public test::ScreensWorld {
protected:
    void SetUp() override {
        Load("level_1");
        comic = On<BDScript>("Panel_tuto/BD");
        ASSERT_NE(comic, nullptr);
        // Replaced before the first frame is run, so the first page already uses the short time.
        comic->betweenT.assign(8, 2.0f);
        loadedAt = engine::Time::time();
    }

    // What the end of the comic leaves behind, looked at a moment after it and again 3 s on.
    struct Ending {
        bool playing;
        bool comicShown;
        bool panel8Shown;
        bool music;
        std::string promptAfter3s;
        bool operator==(const Ending&) const = default;
    };
    // Moves time forward to two moments after `endedAt`, so it must be called before the first of
    // them has passed. The prompt is read 3 s later than the rest.
    Ending EndingFrom(double endedAt) {
        RunUntil(endedAt + 0.05);
        Ending e{BDScript::isPlaying, Active("Panel_tuto/BD"), Active("Panel_tuto/BD_end"),
                 On<engine::AudioSource>("LevelCore/Music")->isPlaying(), ""};
        RunUntil(endedAt + 3.05);
        e.promptAfter3s = On<engine::Text>("Panel_tuto/panel/text")->text;
        return e;
    }

    BDScript* comic = nullptr;
    // Game time goes on from one world to the next one a test loads.
    double loadedAt = 0.0;
};

TEST_F(Comic, PagesFollowEachOtherOnTheirTimers) {
    for (int page = 0; page < 8; ++page) {
        // The middle of the page: page 3, for example, is looked at after 7 s, one second from
        // either change.
        RunUntil(2.0 * page + 1.0);
        for (int other = 0; other < 8; ++other) {
            EXPECT_EQ(Active("Panel_tuto/BD/page_" + std::to_string(other)), other == page)
                << "page " << other << " at " << engine::Time::time();
        }
        EXPECT_EQ(comic->pos, page);
    }
}

TEST_F(Comic, SkippingOnPageThreeEndsItAsTheTimedEndDoes) {
    const Ending timed = EndingFrom(loadedAt + 16.0);

    engine::test::EndWorld(runtime);
    test::ResetClassWideState();
    // Loads the level again in a fresh world and renews `comic` and `loadedAt`, which still belong
    // to the world just ended.
    SetUp();
    RunUntil(loadedAt + 7.0);
    ASSERT_TRUE(Active("Panel_tuto/BD/page_3"));
    // The skip button is hidden until the comic is tapped, so the tap has to come first.
    Click("Panel_tuto/BD/tap");
    Click(kSkip);
    const Ending skipped = EndingFrom(loadedAt + 7.0);

    EXPECT_EQ(skipped, timed);
    EXPECT_FALSE(skipped.playing);
    EXPECT_FALSE(skipped.comicShown);
    EXPECT_TRUE(skipped.panel8Shown);
    EXPECT_TRUE(skipped.music);
    EXPECT_EQ(skipped.promptAfter3s, "USE THE JOYSTICK TO MOVE AROUND.");
    EXPECT_EQ(EventCount("Skip_bd"), 1);
}

TEST_F(Comic, ASecondTapWithinThreeSecondsKeepsTheSkipUpThreeSecondsFromIt) {
    RunUntil(1.0);
    EXPECT_FALSE(Active(kSkip));
    Click("Panel_tuto/BD/tap");
    EXPECT_TRUE(Active(kSkip));
    RunUntil(2.5);
    Click("Panel_tuto/BD/tap");
    // Taps at 1.0 s and 2.5 s would hide the button at 4.0 s and 5.5 s. It is still up at 5.4 s,
    // so the second tap has replaced the first one's timer.
    RunUntil(5.4);
    EXPECT_TRUE(Active(kSkip)) << "the first tap's 3 s are over, the second's are not";
    RunUntil(5.6);
    EXPECT_FALSE(Active(kSkip));
    EXPECT_EQ(EventCount("Skip_show"), 2);
}

TEST_F(Comic, GoingToTheBackgroundWhileItPlaysDoesNotPause) {
    RunUntil(3.0);
    runtime.SendApplicationPause(true);
    EXPECT_FALSE(On<PanelPauseScript>("LevelCore/Panel_pause")->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    RunUntil(4.0);
    EXPECT_TRUE(Active("Panel_tuto/BD/page_1")) << "the comic runs on";
}

TEST_F(Comic, TheBackKeyPausesItOnItsPageUntilResumed) {
    RunUntil(loadedAt + 3.0);
    PressKey(engine::KeyCode::Escape, kFrame);
    auto* pause = On<PanelPauseScript>("LevelCore/Panel_pause");
    ASSERT_TRUE(pause->isShown());
    Frames(600);
    EXPECT_TRUE(Active("Panel_tuto/BD/page_1")) << "held on its page";
    EXPECT_TRUE(BDScript::isPlaying);
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_FALSE(pause->isShown());
    // Paused 3 s in, halfway through page 1. Another 1.5 s of play reaches 4.5 s, inside page 2,
    // so the pause itself used up no page time.
    RunUntil(engine::Time::time() + 1.5);
    EXPECT_TRUE(Active("Panel_tuto/BD/page_2"));
}

}  // namespace
}  // namespace game
