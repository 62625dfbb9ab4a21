/*
 * Plays finished levels in small worlds built in code and reads back what the results screen and
 * the map's medal icon made of them: labels, sprites, saved preferences, analytics events and
 * achievements. The fixture creates the services first, then the level and its closed screen; a
 * finish opens the screen and hands it the time and winnings, and stepping the runtime lets the
 * timed parts follow. Saved preferences outlive the end of a world, which is how one finish can
 * meet the record of an earlier one, while the fixture's pointers are refilled by each build.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/ChallengeReferenceScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MedalMenuScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/services/ABScript.h"
#include "game/services/GooglePlayGamesScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace game {
namespace {

using Kind = MissionsDataScript::missions;

// Picks the level_1 tables below and appears in preference keys such as best_record1 and
// level_1_0.
constexpr int kLevel = 1;
// Fifty of these steps make one second; the star timings are checked to within a few of them.
constexpr float kFrame = 0.02f;
// Both rest positions lie away from the origin, so a line left alone can be told from one that was
// reset or moved.
const glm::vec3 kGoldTextAtRest{-17.0f, 0.0f, 0.0f};
const glm::vec3 kGoldIconAtRest{113.0f, 0.0f, 0.0f};

// A level finished in code: the long-lived services (wallet, medal times, mission table, string
// table), the level's mission counters, the touch controls, the music and the victory sound,
// and the results screen, inactive, with every label and image it fills.
class PanelEndTest : public test::ProgressWorld {
protected:
    PanelEndTest() {
        // The language is fixed before a label is filled, since the expected texts are English
        // ones such as "50.25SEC".
        engine::Application::SetSystemLanguage("English");
        LanguageScript().ChooseLanguage("English");
        // The level id is static and outlives a world, so it is set again for each test; one test
        // below switches it to level 7.
        LevelDataScript::idlevel = kLevel;
    }

    // Kept apart from BuildLevel because the map medal tests need the time tables but no results
    // screen.
    void BuildServices() {
        wallet = Make<GameSettingsScript>("GameSettings");
        medals = Make<MedalReferenceScript>("MedalReference");
        // Upper limits in seconds, in the order wood, iron, gold: here up to 40 is gold, up to 55
        // is iron, and anything slower is wood.
        medals->level_1 = {75, 55, 40};
        medals->level_7 = {105, 80, 60};
        // The test group's times. They are looser than both levels' own, so 85 s is iron here
        // (above 70, within 90) but wood on level 1 (above 55) and on level 7 (above 80).
        medals->choosen = {120, 90, 70};
        // Tighter than the medal times, on the same object as the shipped content has them.
        challengeTimes = medals->gameObject().AddComponent<ChallengeReferenceScript>();
        // Same order as the medal times. A run of 39 s shows the difference: within the medal gold
        // of 40, but over the challenge gold of 35 and so iron.
        challengeTimes->level_1 = {60, 45, 35};
        table = Make<MissionsDataScript>("MissionsData");
        // The position in this list is the mission's slot, and value_1 holds the goals in the same
        // order: 40 coins, 0 monsters, 5 jumps.
        table->level_1 = {Kind::gold, Kind::noMonster, Kind::jump};
        table->value_1 = {40, 0, 5};
        // Level 7 gets the same missions, so that a finish there has a full table and differs from
        // level 1 in its times alone.
        table->level_7 = table->level_1;
        table->value_7 = table->value_1;
        games = Make<GooglePlayGamesScript>("GooglePlayGames");
    }

    // Everything up to the finish; the results screen stays closed.
    void BuildLevel() {
        BuildServices();
        missions = Make<MissionsLevelScript>("Missions");
        controls = engine::GameObject::Create("Canvas_controller");
        music = Make<engine::AudioSource>("Music");
        music->loop = true;
        engine::GameObject* victoryObject = engine::GameObject::Create("victory_sound");
        // The object stays inactive until playOnAwake is off, so switching it on can't add a play
        // to the count; the opening test expects exactly one.
        victoryObject->SetActive(false);
        victory = victoryObject->AddComponent<engine::AudioSource>();
        victory->playOnAwake = false;
        victoryObject->SetActive(true);
        // The counters set themselves up from the table of the active scene, which a test
        // world has none of: give them this level's missions as a level scene would.
        missions->missionGold = true;
        missions->nbrGoldGoal = 40;
        missions->missionNoMonster = true;
        missions->missionJump = true;
        missions->nbrJumpGoal = 5;
        // Maps a mission kind to its slot. The slots must match the order of level_1 in the table,
        // because the same number picks the mission line, the star and the level_1_<slot>
        // preference.
        missions->reference[static_cast<int>(Kind::gold)] = 0;
        missions->reference[static_cast<int>(Kind::noMonster)] = 1;
        missions->reference[static_cast<int>(Kind::jump)] = 2;

        engine::GameObject* panelObject = engine::GameObject::Create("Panel_end");
        // The screen is inactive while its fields are wired, so it can't open half filled; Finish
        // switches it on.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<PanelEndScript>();
        panel->timerText = timer = Label("time");
        panel->bestText = best = Label("best");
        panel->goldText = goldWon = Label("gold_won");
        // The gold line starts at a known place because winning gems moves it.
        goldWon->transform().SetLocalPosition(kGoldTextAtRest);
        goldIcon = engine::GameObject::Create("gold_icon");
        goldIcon->transform().SetLocalPosition(kGoldIconAtRest);
        panel->goldIcon = goldIcon;
        panel->textEmerald = gemsWon = Label("gems_won");
        panel->imageEmerald = gemImage = Picture("gem");
        // White but fully transparent: a finish without gems must leave the alpha at 0, one with
        // gems must raise it to 1.
        gemImage->color = glm::vec4(1, 1, 1, 0);
        panel->medal = medal = Picture("medal");
        panel->chestImg = chest = Picture("chest");
        panel->chestShadow = shadow = Picture("chest_shadow");
        panel->nbrRewardsText = cards = Label("cards");
        panel->wordBest = wordBest = Label("word_best");
        // Filled in advance, so that a record run emptying this word can be seen.
        wordBest->text = "BEST";
        panel->valueBest = Label("value_best");
        record = engine::GameObject::Create("new_record");
        // Starts hidden, so finding it active means the finish itself announced a record.
        record->SetActive(false);
        panel->newRecordText = record;
        retry = engine::GameObject::Create("replay");
        panel->buttonRetry = retry;
        panel->sound = "star_pop";
        // Image, animator and burst of a slot share one object, and the four lists of the panel
        // are filled in step, so index N means the same mission in each of them.
        for (int slot = 0; slot < 3; ++slot) {
            engine::GameObject* star = engine::GameObject::Create("star_slot");
            starImages[slot] = star->AddComponent<engine::Image>();
            // The look of an unmet slot; a pop replaces it with "stars".
            starImages[slot]->sprite = "star_empty";
            starAnimators[slot] = AnimatorWith(star);
            bursts[slot] = star->AddComponent<engine::ParticleSystem>();
            // With neither an automatic start nor looping, a playing burst means that the star has
            // just popped.
            bursts[slot]->playOnAwake = false;
            bursts[slot]->looping = false;
            lines[slot] = Label("mission_line");
            panel->starsSprite.emplace_back(starImages[slot]);
            panel->animatorStars.emplace_back(starAnimators[slot]);
            panel->explodeStarsParticles.emplace_back(bursts[slot]);
            panel->missionsStr.emplace_back(lines[slot]);
        }
        // One frame passes with the screen still closed, after the mission counters have been
        // given their goals.
        runtime.Step(kFrame);
    }

    // The finish as the level state makes it: the screen switched on, then the hand-over.
    void Finish(float time, int gold = 0, int emerald = 0) {
        panel->gameObject().SetActive(true);
        panel->TimeGame(time, gold, emerald);
    }

    // One whole finish in a world of its own.
    void FinishAfresh(float time, int gold = 0, int emerald = 0) {
        // Preferences are kept on purpose: a best time saved by one call is the record the next
        // call has to beat. Tests that need a blank start delete them themselves.
        test::EndWorld(runtime);
        // Drops the events of earlier finishes, so a check sees those of this one alone.
        analytics.Clear();
        BuildLevel();
        Finish(time, gold, emerald);
    }

    // Runs the nearest whole number of frames. The added 0.5 keeps a quotient that lands just
    // under a whole number from losing a frame: 0.96 s gives 48 steps, 0.3 s gives 15.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            runtime.Step(kFrame);
        }
    }

    // Puts one component on an object of its own and returns the component; the object is reached
    // through gameObject(), as BuildServices does to add the challenge times.
    template <typename T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    engine::Text* Label(const char* name) { return Make<engine::Text>(name); }
    engine::Image* Picture(const char* name) { return Make<engine::Image>(name); }

    // An animator resting in "idle" until the star pops.
    static engine::Animator* AnimatorWith(engine::GameObject* object) {
        auto* animator = object->AddComponent<engine::Animator>();
        nlohmann::json states = {{{"name", "idle"}}, {{"name", "stars_popup"}}};
        animator->SetController(engine::AnimatorController::FromJson(
            nlohmann::json{{"states", states}}, "stars", "stars.json", GLUBBARA_CONTENT_DIR));
        return animator;
    }

    // Reads the saved best time of a level. The default of -1 can't be mistaken for a time, so a
    // missing record fails a comparison clearly.
    static float Best(int level) {
        return engine::PlayerPrefs::GetFloat("best_record" + std::to_string(level), -1.0f);
    }

    // These point into the current world. After EndWorld they must not be used until the build
    // functions have filled them again.
    GameSettingsScript* wallet = nullptr;
    MedalReferenceScript* medals = nullptr;
    ChallengeReferenceScript* challengeTimes = nullptr;
    MissionsDataScript* table = nullptr;
    GooglePlayGamesScript* games = nullptr;
    MissionsLevelScript* missions = nullptr;
    engine::GameObject* controls = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* victory = nullptr;
    PanelEndScript* panel = nullptr;
    engine::Text* timer = nullptr;
    engine::Text* best = nullptr;
    engine::Text* goldWon = nullptr;
    engine::GameObject* goldIcon = nullptr;
    engine::Text* gemsWon = nullptr;
    engine::Image* gemImage = nullptr;
    engine::Image* medal = nullptr;
    engine::Image* chest = nullptr;
    engine::Image* shadow = nullptr;
    engine::Text* cards = nullptr;
    engine::Text* wordBest = nullptr;
    engine::GameObject* record = nullptr;
    engine::GameObject* retry = nullptr;
    // Indexed by mission slot, 0 to 2, like the panel's own lists.
    engine::Image* starImages[3] = {};
    engine::Animator* starAnimators[3] = {};
    engine::ParticleSystem* bursts[3] = {};
    engine::Text* lines[3] = {};
};

// The limits are inclusive and the time isn't cut to whole seconds first: 40.0 is gold, while
// 40.01 already falls to iron. The cases sit on either side of the gold and iron limits.
TEST_F(PanelEndTest, MedalIsJudgedAgainstTheWholeSecondTimes) {
    const struct {
        float time;
        int medal;
        const char* sprite;
        const char* chest;
        const char* event;
    } cases[] = {
        {12.0f, 3, "icon_gold", "gold_close", "Level:1:gold"},
        {40.0f, 3, "icon_gold", "gold_close", "Level:1:gold"},
        {40.01f, 2, "medaille fer", "iron_close", "Level:1:iron"},
        {55.0f, 2, "medaille fer", "iron_close", "Level:1:iron"},
        {55.01f, 1, "medaille bois", "wood_close", "Level:1:wood"},
        // The wood time is only shown: every finish earns at least wood.
        {300.0f, 1, "medaille bois", "wood_close", "Level:1:wood"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        FinishAfresh(c.time);
        EXPECT_EQ(PanelEndScript::medalRef, c.medal);
        EXPECT_EQ(medal->sprite, c.sprite);
        EXPECT_EQ(chest->sprite, c.chest);
        EXPECT_EQ(shadow->sprite, c.chest);
        // The card count equals the medal number: 3 for gold, 2 for iron, 1 for wood.
        EXPECT_EQ(cards->text, std::to_string(c.medal));
        // Comparing the whole list also proves that a finish sends a single level event, not one
        // for each medal it reaches.
        EXPECT_EQ(DesignEvents("Level:"), std::vector<std::string>{c.event});
    }
}

// The three finishes build on each other through the saved record: 50.25 is stored, 61.5 fails to
// beat it, and 49 replaces it. Changing their order or clearing preferences in between breaks the
// test.
TEST_F(PanelEndTest, FirstFinishSetsTheRecordASlowerOneKeepsIt) {
    FinishAfresh(50.25f);
    EXPECT_FLOAT_EQ(Best(kLevel), 50.25f);
    EXPECT_TRUE(record->activeSelf());
    EXPECT_EQ(best->text, "50.25SEC");
    EXPECT_EQ(timer->text, "50.25SEC");
    // A record run empties the word and shows the record text; the slower run below does the
    // reverse.
    EXPECT_EQ(wordBest->text, "");

    FinishAfresh(61.5f);
    EXPECT_FLOAT_EQ(Best(kLevel), 50.25f);
    EXPECT_FALSE(record->activeSelf());
    // The best label comes from the saved record, while the timer shows this run's own time.
    EXPECT_EQ(best->text, "50.25SEC");
    EXPECT_EQ(timer->text, "61.50SEC");
    EXPECT_EQ(wordBest->text, "BEST");

    FinishAfresh(49.0f);
    EXPECT_FLOAT_EQ(Best(kLevel), 49.0f);
    EXPECT_TRUE(record->activeSelf());
    EXPECT_EQ(best->text, "49.00SEC");
}

// The saved 60 s has to survive each case. As nothing is stored, 39 s still counts as a record
// although 35 s was run just before. The saved challenge medal counts from zero: 0 wood, 1 iron, 2
// gold, one less than medalRef.
TEST_F(PanelEndTest, ChallengeRunStoresNoBestButShowsTheRecordAndItsMedal) {
    engine::PlayerPrefs::SetFloat("best_record1", 60.0f);
    // Judged against the challenge times: 39 s is a gold medal outside a challenge, iron in it.
    const struct {
        float time;
        int lastChallenge;
        bool record;
    } cases[] = {{35.0f, 2, true}, {39.0f, 1, true}, {70.0f, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        test::EndWorld(runtime);
        BuildLevel();
        // Set after the build, because BuildLevel creates a new wallet each time, and before
        // Finish, where the time is judged.
        wallet->challenge = true;
        Finish(c.time);
        EXPECT_FLOAT_EQ(Best(kLevel), 60.0f);
        EXPECT_EQ(record->activeSelf(), c.record);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("lastChallenge", -1), c.lastChallenge);
    }
    // Outside a challenge the medal of the day is left alone.
    engine::PlayerPrefs::DeleteKey("lastChallenge");
    // The key was removed first, so finding it now would mean that an ordinary finish had written
    // it.
    FinishAfresh(39.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastChallenge"));
}

// Without gems the gold line stays at rest and the gem label is empty. With gems, text and icon go
// to places of their own rather than by a shared offset: x changes by -135 for the text and by
// -137 for the icon.
TEST_F(PanelEndTest, GemsMoveTheGoldLineAndShowTheGemLine) {
    FinishAfresh(45.0f, 12, 0);
    EXPECT_EQ(goldWon->text, "+12");
    EXPECT_EQ(goldWon->transform().localPosition(), kGoldTextAtRest);
    EXPECT_EQ(goldIcon->transform().localPosition(), kGoldIconAtRest);
    EXPECT_EQ(gemImage->color.a, 0.0f);
    EXPECT_EQ(gemsWon->text, "");

    FinishAfresh(45.0f, 12, 2);
    EXPECT_EQ(goldWon->text, "+12");
    EXPECT_EQ(goldWon->transform().localPosition(), glm::vec3(-152, 0, -32));
    EXPECT_EQ(goldIcon->transform().localPosition(), glm::vec3(-24, 0, -32));
    EXPECT_EQ(gemImage->color, glm::vec4(1.0f));
    EXPECT_EQ(gemsWon->text, "+2");
}

TEST_F(PanelEndTest, FirstCompletionOfTheFirstLevelEndsTheTutorialOnce) {
    FinishAfresh(45.0f);
    EXPECT_TRUE(panel->tuto);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutoFinish"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firstTuto"), 1);

    // The tutorial chest has paid since: a later finish leaves that alone.
    engine::PlayerPrefs::SetInt("firstTuto", 2);
    // Faster than the first finish, so this also shows that a new record doesn't count as a first
    // completion.
    FinishAfresh(44.0f);
    EXPECT_FALSE(panel->tuto);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutoFinish"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firstTuto"), 2);
}

// Times stay in seconds with two decimals: 83.46 isn't split into minutes, and 1234 gets no
// thousands mark. The decimal sign and the unit change with the language.
TEST_F(PanelEndTest, TimesReadInTheDevicesNumberFormatAndCapitals) {
    const struct {
        const char* language;
        float time;
        const char* text;
    } cases[] = {
        {"English", 12.5f, "12.50SEC"},     {"English", 83.46f, "83.46SEC"},
        {"English", 1234.0f, "1234.00SEC"}, {"French", 12.5f, "12,50SEC"},
        {"German", 12.5f, "12,50SEK."},     {"Russian", 7.0f, "7,00СЕК"},
        {"Turkish", 12.5f, "12,50SN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The old language state is dropped, then device language and string table are switched
        // together, so that the decimal sign and the unit come from the same language.
        LanguageScript::ResetForTests();
        engine::Application::SetSystemLanguage(c.language);
        LanguageScript().ChooseLanguage(c.language);
        EXPECT_EQ(PanelEndScript::FormatTimeToText(c.time), c.text);
    }
}

TEST_F(PanelEndTest, TestGroupIsJudgedAgainstItsOwnTimesOnEveryLevel) {
    // The group preference is in place before ABScript is created.
    engine::PlayerPrefs::SetInt("CHOOSEN", 1);
    for (int level : {1, 7}) {
        SCOPED_TRACE(level);
        test::EndWorld(runtime);
        // Static members outlive the world, so they are cleared before each pass creates an
        // ABScript of its own.
        ABScript::instance = {};
        ABScript::exist = false;
        Make<ABScript>("AB");
        // The level is chosen before the build, so the whole level is made and finished under the
        // same id.
        LevelDataScript::idlevel = level;
        BuildLevel();
        // Wood by either level's own times, iron by the group's.
        Finish(85.0f);
        EXPECT_EQ(PanelEndScript::medalRef, 2);
        EXPECT_EQ(medal->sprite, "medaille fer");
    }
}

TEST_F(PanelEndTest, OpeningHidesTheControlsJudgesTheEndMissionsAndPlaysTheVictory) {
    BuildLevel();
    // Music and shield are switched on first; otherwise finding them off after the finish would
    // prove nothing.
    music->Play();
    ShieldPlayerScript::active = true;
    missions->IncreaseGold(12);
    // The jump goal is a ceiling, unlike the gold goal, which has to be reached: six jumps against
    // five fail.
    for (int i = 0; i < 6; ++i) {
        missions->CountJump();
    }
    Finish(45.0f);

    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(victory->playCount(), 1);
    EXPECT_FALSE(ShieldPlayerScript::active);
    // No stomp: the no-monster mission is met at the end; six jumps miss the goal of five.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level_1_1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level_1_2"), 0);
    EXPECT_EQ(lines[0]->text, "COLLECT ALL THE GOLD COINS.  12/40");
    EXPECT_EQ(lines[1]->text, "DON'T KILL ANY MONSTER.  0/0");
    EXPECT_EQ(lines[2]->text, "JUMP AS FEW TIMES AS POSSIBLE.  6/5");
}

TEST_F(PanelEndTest, MetMissionLinesShowTheirGoalReached) {
    BuildLevel();
    // Met in an earlier play; this play's count is below the goal.
    engine::PlayerPrefs::SetInt("level_1_0", 1);
    // The saved flag was written after the level was built, so the live state is set by hand to
    // agree with it.
    missions->missionsValided[0] = 1;
    missions->IncreaseGold(3);
    Finish(45.0f);
    // A met mission shows its goal, 40, in place of the 3 coins collected in this play.
    EXPECT_EQ(lines[0]->text, "COLLECT ALL THE GOLD COINS.  40/40");
}

TEST_F(PanelEndTest, StarsPopOnlyForMetSlotsAtOneSecondThenEveryThreeTenths) {
    BuildLevel();
    missions->missionsValided[0] = 1;
    missions->missionsValided[2] = 1;
    // A stomp breaks the no-monster mission, so slot 1 stays unmet at the end.
    missions->MonsterDead();
    Finish(45.0f);
    // A pop counts when sprite, animation and burst have all changed, so a star that gets just one
    // or two of them fails.
    auto popped = [&](int slot) {
        return starImages[slot]->sprite == "stars" &&
               starAnimators[slot]->IsInState("stars_popup") && bursts[slot]->isPlaying();
    };

    Seconds(0.96);
    EXPECT_FALSE(popped(0));
    Seconds(0.06);
    EXPECT_TRUE(popped(0));
    EXPECT_FALSE(popped(2));
    Seconds(0.3);
    EXPECT_FALSE(popped(1));
    EXPECT_EQ(starImages[1]->sprite, "star_empty");
    EXPECT_FALSE(popped(2));
    // At 1.32 s nothing has been reported yet; the achievement waits for the last slot's turn.
    EXPECT_TRUE(UnlockedAchievements().empty());
    Seconds(0.34);
    EXPECT_TRUE(popped(2));
    EXPECT_FALSE(popped(1));
    Seconds(0.02);  // the service confirms the third star's achievement a frame later
    EXPECT_EQ(UnlockedAchievements(), std::vector<std::string>{"stars_3"});
}

// The count given to the wallet is the number of golds before this finish, which adds one: 0
// becomes 1 and 9 becomes 10, the two milestones, while 5 becomes 6 and reports nothing.
TEST_F(PanelEndTest, GoldMedalReportsTheFirstAndTenthMedalAchievements) {
    const struct {
        int golds;
        float time;
        std::vector<std::string> unlocked;
    } cases[] = {
        {0, 30.0f, {"first_medal"}},
        {5, 30.0f, {}},
        {9, 30.0f, {"medal_10"}},
        {0, 50.0f, {}},  // iron
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golds);
        test::EndWorld(runtime);
        // Clears what the previous case saved, so each case starts from its own count of golds.
        engine::PlayerPrefs::DeleteAll();
        BuildLevel();
        wallet->MyMedalGold(c.golds);
        Finish(c.time);
        // Comes to 2.5 frames, which Seconds rounds up to three.
        Seconds(0.05);  // the service's confirmation
        EXPECT_EQ(UnlockedAchievements(), c.unlocked);
    }
}

TEST_F(PanelEndTest, ButtonsHideReplayShareAndOpenTheStorePage) {
    BuildLevel();
    std::vector<std::string> opened;
    // Captures the address instead of opening it, and returns true as a successful opener would.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    panel->storeUrl = "market://details?id=glubbara";
    Finish(45.0f);
    // The finish sends events of its own; they are dropped so that the share event is the single
    // one left.
    analytics.Clear();

    panel->Share();
    ASSERT_EQ(analytics.Events().size(), 1u);
    EXPECT_EQ(analytics.Events()[0],
              (engine::AnalyticsEvent{"Share", "from", std::string("level")}));
    panel->Rate();
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=glubbara"});
    panel->Retry();
    EXPECT_FALSE(retry->activeSelf());
    // The opener holds a reference to a local list, so it has to be removed before the test
    // returns.
    engine::Application::SetUrlOpener(nullptr);
}

// The map's medal.
class MedalMenuTest : public PanelEndTest {
protected:
    // Builds a map medal for a level, with image and script on separate objects. The icon starts
    // as the plain gold sprite, and the colors are ordered grey, then lit.
    MedalMenuScript* MapMedal(int level) {
        auto* image = Picture("medal_icon");
        image->sprite = "icon_gold";
        auto* script = Make<MedalMenuScript>("map_medal");
        script->level = level;
        script->myImage = image;
        script->colors = {kGrey, kLit};
        return script;
    }

    const glm::vec4 kGrey{0.4f, 0.4f, 0.4f, 1.0f};
    const glm::vec4 kLit{1.0f, 1.0f, 1.0f, 1.0f};
};

// A best of -1 means that no record is saved. Since the plain icon and the gold medal share a
// sprite, the color tells them apart: lit for an earned medal, untouched otherwise.
TEST_F(MedalMenuTest, ShowsTheMedalOfTheBestTimeOrStaysPlain) {
    const struct {
        float best;
        const char* sprite;
        bool lit;
    } cases[] = {
        {-1.0f, "icon_gold", false},    {40.0f, "icon_gold", true},
        {40.01f, "medaille fer", true}, {55.0f, "medaille fer", true},
        {90.0f, "medaille bois", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        test::EndWorld(runtime);
        engine::PlayerPrefs::DeleteAll();
        if (c.best >= 0.0f) {
            engine::PlayerPrefs::SetFloat("best_record1", c.best);
        }
        BuildServices();
        MedalMenuScript* script = MapMedal(1);
        // Neither grey nor lit, so a color that the script left alone can be recognized.
        script->myImage->color = glm::vec4(0.1f);
        runtime.Step(kFrame);
        EXPECT_EQ(script->myImage->sprite, c.sprite);
        EXPECT_EQ(script->myImage->color, c.lit ? kLit : glm::vec4(0.1f));

        // Greying goes back to the plain sprite whatever medal was showing, iron and wood
        // included.
        script->GreyImage();
        EXPECT_EQ(script->myImage->sprite, "icon_gold");
        EXPECT_EQ(script->myImage->color, kGrey);
    }
}

TEST_F(MedalMenuTest, TestGroupMedalsUseTheGroupsTimes) {
    // Preferences and ABScript come before the services and the medal, so the group is settled
    // when the medal is worked out. Against the group's times, 85 s is iron: above 70 and within
    // 90.
    engine::PlayerPrefs::SetInt("CHOOSEN", 1);
    engine::PlayerPrefs::SetFloat("best_record7", 85.0f);  // wood by level 7's times
    Make<ABScript>("AB");
    BuildServices();
    MedalMenuScript* script = MapMedal(7);
    runtime.Step(kFrame);
    EXPECT_EQ(script->myImage->sprite, "medaille fer");
}

}  // namespace
}  // namespace game
