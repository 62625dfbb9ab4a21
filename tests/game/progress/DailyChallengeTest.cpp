/*
 * Drives the daily challenge panel through saved values and settable clocks, then reads back what
 * it shows, saves, pays and reports. A test stores a run's medal or the new-day flag in
 * PlayerPrefs, moves both clocks if needed and calls Refresh, which does the work in one call;
 * only the tier animations and the ranking need frames to pass afterwards. A second fixture covers
 * the panel that lists a level's challenge times during a run. The last test compares the shipped
 * challenge times with the medal times.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/ChallengeReferenceScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/PanelChallengeGameScript.h"
#include "game/progress/PanelChallengeScript.h"
#include "game/services/GPGSIds.h"
#include "game/services/GooglePlayGamesScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace game {
namespace {

// Seconds turns a duration into steps of this length, so 0.5 seconds is 25 steps.
constexpr double kFrame = 0.02;
// Indexed by tier: wood, iron, gold. A gold run pays the sum, so 50 + 100 + 200 = 350 coins or 1 +
// 2 + 3 = 6 boosts, the totals the weekday test expects.
const std::vector<int> kGold{50, 100, 200};
const std::vector<int> kBoosts{1, 2, 3};

// The menu's challenge panel built in code, on clocks the test sets: the wallet, and the panel
// with every label, image, mark and animator it fills.
class DailyChallengeTest : public test::ProgressWorld {
protected:
    // Clocks, language and day are set before Build, so whatever the panel reads as it wakes is
    // already in place. Clocks is given the addresses of the fixture's own members.
    DailyChallengeTest() : device(engine::Instant{}, "Europe/Paris"), trusted(engine::Instant{}) {
        engine::Clocks::SetDevice(&device);
        engine::Clocks::SetTrusted(&trusted);
        engine::Application::SetSystemLanguage("English");
        // The object is a temporary, but the chosen language has to outlast it: the tests expect
        // the label "LEVEL 1" later on.
        LanguageScript().ChooseLanguage("English");
        // Friday the 25th of December 2026, 10:00 in Paris: level 1, shields.
        SetDay(2026, 12, 25);
        Build();
    }

    // Both clocks on that local date at 10:00.
    void SetDay(int year, int month, int day, int hour = 10) {
        // The local time is read in the device's zone, Paris, and both clocks get the same
        // instant. In December 10:00 there is 09:00 UTC.
        const engine::Instant at = device.FromLocal({year, month, day, hour, 0, 0});
        device.Set(at);
        trusted.Set(at);
    }

    void Build() {
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        engine::GameObject* object = engine::GameObject::Create("PanelChallenge");
        // The object stays inactive until its fields are filled, so the panel does not wake with
        // empty lists.
        object->SetActive(false);
        panel = object->AddComponent<PanelChallengeScript>();
        panel->levelText = Make<engine::Text>("level");
        panel->slider = Make<engine::Slider>("slider");
        // The tests expect fills of 11.7 and 100, so the range has to reach 100.
        panel->slider->SetMaxValue(100.0f);
        panel->loading = engine::GameObject::Create("loading");
        panel->loading->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            panel->imageLevel.emplace_back(Make<engine::Image>("picture"));
        }
        for (int i = 0; i < PanelChallengeScript::kTiers; ++i) {
            panel->valueRewards.emplace_back(Make<engine::Text>("value"));
            panel->spriteRewards.emplace_back(Make<engine::Image>("icon"));
            panel->allValid.emplace_back(engine::GameObject::Create("valid"));
            panel->allValid.back()->SetActive(false);
            panel->allGoRewards.emplace_back(engine::GameObject::Create("go"));
            auto* anim = Make<engine::Animator>("tier");
            // The animators start disabled, so an enabled one in Animating shows that the panel
            // started it.
            anim->SetEnabled(false);
            panel->allAnim.emplace_back(anim);
        }
        panel->notifChallenge = engine::GameObject::Create("badge");
        panel->goldRewards = kGold;
        panel->boostRewards = kBoosts;
        object->SetActive(true);
    }

    template <typename T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole step. Without it a quotient that lands just under
        // a whole number, such as 29.999 for 0.6 seconds, would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            runtime.Step(kFrame);
        }
    }

    // The latest challenge run's medal, as the results screen stores it.
    static void RunEnded(int medal) { engine::PlayerPrefs::SetInt("lastChallenge", medal); }
    // Stands for the shop's renewal, which tells the panel that a new day has begun. Refresh
    // consumes the flag: it reads 0 afterwards.
    static void NewDay() { engine::PlayerPrefs::SetInt("newDayChallenge", 1); }

    std::vector<bool> PaidMarks() const {
        std::vector<bool> marks;
        for (const auto& mark : panel->allValid) {
            marks.push_back(mark->activeSelf());
        }
        return marks;
    }
    std::vector<bool> Animating() const {
        std::vector<bool> anims;
        for (const auto& anim : panel->allAnim) {
            anims.push_back(anim->enabled());
        }
        return anims;
    }
    // Reads the saved flags, not the panel, so it still works after the world has ended. The order
    // is wood, iron, gold, as in the reward lists.
    static std::vector<int> PaidKeys() {
        return {engine::PlayerPrefs::GetInt("rewardWood"),
                engine::PlayerPrefs::GetInt("rewardIron"),
                engine::PlayerPrefs::GetInt("rewardGold")};
    }
    // Keeps the events in the order they were sent. The prefix also matches "challenge_launch", so
    // a test that launches a run would find that event in this list too.
    std::vector<std::string> TierEvents() const {
        std::vector<std::string> names;
        for (const auto& event : analytics.Events()) {
            if (event.name.starts_with("challenge_")) {
                names.push_back(event.name);
            }
        }
        return names;
    }

    engine::ManualDeviceClock device;
    engine::ManualTrustedClock trusted;
    // Raw pointers to components that belong to the world: after EndWorld a test must fetch new
    // ones.
    GameSettingsScript* wallet = nullptr;
    PanelChallengeScript* panel = nullptr;
};

// The level repeats every 12 days: the 31st is 24 days after the 7th and gives level 10 again.
// Levels 4, 8 and 12 share the picture "04"; the others in the table have their own.
TEST_F(DailyChallengeTest, TheDayOfTheMonthPicksTheLevelAndItsPicture) {
    const struct {
        int day;
        int level;
        const char* sprite;
    } cases[] = {{1, 1, "01"},  {13, 1, "01"}, {25, 1, "01"}, {2, 5, "05"},   {14, 5, "05"},
                 {3, 9, "09"},  {4, 4, "04"},  {16, 4, "04"}, {28, 4, "04"},  {5, 2, "02"},
                 {6, 6, "06"},  {30, 6, "06"}, {7, 10, "10"}, {31, 10, "10"}, {8, 8, "04"},
                 {20, 8, "04"}, {9, 3, "03"},  {10, 7, "07"}, {11, 11, "11"}, {12, 12, "04"},
                 {24, 12, "04"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        SetDay(2026, 12, c.day);
        panel->Refresh();
        EXPECT_EQ(panel->currLevel, c.level);
        EXPECT_EQ(panel->levelText->text, "LEVEL " + std::to_string(c.level));
        for (const auto& image : panel->imageLevel) {
            EXPECT_EQ(image->sprite, c.sprite);
        }
    }
}

// Monday pays coins; from Tuesday on shield, sleep and speed take turns, twice through to Sunday.
// The last four columns are what a gold run adds to each balance, the sum of the three tiers.
TEST_F(DailyChallengeTest, TheWeekdayPicksWhatTheTiersPay) {
    // 21 December 2026 is a Monday.
    const struct {
        int day;
        const char* icon;
        std::vector<int> amounts;
        int gold, shield, sleep, speed;
    } cases[] = {
        {21, "coin", kGold, 350, 0, 0, 0},   {22, "shield", kBoosts, 0, 6, 0, 0},
        {23, "sleep", kBoosts, 0, 0, 6, 0},  {24, "speed", kBoosts, 0, 0, 0, 6},
        {25, "shield", kBoosts, 0, 6, 0, 0}, {26, "sleep", kBoosts, 0, 0, 6, 0},
        {27, "speed", kBoosts, 0, 0, 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        SetDay(2026, 12, c.day);
        // Clears the tiers paid in the previous case. Otherwise they would still count as paid and
        // the gold run below would add nothing.
        NewDay();
        panel->Refresh();
        for (int tier = 0; tier < PanelChallengeScript::kTiers; ++tier) {
            EXPECT_EQ(panel->spriteRewards[tier]->sprite, c.icon);
            EXPECT_EQ(panel->valueRewards[tier]->text, "x" + std::to_string(c.amounts[tier]));
        }
        // Read after the Refresh that starts the day and before the run is stored, so the
        // differences hold this case's payment alone.
        const int gold = wallet->MyGold(), shield = wallet->MyShield();
        const int sleep = wallet->MySleep(), speed = wallet->MySpeed();
        // Medals are stored as 0 for wood, 1 for iron and 2 for gold. A medal also earns the tiers
        // below it, so 2 pays all three.
        RunEnded(2);
        panel->Refresh();
        EXPECT_EQ(wallet->MyGold() - gold, c.gold);
        EXPECT_EQ(wallet->MyShield() - shield, c.shield);
        EXPECT_EQ(wallet->MySleep() - sleep, c.sleep);
        EXPECT_EQ(wallet->MySpeed() - speed, c.speed);
    }
}

// Payment, marks and slider change within Refresh itself; only the animators wait for frames to
// pass.
TEST_F(DailyChallengeTest, AFirstGoldRunPaysAllThreeTiersAtOnceEachAnimatedASecondLater) {
    panel->Refresh();
    EXPECT_EQ(PaidKeys(), (std::vector<int>{0, 0, 0}));
    EXPECT_FLOAT_EQ(panel->slider->value(), 0.0f);
    const int shields = wallet->MyShield();

    RunEnded(2);
    panel->Refresh();
    EXPECT_EQ(PaidKeys(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(PaidMarks(), (std::vector<bool>{true, true, true}));
    EXPECT_FLOAT_EQ(panel->slider->value(), 100.0f);
    // Paid the moment it is marked; the animation follows.
    EXPECT_EQ(wallet->MyShield(), shields + 1 + 2 + 3);
    EXPECT_EQ(Animating(), (std::vector<bool>{false, false, false}));
    Seconds(0.5);
    EXPECT_EQ(Animating(), (std::vector<bool>{false, false, false}));
    // Together with the first wait this makes 1.1 seconds, just past the one-second delay.
    Seconds(0.6);
    EXPECT_EQ(Animating(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(TierEvents(),
              (std::vector<std::string>{"challenge_wood", "challenge_iron", "challenge_gold"}));
    for (const auto& event : analytics.Events()) {
        if (event.name.starts_with("challenge_")) {
            EXPECT_EQ(event.param, "boost");
            // Variants are equal only if they hold the same alternative, so this checks that the
            // value was sent as a string as well as its text.
            EXPECT_EQ(event.value,
                      (std::variant<std::monostate, std::string, int>(std::string("shield"))));
        }
    }
    EXPECT_FALSE(panel->notifChallenge->activeSelf());
    // The default of 1 makes a key that was never written fail here instead of passing as 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("notifChallenge", 1), 0);
}

// The paid flags make the payment incremental. The wood run pays 1 shield, and the gold run that
// follows adds only the missing 2 + 3, for 6 in all.
TEST_F(DailyChallengeTest, AWoodRunThenAGoldRunPaysWoodFirstThenIronAndGold) {
    panel->Refresh();
    const int shields = wallet->MyShield();
    RunEnded(0);
    panel->Refresh();
    EXPECT_EQ(PaidKeys(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(PaidMarks(), (std::vector<bool>{true, false, false}));
    EXPECT_FLOAT_EQ(panel->slider->value(), 11.7f);
    EXPECT_EQ(wallet->MyShield(), shields + 1);

    RunEnded(2);
    panel->Refresh();
    EXPECT_EQ(PaidKeys(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(wallet->MyShield(), shields + 1 + 2 + 3);
    // Wood was reported by the first Refresh and must not appear a second time after the gold run.
    EXPECT_EQ(TierEvents(),
              (std::vector<std::string>{"challenge_wood", "challenge_iron", "challenge_gold"}));

    // A worse run afterwards lowers the day's medal and takes nothing back.
    RunEnded(0);
    panel->Refresh();
    // The stored medal follows the latest run, so the paid tiers cannot be worked out from it;
    // they are kept in keys of their own.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lastChallenge"), 0);
    EXPECT_EQ(PaidKeys(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(PaidMarks(), (std::vector<bool>{true, true, true}));
    EXPECT_FLOAT_EQ(panel->slider->value(), 100.0f);
    EXPECT_EQ(wallet->MyShield(), shields + 1 + 2 + 3);
    EXPECT_EQ(TierEvents().size(), 3u);
}

// The shields have to be saved together with the paid flags. If they waited for the animation,
// leaving early would mark the tiers as paid and lose the reward.
TEST_F(DailyChallengeTest, LeavingTheMenuDuringTheAnimationKeepsTheReward) {
    panel->Refresh();
    const int shields = wallet->MyShield();
    RunEnded(1);
    panel->Refresh();
    Seconds(0.2);
    // The menu is left: the world ends before the payment's second is over.
    test::EndWorld(runtime);
    // The flag is static and outlives the world that ended, so it is cleared by hand to let the
    // next wallet start as in a fresh process.
    GameSettingsScript::exist = false;
    auto* reloaded = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
    // An iron run pays wood and iron, 1 + 2 shields. The new wallet has only the save to read them
    // from.
    EXPECT_EQ(reloaded->MyShield(), shields + 1 + 2);
    EXPECT_EQ(PaidKeys(), (std::vector<int>{1, 1, 0}));
}

// Covers the order inside a single Refresh: the waiting run is paid first, then the flags, marks
// and medal are cleared. The other way round, the run would be wiped unpaid.
TEST_F(DailyChallengeTest, ARunOfYesterdayIsPaidBeforeTheNewDayClearsIt) {
    panel->Refresh();
    const int sleeps = wallet->MySleep();
    // Finished late on Friday; the menu opens after midnight, the shop has renewed itself. The
    // tiers pay what the day of the payment pays: Saturday's sleeps.
    RunEnded(2);
    SetDay(2026, 12, 26, 0);
    NewDay();
    panel->Refresh();
    EXPECT_EQ(wallet->MySleep(), sleeps + 1 + 2 + 3);
    EXPECT_EQ(TierEvents().size(), 3u);
    // And the new day starts from nothing.
    EXPECT_EQ(PaidKeys(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(PaidMarks(), (std::vector<bool>{false, false, false}));
    // No run yet is -1, because 0 already means a wood medal.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lastChallenge"), -1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("newDayChallenge"), 0);
    EXPECT_FLOAT_EQ(panel->slider->value(), 0.0f);
    // The 26th is 24 days after the 2nd, so it has the same level, 5.
    EXPECT_EQ(panel->currLevel, 5);
}

// Two things decide the day separately: the date picks the level and the reward, while the saved
// new-day flag clears the tiers. Passing midnight changes only the first.
TEST_F(DailyChallengeTest, MidnightInTheMenuStartsNoNewDayUntilTheShopRenews) {
    panel->Refresh();
    RunEnded(1);
    panel->Refresh();
    SetDay(2026, 12, 26, 1);
    panel->Refresh();
    // Saturday's level and reward, but Friday's tiers still count as paid.
    EXPECT_EQ(panel->currLevel, 5);
    EXPECT_EQ(panel->spriteRewards[0]->sprite, "sleep");
    EXPECT_EQ(PaidKeys(), (std::vector<int>{1, 1, 0}));
    NewDay();
    panel->Refresh();
    EXPECT_EQ(PaidKeys(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(PaidMarks(), (std::vector<bool>{false, false, false}));
}

// The level of the day is checked against the build list before anything changes, so a refused
// launch leaves both the challenge flag and the loading screen off.
TEST_F(DailyChallengeTest, LaunchStartsAChallengeRunOfTheLevelOfTheDayWhenTheBuildHasIt) {
    // A build that ships only the first world: the 2nd is level 5, which it lacks, so nothing
    // changes.
    engine::Runtime::Current().scenes().SetBuildList(
        {"boot", "menu", "level_1", "level_2", "level_3", "level_4"});
    SetDay(2026, 12, 2);
    panel->Refresh();
    panel->LaunchChallenge();
    EXPECT_FALSE(wallet->challenge);
    EXPECT_FALSE(panel->loading->activeSelf());

    // The 25th gives level 1, which is in the list, so the same call now goes through.
    SetDay(2026, 12, 25);
    panel->Refresh();
    panel->LaunchChallenge();
    EXPECT_TRUE(wallet->challenge);
    EXPECT_EQ(wallet->lastLevel, 1);
    EXPECT_TRUE(panel->loading->activeSelf());
    // Stops the test here if nothing was sent, since back() on an empty list is undefined.
    ASSERT_FALSE(analytics.Events().empty());
    EXPECT_EQ(analytics.Events().back().name, "challenge_launch");
    // Compares name, parameter and value in one go. The 25th is a Friday, so the boost reported is
    // the shield.
    EXPECT_EQ(analytics.Events().back(),
              (engine::AnalyticsEvent{"challenge_launch", "boost", std::string("shield")}));
}

// The level's times panel: the challenge times of the level, shown only in a challenge run.
class ChallengeTimesPanelTest : public test::ProgressWorld {
protected:
    ChallengeTimesPanelTest() {
        engine::Application::SetSystemLanguage("English");
        LanguageScript().ChooseLanguage("English");
        // The panel has to find its times through this id. Only level_4 is filled below, so the
        // expected texts can come from no other level.
        LevelDataScript::idlevel = 4;
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        // The times sit on the object named "MedalReference", the name under which the boot scene
        // keeps them too.
        auto* times =
            engine::GameObject::Create("MedalReference")->AddComponent<ChallengeReferenceScript>();
        times->level_4 = {42, 33, 25};
    }

    // Kept out of the constructor so that a test can set the wallet's challenge flag before the
    // panel wakes and reads it.
    void Start() {
        engine::GameObject* object = engine::GameObject::Create("PanelChallengeGame");
        object->SetActive(false);
        game = object->AddComponent<PanelChallengeGameScript>();
        game->mainGO = engine::GameObject::Create("panel");
        game->mainGO->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            game->values.emplace_back(
                engine::GameObject::Create("value")->AddComponent<engine::Text>());
        }
        object->SetActive(true);
        runtime.Step(kFrame);
    }

    GameSettingsScript* wallet = nullptr;
    PanelChallengeGameScript* game = nullptr;
};

TEST_F(ChallengeTimesPanelTest, AChallengeRunShowsTheLevelsChallengeTimes) {
    wallet->challenge = true;
    Start();
    EXPECT_TRUE(game->mainGO->activeSelf());
    EXPECT_EQ(game->values[0]->text, "42sec");
    EXPECT_EQ(game->values[1]->text, "33sec");
    EXPECT_EQ(game->values[2]->text, "25sec");
    game->Close();
    EXPECT_FALSE(game->mainGO->activeSelf());
}

// The wallet's challenge flag is left as it was created. The texts stay empty too, so the panel is
// not merely hidden with its times filled in.
TEST_F(ChallengeTimesPanelTest, ANormalRunShowsNothing) {
    Start();
    EXPECT_FALSE(game->mainGO->activeSelf());
    EXPECT_EQ(game->values[0]->text, "");
}

// The shipped challenge times, as the boot scene keeps them: every level has its three, in the
// medal times' order, and none is looser than the level's medal time for the same medal.
// Signed in, the panel shows the day's board of the level of the day, as many rows as it has.
TEST_F(DailyChallengeTest, TheDailyBoardShowsTheLevelOfTheDayWhileSignedIn) {
    // The fixture only used a temporary to choose the language; here the script also exists as an
    // object in the world.
    engine::GameObject::Create("Language")->AddComponent<LanguageScript>();
    engine::GameObject::Create("GooglePlayGames")->AddComponent<GooglePlayGamesScript>();
    // The score is in milliseconds: 18500 is shown as "18.50sec". It goes on the board of level 1,
    // the level of the 25th, and carries the trusted clock's present time so that it falls within
    // the day.
    gamesService.AddScore(GPGSIds::Leaderboard(1), "rival", 18500, trusted.Now());
    // The board stores the player's id; the name shown comes from this profile, in capitals.
    gamesService.profiles["rival"] = "Marisol";
    panel->board = engine::GameObject::Create("board");
    panel->board->SetActive(false);
    // Three rows for a single score, so the rows without a player can be seen to stay empty.
    for (int i = 0; i < 3; ++i) {
        panel->rankingPos.emplace_back(Make<engine::Text>("pos"));
        panel->rankingName.emplace_back(Make<engine::Text>("name"));
        panel->rankingScore.emplace_back(Make<engine::Text>("score"));
    }
    panel->Refresh();
    // The rows are read a few frames after Refresh, which leaves time for the ranking to arrive.
    Seconds(0.2);
    EXPECT_TRUE(panel->board->activeSelf());
    EXPECT_EQ(panel->rankingPos[0]->text, "1.");
    EXPECT_EQ(panel->rankingName[0]->text, "MARISOL");
    EXPECT_EQ(panel->rankingScore[0]->text, "18.50sec");
    EXPECT_EQ(panel->rankingName[1]->text, "");

    // Signing out alone is not what is tested: the board is hidden by the next Refresh.
    gamesService.SignOut();
    panel->Refresh();
    EXPECT_FALSE(panel->board->activeSelf());
}

// For each of the 16 levels the three times must fall strictly from wood to gold. Each may equal
// the medal time at the same index but not exceed it.
TEST_F(DailyChallengeTest, TheShippedChallengeTimesAreTighterThanTheMedalTimes) {
    runtime.scenes().LoadNow("boot");
    engine::GameObject* reference = engine::GameObject::Find("MedalReference");
    ASSERT_NE(reference, nullptr);
    auto* challenge = reference->GetComponent<ChallengeReferenceScript>();
    auto* medals = reference->GetComponent<MedalReferenceScript>();
    ASSERT_NE(challenge, nullptr);
    ASSERT_NE(medals, nullptr);
    for (int level = 1; level <= 16; ++level) {
        SCOPED_TRACE(level);
        const std::vector<int>* times = challenge->GetTimer(level);
        const std::vector<int>* medal = medals->GetTimer(level);
        ASSERT_NE(times, nullptr);
        ASSERT_EQ(times->size(), 3u);
        EXPECT_GT((*times)[0], (*times)[1]);
        EXPECT_GT((*times)[1], (*times)[2]);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_LE((*times)[i], (*medal)[i]);
        }
    }
    // Levels run from 1 to 16; the numbers just outside give null instead of a neighbour's times.
    EXPECT_EQ(challenge->GetTimer(0), nullptr);
    EXPECT_EQ(challenge->GetTimer(17), nullptr);
}

}  // namespace
}  // namespace game
