/*
 * Checks the clock that gives lives back over time. A due time is kept under "lifeValue"; once the
 * device clock reaches it, the overdue seconds are turned into lives and the next due time is
 * stored, with a period of 900 seconds and a limit of ten lives. A test stores the due time,
 * builds the clock with a number of lives, runs a frame, then reads the flags, the stored time and
 * the countdown's text. The device clock moves only when the test advances it, so instants can be
 * compared exactly.
 */
#include "game/progress/LifeSettingsScript.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/Timestamp.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace game {
namespace {

using std::chrono::seconds;

constexpr double kFrame = 1.0 / 60.0;

// The lives clock of the menu on a device clock the test moves, with a wallet whose lives the
// test sets as a store read at start would.
class LifeSettingsTest : public test::GameTestFixture {
protected:
    // The constructor body runs after the members are built, so the address handed over is that of
    // a finished clock.
    LifeSettingsTest() { engine::Clocks::SetDevice(&clock); }

    LifeSettingsScript* MakeClock(int lives) {
        auto* wallet =
            engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        // Sets the field directly, because the setter would turn any number into ten.
        wallet->life = lives;
        countdown = engine::GameObject::Create("Countdown");
        auto* object = engine::GameObject::Create("LifeSettings");
        // The object stays inactive while its partners are assigned, so the component does not
        // start without its countdown object and text.
        object->SetActive(false);
        auto* life = object->AddComponent<LifeSettingsScript>();
        life->goTime = countdown;
        life->valueTime = countdown->AddComponent<engine::Text>();
        object->SetActive(true);
        // One frame runs before the return, so callers find any refill done and the text written.
        runtime.Step(kFrame);
        return life;
    }

    void StoreDue(engine::Instant due) { Timestamp::WriteTimestamp("lifeValue", due); }
    engine::Instant StoredDue() const {
        return Timestamp::ReadTimestamp("lifeValue", engine::Instant{});
    }
    GameSettingsScript* Wallet() const {
        return engine::GameObject::Find("GameSettings")->GetComponent<GameSettingsScript>();
    }

    // Starts some 55 years after the zero instant, so that even a due time 5000 seconds in the
    // past is far from zero, which counts as no timestamp.
    engine::ManualDeviceClock clock{engine::Instant{} + std::chrono::hours(24 * 365 * 55)};
    engine::GameObject* countdown = nullptr;
};

TEST_F(LifeSettingsTest, LivesDueCountOnePerPeriodAndOneForAnyPartOfTheFirst) {
    struct Case {
        long long overdue;
        int lives;
    };
    // Up to and including 900 the answer is one life. Above that it is one plus the whole periods:
    // 901 gives 1 + 1, 1800 gives 1 + 2 and 9000 gives 1 + 10.
    const Case cases[] = {{0, 1},    {1, 1},    {899, 1},  {900, 1},  {901, 2},
                          {1000, 2}, {1799, 2}, {1800, 3}, {9000, 11}};
    for (const Case& c : cases) {
        EXPECT_EQ(LifeSettingsScript::LivesDue(c.overdue, 900), c.lives) << c.overdue;
    }
}

TEST_F(LifeSettingsTest, ThousandSecondsOverdueRefillsAndTheNextLifeComesIn800) {
    // 1000 seconds are one whole period and 100 seconds of the next, so 900 - 100 = 800 remain,
    // shown as 13:20.
    StoreDue(clock.Now() - seconds(1000));
    LifeSettingsScript* life = MakeClock(5);
    // 5 + 2 is below ten: the countdown goes on toward the next life.
    EXPECT_TRUE(life->showTime);
    EXPECT_TRUE(countdown->activeSelf());
    EXPECT_EQ(StoredDue(), clock.Now() + seconds(800));
    EXPECT_EQ(life->lifeTime, clock.Now() + seconds(800));
    EXPECT_EQ(life->valueTime->text, "13:20");
    // The wallet stores ten, whatever it is given.
    EXPECT_EQ(Wallet()->MyLife(), 10);
}

TEST_F(LifeSettingsTest, ExactlyOnePeriodOverdueIsOneLifeAndTheNextComesAFullPeriodLater) {
    // No part of a further period has run, so the next life is a full 900 seconds away and not due
    // at once. 8 + 1 is still below ten, which keeps the countdown on.
    StoreDue(clock.Now() - seconds(900));
    LifeSettingsScript* life = MakeClock(8);
    EXPECT_TRUE(life->showTime);
    EXPECT_EQ(StoredDue(), clock.Now() + seconds(900));
}

TEST_F(LifeSettingsTest, ARefillReachingTenStopsTheCountdown) {
    StoreDue(clock.Now() - seconds(1000));
    // 9 + 2 passes the limit of ten, so the countdown is hidden.
    LifeSettingsScript* life = MakeClock(9);
    EXPECT_FALSE(life->showTime);
    EXPECT_FALSE(countdown->activeSelf());
    EXPECT_EQ(Wallet()->MyLife(), 10);
}

TEST_F(LifeSettingsTest, TheCountdownReadsMinutesAndSecondsOnTwoDigits) {
    struct Case {
        int left;
        const char* shown;
    };
    const Case cases[] = {{59, "00:59"}, {605, "10:05"}, {247, "04:07"}, {900, "15:00"}};
    StoreDue(clock.Now() + seconds(59));
    LifeSettingsScript* life = MakeClock(3);
    for (const Case& c : cases) {
        // Replaces the due time the component holds in memory, so one clock serves all cases. 247
        // seconds are 4 * 60 + 7 and read 04:07.
        life->lifeTime = clock.Now() + seconds(c.left);
        runtime.Step(kFrame);
        EXPECT_EQ(life->valueTime->text, c.shown) << c.left;
    }
    // Half a second left still reads the second it is in.
    life->lifeTime = clock.Now() + std::chrono::milliseconds(500);
    runtime.Step(kFrame);
    EXPECT_EQ(life->valueTime->text, "00:00");
}

TEST_F(LifeSettingsTest, TheCountdownFollowsTheDeviceClockToTheNextLife) {
    StoreDue(clock.Now() + seconds(2));
    LifeSettingsScript* life = MakeClock(3);
    EXPECT_EQ(life->valueTime->text, "00:02");
    // Frames alone do not move the countdown; the device clock has to advance before the step.
    clock.Advance(seconds(1));
    runtime.Step(kFrame);
    EXPECT_EQ(life->valueTime->text, "00:01");
    clock.Advance(seconds(1));
    runtime.Step(kFrame);
    // Due now: one life, and a full period to the next.
    EXPECT_EQ(StoredDue(), clock.Now() + seconds(900));
    // The new due time is drawn in the frame after the refill.
    runtime.Step(kFrame);
    EXPECT_EQ(life->valueTime->text, "15:00");
}

TEST_F(LifeSettingsTest, TenLivesOrMoreShowNoCountdownAndRefillNothing) {
    for (int lives : {10, 20}) {
        // 5000 seconds overdue would be worth 1 + 5 lives, so a clock that ignored the limit would
        // show up in the stored time.
        StoreDue(clock.Now() - seconds(5000));
        const std::string stored = engine::PlayerPrefs::GetString("lifeValue");
        LifeSettingsScript* life = MakeClock(lives);
        EXPECT_FALSE(life->showTime) << lives;
        EXPECT_FALSE(countdown->activeSelf()) << lives;
        EXPECT_EQ(engine::PlayerPrefs::GetString("lifeValue"), stored) << lives;
        // The wallet allows one of its kind through class-wide state. Without ending the world and
        // resetting that state, the next round's wallet would take itself for a duplicate.
        engine::test::EndWorld(runtime);
        test::ResetClassWideState();
    }
}

TEST_F(LifeSettingsTest, AMissingOrZeroTimestampStartsAFullPeriodFromNow) {
    // An absent key and a stored "0" must lead to the same start.
    for (bool zero : {false, true}) {
        if (zero) {
            engine::PlayerPrefs::SetString("lifeValue", "0");
        } else {
            engine::PlayerPrefs::DeleteKey("lifeValue");
        }
        LifeSettingsScript* life = MakeClock(4);
        EXPECT_EQ(life->lifeTime, clock.Now() + seconds(900)) << zero;
        EXPECT_EQ(life->valueTime->text, "15:00") << zero;
        engine::test::EndWorld(runtime);
        test::ResetClassWideState();
    }
}

// Time away from the app counts: the due time is kept while paused and read back on return.
TEST_F(LifeSettingsTest, APauseKeepsTheDueTimeAndTheReturnReadsItBack) {
    StoreDue(clock.Now() + seconds(300));
    LifeSettingsScript* life = MakeClock(4);
    life->OnApplicationPause(true);
    EXPECT_EQ(StoredDue(), clock.Now() + seconds(300));
    // The stored time is changed behind the component's back. Ending at 120 therefore proves that
    // the return reads the store, since the time in memory was 300.
    StoreDue(clock.Now() + seconds(120));
    life->OnApplicationPause(false);
    EXPECT_EQ(life->lifeTime, clock.Now() + seconds(120));
}

}  // namespace
}  // namespace game
