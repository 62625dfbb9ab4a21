/*
 * Checks the level clock: its labels, the pause total it subtracts and the rounded final time. The
 * tests hold real time themselves in `now`: they build a level, start the timer, let seconds pass
 * and stop it. A frame brings the labels up to date, whereas starting, pausing and stopping take
 * the time at the call itself. Tests with ads install a scripted service before building the level
 * and remove it once the world has ended.
 */
#include "tests/game/core/LevelTestSupport.h"

#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ABScript.h"
#include "game/services/AdsManagerScript.h"
#include "tests/support/ScriptedAdService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

class LevelClockTest : public test::LevelWorld {
protected:
    // Real time and frames advance together, one second per frame.
    void RunSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // Time moves before the frame, so the labels already show the new second when this
            // returns.
            now += 1.0;
            runtime.Step(1.0);
        }
    }
};

TEST_F(LevelClockTest, ShowsEverySecondAndTurnsFrom0059To0100) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    EXPECT_EQ(Clock(), "00:00");
    data->StartTimer();
    std::set<std::string> seconds;
    std::string at59;
    for (int t = 1; t <= 61; ++t) {
        RunSeconds(1);
        seconds.insert(Label(secondLabel));
        if (t == 59) {
            at59 = Clock();
        }
        if (t == 60) {
            EXPECT_EQ(Clock(), "01:00");
        }
    }
    EXPECT_EQ(at59, "00:59");
    EXPECT_EQ(Clock(), "01:01");
    // 61 seconds give the labels 01 to 59, then 00, then 01 again: 60 different texts, so a
    // skipped second would leave the set short.
    EXPECT_EQ(seconds.size(), 60u);
    EXPECT_EQ(data->minute, 1);
    EXPECT_EQ(data->seconde, 1);
}

TEST_F(LevelClockTest, MinutesLabelStaysAt59FromAnHourOn) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    data->StartTimer();
    // One jump of 3598 seconds seen by a single frame: the clock works from elapsed time and does
    // not count frames.
    now += 59 * 60 + 58;
    runtime.Step(0.02);
    EXPECT_EQ(Clock(), "59:58");
    RunSeconds(3);
    // 3601 seconds are 60 minutes and 1 second: `minute` goes on to 60 while its label is held at
    // 59 and the seconds label still wraps.
    EXPECT_EQ(Clock(), "59:01");
    EXPECT_EQ(data->minute, 60);
}

// 18 real seconds pass, 10 of them paused, which leaves 8 for both the labels and the final time.
TEST_F(LevelClockTest, PausedTimeIsLeftOutOfTheDisplayAndTheFinalTime) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    data->StartTimer();
    RunSeconds(5);
    data->Pause(true);
    RunSeconds(10);
    EXPECT_EQ(Clock(), "00:05");  // frozen while the pause screen is open
    data->Pause(false);
    EXPECT_DOUBLE_EQ(data->pauseValue, 10.0);
    RunSeconds(3);
    EXPECT_EQ(Clock(), "00:08");
    data->StopTimer();
    EXPECT_FLOAT_EQ(data->endTime, 8.0f);
    EXPECT_TRUE(data->levelFinish);
    EXPECT_FALSE(data->TimerStart);
}

TEST_F(LevelClockTest, PauseBeforeTheStartLineIsNotDeducted) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    data->Pause(true);
    RunSeconds(4);
    data->Pause(false);
    EXPECT_DOUBLE_EQ(data->pauseValue, 4.0);
    // The start sets the pause total back to zero. If the 4 seconds stayed in it, the 3-second run
    // would end at minus 1.
    data->StartTimer();
    EXPECT_DOUBLE_EQ(data->pauseValue, 0.0);
    RunSeconds(3);
    data->StopTimer();
    EXPECT_FLOAT_EQ(data->endTime, 3.0f);
}

TEST_F(LevelClockTest, ClosingThePauseScreenWithNoPauseAddsNothing) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    data->StartTimer();
    data->Pause(false);
    RunSeconds(2);
    EXPECT_DOUBLE_EQ(data->pauseValue, 0.0);

    data->Pause(true);
    RunSeconds(6);
    data->Pause(false);
    RunSeconds(5);
    // The pause ran from second 2 to second 8. Were this call at second 13 to measure from that
    // opening again, it would add 11 and the total would be 17.
    data->Pause(false);  // an earlier pause has ended: nothing more is added
    EXPECT_DOUBLE_EQ(data->pauseValue, 6.0);
    EXPECT_FALSE(data->pause);
}

TEST_F(LevelClockTest, FinalTimeIsRoundedToHundredthsWithHalvesToEven) {
    struct Case {
        double levelTime;
        float endTime;
    };
    const Case cases[] = {
        {83.456, 83.46f}, {83.125, 83.12f},  // exactly 8312.5 hundredths: the even neighbour
        {83.375, 83.38f},                    // exactly 8337.5 hundredths: the even neighbour
        {83.454, 83.45f}, {0.0, 0.0f},
    };
    for (const Case& c : cases) {
        LevelDataScript* data = BuildLevel(1);
        now = 1000.0;
        data->StartTimer();
        // 1000 plus either half case is exact in a double, so subtracting the start gives the half
        // back unchanged. Rounding halves up would turn 83.125 into 83.13.
        now = 1000.0 + c.levelTime;
        data->StopTimer();
        EXPECT_FLOAT_EQ(data->endTime, c.endTime) << c.levelTime;
        test::EndWorld(runtime);
    }
}

TEST_F(LevelClockTest, StartLineCrossedAgainDoesNotRestartTheClock) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    EXPECT_TRUE(shieldButton->isInteractable);
    data->StartTimer();
    RunSeconds(7);
    // A restart here would make the clock read 00:01 one second later.
    data->StartTimer();
    RunSeconds(1);
    EXPECT_EQ(Clock(), "00:08");
    // The boost bar is put away once the clock runs.
    EXPECT_FALSE(shieldButton->isInteractable);
}

TEST_F(LevelClockTest, TestGroupHidesTheClockBackgroundAtTheStart) {
    for (bool chosen : {false, true}) {
        engine::PlayerPrefs::SetInt("CHOOSEN", chosen ? 1 : 0);
        engine::GameObject::Create("AB")->AddComponent<ABScript>();
        LevelDataScript* data = BuildLevel(1);
        runtime.Step(0.02);
        data->StartTimer();
        EXPECT_EQ(chrono->activeSelf(), !chosen) << chosen;
        test::EndWorld(runtime);
    }
}

TEST_F(LevelClockTest, RestartFromPauseStopsTheClockAtZeroUntilTheStartLine) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    data->StartTimer();
    RunSeconds(75);
    data->Pause(true);
    RunSeconds(2);
    data->Pause(false);
    data->ResetFromPause();
    EXPECT_FALSE(data->TimerStart);
    EXPECT_EQ(Clock(), "00:00");
    EXPECT_DOUBLE_EQ(data->pauseValue, 2.0);  // the reset keeps it; the next start clears it
    RunSeconds(4);
    EXPECT_EQ(Clock(), "00:00");
    // The 2 paused seconds must go at this start, or the clock would show 00:01 after 3 seconds.
    data->StartTimer();
    RunSeconds(3);
    EXPECT_EQ(Clock(), "00:03");
}

TEST_F(LevelClockTest, TwoPausesInOneRunAreBothLeftOutOfTheFinalTime) {
    LevelDataScript* data = BuildLevel(1);
    runtime.Step(0.02);
    data->StartTimer();
    RunSeconds(5);
    data->Pause(true);
    RunSeconds(10);
    data->Pause(false);
    RunSeconds(3);
    data->Pause(true);
    RunSeconds(4);
    data->Pause(false);
    // The pauses add up: 24 real seconds less 14 leave 10. Had the second replaced the first, the
    // run would come to 20.
    EXPECT_DOUBLE_EQ(data->pauseValue, 14.0);
    RunSeconds(2);
    EXPECT_EQ(Clock(), "00:10");
    data->StopTimer();
    EXPECT_FLOAT_EQ(data->endTime, 10.0f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The level clock reads real time, which an interstitial does not stop: the time it stands on
// screen is left out as a pause is, and never counted twice with the pause screen's.
TEST_F(LevelClockTest, AnInterstitialDuringTheRunIsLeftOutOfTheFinishTime) {
    // One move in a scripted run. Only Run lets time pass and reads `seconds`; the others happen
    // at an instant.
    struct Step {
        enum { Run, Ad, AdEnds, PauseOpens, PauseCloses } what;
        int seconds = 0;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        float endTime;
    };
    // Overlapping stops count once. In the second case the pause spans seconds 2 to 8 and the ad
    // lies inside it, so 10 less 6 leaves 4. In the third the ad spans 2 to 6 and the pause 4 to
    // 7, together 5 seconds, so 8 less 5 leaves 3; subtracting both in full would leave 1.
    const std::vector<Case> cases = {
        {"a 5 s ad after a revive",
         {{Step::Run, 3}, {Step::Ad}, {Step::Run, 5}, {Step::AdEnds}, {Step::Run, 2}},
         5.0f},
        {"an ad under an open pause screen",
         {{Step::Run, 2},
          {Step::PauseOpens},
          {Step::Run, 1},
          {Step::Ad},
          {Step::Run, 4},
          {Step::AdEnds},
          {Step::Run, 1},
          {Step::PauseCloses},
          {Step::Run, 2}},
         4.0f},
        {"a pause opened while the ad shows",
         {{Step::Run, 2},
          {Step::Ad},
          {Step::Run, 2},
          {Step::PauseOpens},
          {Step::Run, 2},
          {Step::AdEnds},
          {Step::Run, 1},
          {Step::PauseCloses},
          {Step::Run, 1}},
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::EndWorld(runtime);
        test::ResetClassWideState();
        engine::ScriptedAdService ads;
        ads.interstitialLoads = engine::ScriptedAdService::Answer::Fill;
        engine::Ads::SetService(&ads);
        LevelDataScript* data = BuildLevel(1);
        for (int i = 0; i < 4; ++i) {
            runtime.Step(0.02);  // the manager starts and loads its interstitial
        }
        auto* manager = engine::GameObject::Find("AdsManager")->GetComponent<AdsManagerScript>();
        data->StartTimer();
        for (const Step& step : c.steps) {
            switch (step.what) {
                case Step::Run:
                    RunSeconds(step.seconds);
                    break;
                case Step::Ad:
                    manager->ShowAd();
                    // Proves that the ad is up. The second case would reach its 4 seconds without
                    // one, since the pause covers the same time.
                    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
                    break;
                case Step::AdEnds:
                    ads.Hide(engine::AdFormat::Interstitial, manager->adUnitId);
                    break;
                case Step::PauseOpens:
                    data->Pause(true);
                    break;
                case Step::PauseCloses:
                    data->Pause(false);
                    break;
            }
        }
        data->StopTimer();
        EXPECT_FLOAT_EQ(data->endTime, c.endTime);
        // The world ends while the service is still installed, and the service is taken out before
        // `ads`, a local of this loop, is destroyed.
        engine::test::EndWorld(runtime);
        engine::Ads::SetService(nullptr);
        // Showing the ad set the scale to zero; the next case must not begin with game time
        // stopped.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(LevelClockTest, AnInterstitialBeforeTheStartLineTakesNothingOff) {
    engine::ScriptedAdService ads;
    ads.interstitialLoads = engine::ScriptedAdService::Answer::Fill;
    engine::Ads::SetService(&ads);
    LevelDataScript* data = BuildLevel(1);
    for (int i = 0; i < 4; ++i) {
        runtime.Step(0.02);
    }
    auto* manager = engine::GameObject::Find("AdsManager")->GetComponent<AdsManagerScript>();
    manager->ShowAd();
    RunSeconds(5);
    ads.Hide(engine::AdFormat::Interstitial, manager->adUnitId);
    // The ad is over by now. Its 5 seconds must not reach the run, or the final time would be
    // minus 2.
    data->StartTimer();
    RunSeconds(3);
    data->StopTimer();
    EXPECT_FLOAT_EQ(data->endTime, 3.0f);
    engine::test::EndWorld(runtime);
    engine::Ads::SetService(nullptr);
}

}  // namespace
}  // namespace game
