/*
 * Plays the boost bar in small levels and checks what a press spends, shows and reports. A test
 * fills in Options, has BuildLevel make the level, presses buttons or moves time on, then compares
 * the wallet, the parts of each button, the sent events and the player. Preferences that the level
 * looks at when it starts are set before BuildLevel. A test that builds several levels ends each
 * with EndWorld before the next. Static flags and preferences are not part of a level, so tests
 * set or put them back by hand.
 */
#include "tests/game/boost/BoostTestSupport.h"

#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace game::test {
namespace {

using Kind = BoostScript::Kind;
// The Kind values serve as indexes into kNames and Options::stocks, so all of them must keep the
// order shield, sleep, speed: stocks of {1, 2, 5} mean one shield, two sleeps and five speeds.
constexpr std::array<Kind, 3> kAll{BoostScript::kShield, BoostScript::kSleep, BoostScript::kSpeed};
constexpr std::array<const char*, 3> kNames{"shield", "sleep", "speed"};

class BoostBar : public BoostWorld {};

TEST_F(BoostBar, AnEmptyStockOpensTheOfferOnItsPageAndSpendsNothing) {
    for (Kind kind : kAll) {
        Options options;
        options.stocks[kind] = 0;
        options.sleepers = 4;
        BuildLevel(options);
        Parts parts = PartsOf(kind);
        const float startSpeed = player->speedReference;
        EXPECT_TRUE(parts.plus->activeSelf()) << kNames[kind];
        EXPECT_EQ(parts.count->text, "0");

        // The press must be accepted although the stock is 0, because an empty button is the way
        // to the offer.
        ASSERT_TRUE(Press(kind));
        EXPECT_EQ(panel->currValue, static_cast<int>(kind));
        EXPECT_TRUE(panel->mainGO->activeSelf()) << kNames[kind];
        EXPECT_FALSE(Used(kind));
        EXPECT_EQ(Stock(kind), 0);
        EXPECT_FALSE(parts.icon->grey);
        EXPECT_FALSE(parts.background->grey);
        EXPECT_FALSE(ShieldPlayerScript::active);
        EXPECT_FLOAT_EQ(player->speedReference, startSpeed);
        for (SleepScript* sleeper : sleepers) {
            EXPECT_FALSE(sleeper->sleep);
        }
        EXPECT_TRUE(Events("UseBoost").empty());
        EXPECT_EQ(message->text, "");
        // The other two still work from their own stock.
        for (Kind other : kAll) {
            if (other != kind) {
                Press(other);
                EXPECT_TRUE(Used(other)) << kNames[other];
                // Options gives each boost a stock of 3 unless told otherwise, so one press leaves
                // 2.
                EXPECT_EQ(Stock(other), 2);
            }
        }
        // Each pass builds its own level. The sleeper pointers, events, log lines and static
        // shield flag of this one are cleared, so that the next pass checks only what it did
        // itself.
        EndWorld(runtime);
        sleepers.clear();
        analytics.Clear();
        logLines.clear();
        ShieldPlayerScript::active = false;
    }
}

TEST_F(BoostBar, EachBoostIsSpentOnceAndThenGreyedOut) {
    Options options;
    // Three different stocks, so that a press taking from the wrong one shows in the totals.
    options.stocks = {1, 2, 5};
    options.sleepers = 3;
    BuildLevel(options);
    auto* effect =
        engine::GameObject::Find("particleActivateBoost")->GetComponent<engine::ParticleSystem>();
    auto* speedSound = engine::GameObject::Find("sound_speed")->GetComponent<engine::AudioSource>();

    ASSERT_TRUE(Press(BoostScript::kShield));
    EXPECT_TRUE(ShieldPlayerScript::active);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->transform().position(), kPlayerAt + glm::vec3(0.0f, 0.21f, 0.0f));
    // The last shield: the badge that offers more shows at once.
    EXPECT_EQ(wallet->MyShield(), 0);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::ObscuredPrefs::GetInt("nbrShield", -1), 0);
    EXPECT_EQ(PartsOf(BoostScript::kShield).count->text, "0");
    EXPECT_TRUE(PartsOf(BoostScript::kShield).plus->activeSelf());

    ASSERT_TRUE(Press(BoostScript::kSpeed));
    EXPECT_FLOAT_EQ(player->speedReference, 1.2f);
    EXPECT_EQ(speedSound->playCount(), 1);
    ASSERT_TRUE(Press(BoostScript::kSleep));

    // Events come in the order of the presses, which here is not the order of the Kind values.
    EXPECT_EQ(Events("UseBoost"), (std::vector<std::string>{"shield", "speed", "sleep"}));
    for (Kind kind : kAll) {
        Parts parts = PartsOf(kind);
        EXPECT_TRUE(Used(kind)) << kNames[kind];
        EXPECT_TRUE(parts.icon->grey);
        EXPECT_TRUE(parts.background->grey);
    }

    // Pressed again: nothing with stock left; the spent shield offers more instead.
    ShieldPlayerScript::active = false;
    // Sleep and speed still have 1 and 4 in stock, so it is their use in this attempt that holds
    // them back. The shield flag was lowered just before, so a second activation would show.
    for (Kind kind : kAll) {
        Press(kind);
    }
    EXPECT_EQ(wallet->MyShield(), 0);
    EXPECT_EQ(wallet->MySleep(), 1);
    EXPECT_EQ(wallet->MySpeed(), 4);
    EXPECT_EQ(PartsOf(BoostScript::kSpeed).count->text, "4");
    EXPECT_EQ(Events("UseBoost").size(), 3u);
    EXPECT_FALSE(ShieldPlayerScript::active);
    EXPECT_EQ(speedSound->playCount(), 1);
    // Only the spent shield opened the offer, on its own page.
    EXPECT_TRUE(panel->mainGO->activeSelf());
    EXPECT_EQ(panel->currValue, static_cast<int>(BoostScript::kShield));
    EXPECT_TRUE(Events("challenge_boost").empty());
}

TEST_F(BoostBar, ASpeedBoostOnTheLevelsFirstFrameOutlastsTheStartOfTheCharacter) {
    Options options;
    // Leaves the first frame to the test, which can then press before anything has started.
    options.firstFrame = false;
    BuildLevel(options);
    // The first frame's clicks come before anything has started.
    ASSERT_TRUE(Press(BoostScript::kSpeed));
    runtime.Step(kFrame);
    EXPECT_EQ(wallet->MySpeed(), 2);
    // The start of the character runs in that step; if it set the reference speed again, the paid
    // boost would be lost.
    EXPECT_FLOAT_EQ(player->speedReference, 1.2f);
    // It takes hold as a later click does, at the next release of the stick.
    EXPECT_FLOAT_EQ(player->speed, 1.1f);
    player->On_JoystickMoveEnd();
    EXPECT_FLOAT_EQ(player->speed, 1.2f);
}

TEST_F(BoostBar, AChallengeRunUsesEveryBoostOnceForFreeWithNoStock) {
    Options options;
    options.stocks = {0, 0, 0};
    options.challenge = true;
    options.sleepers = 2;
    // Set before the level is built, so that the count of uses starts from 4.
    engine::PlayerPrefs::SetInt("useBoostChallenge", 4);
    BuildLevel(options);
    for (Kind kind : kAll) {
        Parts parts = PartsOf(kind);
        EXPECT_EQ(parts.count->text, "") << kNames[kind];
        EXPECT_FALSE(parts.plus->activeSelf());
        EXPECT_EQ(parts.free->text, "FREE");
    }
    EXPECT_TRUE(ArrowShown());

    // The second round must change nothing: a boost is free once in a run, not on each press.
    for (int round = 0; round < 2; ++round) {
        for (Kind kind : kAll) {
            Press(kind);
        }
    }
    EXPECT_TRUE(ShieldPlayerScript::active);
    EXPECT_FLOAT_EQ(player->speedReference, 1.2f);
    for (Kind kind : kAll) {
        EXPECT_TRUE(Used(kind));
        EXPECT_TRUE(PartsOf(kind).icon->grey);
        // A free use takes nothing, so an empty stock stays at 0 and does not fall below it.
        EXPECT_EQ(Stock(kind), 0);
    }
    EXPECT_EQ(Events("challenge_boost"), (std::vector<std::string>{"shield", "sleep", "speed"}));
    EXPECT_TRUE(Events("UseBoost").empty());
    EXPECT_FALSE(panel->mainGO->activeSelf());
    // Six presses but three uses: 4 + 3 = 7, in the script and in the stored preference alike.
    EXPECT_EQ(boost->useBoostChallenge, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("useBoostChallenge"), 7);
    // Using a boost puts the arrow away.
    EXPECT_FALSE(ArrowShown());
}

TEST_F(BoostBar, TheChineseEditionSendsNoBoostEvents) {
    for (bool challenge : {false, true}) {
        Options options;
        options.challenge = challenge;
        BuildLevel(options);
        // A static flag that outlives the level, so it is put back to false at the end of each
        // pass.
        LanguageScript::chinese = true;
        Press(BoostScript::kSpeed);
        EXPECT_TRUE(boost->speeddActivated);
        EXPECT_TRUE(Events("UseBoost").empty());
        EXPECT_TRUE(Events("challenge_boost").empty());
        // The boost works in both passes: the challenge gives it for free and leaves 3, the normal
        // level takes one and leaves 2.
        EXPECT_EQ(wallet->MySpeed(), challenge ? 3 : 2);
        EndWorld(runtime);
        LanguageScript::chinese = false;
    }
}

TEST_F(BoostBar, IsUsableUntilTheClockStartsAndAgainWhilePaused) {
    Options options;
    options.sleepers = 1;
    BuildLevel(options);
    ASSERT_TRUE(Press(BoostScript::kShield));
    EXPECT_TRUE(help->activeSelf());

    levelData->StartTimer();
    for (Kind kind : kAll) {
        // Once the timer runs the buttons are disabled and the press is refused, so the speed
        // stock below is still 3.
        EXPECT_FALSE(Press(kind)) << kNames[kind];
        EXPECT_EQ(PartsOf(kind).anim->currentStateName(), "Disabled");
    }
    EXPECT_FALSE(help->activeSelf());
    EXPECT_FALSE(boost->speeddActivated);
    EXPECT_EQ(wallet->MySpeed(), 3);

    // The pause screen brings the bar back over the running level.
    boost->ShowBoost();
    for (Kind kind : kAll) {
        EXPECT_EQ(PartsOf(kind).anim->currentStateName(), "Normal");
    }
    EXPECT_TRUE(Press(BoostScript::kSpeed));
    EXPECT_EQ(wallet->MySpeed(), 2);
    // The shield taken before the start stays spent, once.
    Press(BoostScript::kShield);
    // ShowBoost enables the buttons but does not forget what was used: the stock went from 3 to 2
    // at the first press and stays there.
    EXPECT_EQ(wallet->MyShield(), 2);
}

TEST_F(BoostBar, ARevivesKeepsTheUsedBoostsAndOnlyARestartClearsThem) {
    Options options;
    options.sleepers = 6;
    BuildLevel(options);
    // Every sleeper drawn asleep or not, the restart must wake them all.
    for (SleepScript* sleeper : sleepers) {
        sleeper->DisableEnemy();
    }
    Press(BoostScript::kSpeed);
    Press(BoostScript::kSleep);
    levelData->StartTimer();

    player->hit(true, "KillBox");
    ASSERT_TRUE(player->dead);
    // Long enough for the death and the revive to be over, as the next assertion requires.
    Run(2.5);
    ASSERT_FALSE(player->dead);
    // The death took the speed back, but the boost stays used for this attempt.
    EXPECT_FLOAT_EQ(player->speedReference, 0.9f);
    boost->ShowBoost();
    Press(BoostScript::kSpeed);
    EXPECT_FLOAT_EQ(player->speedReference, 0.9f);
    // One speed was paid for before the death; the press after the revive takes no second one.
    EXPECT_EQ(wallet->MySpeed(), 2);
    EXPECT_TRUE(boost->speeddActivated);
    EXPECT_TRUE(boost->monsterActivated);
    EXPECT_TRUE(PartsOf(BoostScript::kSpeed).icon->grey);
    // A revive does not count as a new attempt. The count moves to 1 only after the restart below.
    EXPECT_EQ(boost->countDeathLevel, 0);
    for (SleepScript* sleeper : sleepers) {
        EXPECT_TRUE(sleeper->sleep);
    }

    RestartFromPause();
    EXPECT_EQ(boost->countDeathLevel, 1);
    for (Kind kind : kAll) {
        EXPECT_FALSE(Used(kind)) << kNames[kind];
        EXPECT_FALSE(PartsOf(kind).icon->grey);
        EXPECT_FALSE(PartsOf(kind).background->grey);
    }
    for (SleepScript* sleeper : sleepers) {
        EXPECT_FALSE(sleeper->sleep);
    }
    // Waits until all the buttons have popped in again, the last of them by 1.65 s after a
    // restart.
    Run(1.7);
    ASSERT_TRUE(Press(BoostScript::kSpeed));
    EXPECT_FLOAT_EQ(player->speedReference, 1.2f);
    // The restart made the boost usable again but did not refund it, so the second use brings the
    // stock from 2 to 1.
    EXPECT_EQ(wallet->MySpeed(), 1);
}

TEST_F(BoostBar, TheButtonsPopBackInOneAfterTheOtherAfterARestart) {
    BuildLevel({});
    levelData->StartTimer();
    RestartFromPause();
    // The times add up from the restart. The shield button comes in between 0.9 and 1.05 s, sleep
    // between 1.05 and 1.25 s, speed between 1.25 and 1.65 s. The help is still hidden at 1.25 s
    // and shows by 1.65 s, when all three are in.
    Run(0.9);
    EXPECT_FALSE(PartsOf(BoostScript::kShield).button->isInteractable);
    Run(0.15);  // 1.05 s
    EXPECT_TRUE(PartsOf(BoostScript::kShield).button->isInteractable);
    EXPECT_EQ(PartsOf(BoostScript::kShield).anim->currentStateName(), "popUpButton");
    EXPECT_FALSE(PartsOf(BoostScript::kSleep).button->isInteractable);
    Run(0.2);  // 1.25 s
    EXPECT_TRUE(PartsOf(BoostScript::kSleep).button->isInteractable);
    EXPECT_FALSE(PartsOf(BoostScript::kSpeed).button->isInteractable);
    EXPECT_FALSE(help->activeSelf());
    Run(0.4);  // 1.65 s
    EXPECT_TRUE(PartsOf(BoostScript::kSpeed).button->isInteractable);
    EXPECT_TRUE(help->activeSelf());

    // The start line crossed during a pop-in stops it where it is.
    RestartFromPause();
    // At 1.1 s the shield button is in and the speed button is not. The further 1.0 s would bring
    // in the rest if the pop-in went on, so finding all three off proves that it was stopped.
    Run(1.1);
    levelData->StartTimer();
    Run(1.0);
    for (Kind kind : kAll) {
        EXPECT_FALSE(PartsOf(kind).button->isInteractable) << kNames[kind];
    }
    EXPECT_FALSE(help->activeSelf());
}

TEST_F(BoostBar, TheTutorialPopsTheButtonsInAndPointsAtThemInAChallenge) {
    for (bool challenge : {false, true}) {
        Options options;
        options.challenge = challenge;
        // Past the arrow's first challenges, so only the tutorial can show it.
        engine::PlayerPrefs::SetInt("useBoostChallenge", 9);
        BuildLevel(options);
        // Puts the bar away first, so that the buttons seen below were brought in by the tutorial.
        boost->HideBoost();
        boost->ShowFromTuto();
        EXPECT_EQ(PartsOf(BoostScript::kShield).anim->currentStateName(), "tutoPop");
        EXPECT_TRUE(PartsOf(BoostScript::kShield).button->isInteractable);
        EXPECT_FALSE(PartsOf(BoostScript::kSleep).button->isInteractable);
        Run(0.7);
        for (Kind kind : kAll) {
            EXPECT_TRUE(PartsOf(kind).button->isInteractable);
        }
        // The buttons pop in either way, but the arrow belongs to the challenge only.
        EXPECT_EQ(ArrowShown(), challenge);
        EndWorld(runtime);
    }
}

TEST_F(BoostBar, TheHelpArrowAtTheStartOfALevel) {
    struct Case {
        int level;
        bool challenge;
        int unlockLevel3;
        int useBoostChallenge;
        bool shown;
    };
    // Level 2 shows the arrow until unlock_level_3 is set, and levels 1 and 3 do not show it. In a
    // challenge the number of uses decides: 8 still shows it, 9 does not. The last case has both
    // at odds, and the challenge rule wins over the one for level 2.
    const Case cases[] = {
        {2, false, 0, 0, true},  {2, false, 1, 0, false}, {3, false, 0, 0, false},
        {1, false, 0, 0, false}, {5, true, 1, 8, true},   {5, true, 1, 9, false},
        {2, true, 0, 9, false},
    };
    for (const Case& c : cases) {
        // Both preferences are written for each case, since the values of the case before would
        // otherwise still be there.
        engine::PlayerPrefs::SetInt("unlock_level_3", c.unlockLevel3);
        engine::PlayerPrefs::SetInt("useBoostChallenge", c.useBoostChallenge);
        Options options;
        options.level = c.level;
        options.challenge = c.challenge;
        BuildLevel(options);
        EXPECT_EQ(ArrowShown(), c.shown) << "level " << c.level << " challenge " << c.challenge
                                         << " uses " << c.useBoostChallenge;
        // Outside a challenge the "free" labels are emptied.
        EXPECT_EQ(PartsOf(BoostScript::kSleep).free->text, c.challenge ? "FREE" : "");
        EndWorld(runtime);
    }
}

TEST_F(BoostBar, AnArrowNotShownNeverFlashesAtTheStartOrOnAPress) {
    // Level 3, outside a challenge: no arrow. Sampled every frame, its scale stays at nothing.
    BuildLevel({});
    ASSERT_FALSE(ArrowShown());
    const engine::Transform& shape = arrow->transform();
    float largest = 0.0f;
    // Twenty frames, a third of a second: ten cover the start and ten the press. Keeping the
    // largest scale means that a flash of a single frame is enough to fail.
    for (int frame = 0; frame < 20; ++frame) {
        if (frame == 10) {
            Press(BoostScript::kShield);
        }
        runtime.Step(1.0 / 60.0);
        largest = std::max(largest, shape.localScale().x);
    }
    EXPECT_TRUE(boost->shieldActivated);
    EXPECT_EQ(largest, 0.0f);
}

TEST_F(BoostBar, AfterRestartsTheArrowComesBackOnlyOnSomeOfThem) {
    BuildLevel({});
    std::set<int> shownAfter;
    for (int restart = 1; restart <= 16; ++restart) {
        RestartFromPause();
        // Past the end of the pop-in, when the arrow would be showing if this restart brings it
        // back.
        Run(1.7);
        ASSERT_EQ(boost->countDeathLevel, restart);
        if (ArrowShown()) {
            shownAfter.insert(restart);
        }
        // Crossing the start line puts the bar and its arrow away.
        levelData->StartTimer();
        ASSERT_FALSE(ArrowShown());
    }
    // Only these five of the sixteen restarts bring the arrow back; the exact set fails on one too
    // many as well as on one missing.
    EXPECT_EQ(shownAfter, (std::set<int>{2, 4, 7, 10, 15}));
}

// The first seed from 1 up whose first `count` draws of 0 to 99 satisfy `wanted`, and the draws.
template <typename Wanted>
std::pair<uint64_t, std::vector<int>> SeedWhere(int count, Wanted wanted) {
    // Seeding again before each try makes the draws depend on the seed alone. A caller that seeds
    // with the result gets the same draws again, in the same order.
    for (uint64_t seed = 1; seed < 1000000; ++seed) {
        engine::Random::InitState(seed);
        std::vector<int> draws;
        for (int i = 0; i < count; ++i) {
            draws.push_back(engine::Random::Range(0, 100));
        }
        if (wanted(draws)) {
            return {seed, draws};
        }
    }
    ADD_FAILURE() << "no seed gives such draws";
    // ADD_FAILURE does not stop the test. The empty list lets a caller that indexes the draws stop
    // at its own size check first.
    return {0, {}};
}

TEST_F(BoostBar, TheSleepDrawPutsToSleepTheEntriesThatDrawThirtyTwoOrLess) {
    constexpr int kEntries = 9;
    // Draws on both sides of the limit; a hit for the entry that is switched off and one for
    // the entry that is gone, each followed by a miss, so that an entry that took no draw
    // would hand its hit on to the next one.
    auto [seed, draws] = SeedWhere(kEntries, [](const std::vector<int>& d) {
        // Both 32 and 33 must turn up, so a limit off by one in either direction changes who
        // sleeps. Entry 6 has to hit, because the sleep look on its child is checked too.
        auto has = [&](int v) { return std::find(d.begin(), d.end(), v) != d.end(); };
        return has(32) && has(33) && d[4] <= 32 && d[5] > 32 && d[6] <= 32 && d[7] <= 32 &&
               d[8] > 32;
    });
    ASSERT_EQ(draws.size(), static_cast<size_t>(kEntries));
    Options options;
    options.sleepers = kEntries;
    BuildLevel(options);
    // Entry 4 is switched off, entry 6's sleep look sits on a child, entry 7 is gone.
    sleepers[4]->gameObject().SetActive(false);
    engine::GameObject* child = engine::GameObject::Create("body", &sleepers[6]->gameObject());
    SleepScript* childLook = child->AddComponent<SleepScript>();
    engine::Destroy(&sleepers[7]->gameObject());
    runtime.Step(kFrame);

    // Seeded right before the press, so that numbers drawn while the level was built or stepped
    // cannot shift the sequence: entry i must get draws[i].
    engine::Random::InitState(seed);
    ASSERT_TRUE(Press(BoostScript::kSleep));
    int expected = 0;
    for (int i = 0; i < kEntries; ++i) {
        // The object behind this pointer was destroyed, so it must not be read.
        if (i == 7) {
            continue;
        }
        // Entry 4 drew a hit but is switched off, so it neither sleeps nor counts in the message.
        bool asleep = draws[i] <= 32 && i != 4;
        expected += asleep ? 1 : 0;
        EXPECT_EQ(sleepers[i]->sleep, asleep) << "entry " << i << " drew " << draws[i];
    }
    // The child falls asleep along with entry 6, yet the message counts the two as one monster.
    EXPECT_TRUE(childLook->sleep);
    EXPECT_EQ(message->text, fmt::format("{} MONSTERS HAVE BEEN DEACTIVATED", expected));
    auto* popUp = engine::GameObject::Find("MonsterRemovedText")->GetComponent<engine::Animator>();
    EXPECT_EQ(popUp->currentStateName(), "missionsCompleted");
}

TEST_F(BoostBar, NoSuccessfulDrawReadsZero) {
    constexpr int kEntries = 9;
    auto [seed, draws] = SeedWhere(kEntries, [](const std::vector<int>& d) {
        // 67 of the 100 values are misses, so nine in a row turn up about once in 37 seeds and the
        // search is short.
        return std::all_of(d.begin(), d.end(), [](int v) { return v > 32; });
    });
    Options options;
    options.sleepers = kEntries;
    BuildLevel(options);
    engine::Random::InitState(seed);
    ASSERT_TRUE(Press(BoostScript::kSleep));
    for (SleepScript* sleeper : sleepers) {
        EXPECT_FALSE(sleeper->sleep);
    }
    EXPECT_EQ(message->text, "0 MONSTERS HAVE BEEN DEACTIVATED");
    // The boost is spent even when it puts nobody to sleep: 3 becomes 2.
    EXPECT_EQ(wallet->MySleep(), 2);
}

}  // namespace
}  // namespace game::test
