/*
 * Follows a level's three missions from their table to the stored stars. The scene's name picks
 * the table, the level component turns it into flags, goals and slots, and the counting calls then
 * feed it. Running goals are judged at each count, while noMonster and jump wait for CheckAtEnd. A
 * met slot is stored as a star and celebrated with a sound, an animation and a banner, unless it
 * was earned before or the run is a daily challenge. The rest covers the mission summary, the
 * map's stars read from the same keys, and the table of the boot scene.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/core/LevelDataScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/progress/SavedKeys.h"
#include "game/progress/StarsMenuScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace game {
namespace {

using Kind = MissionsDataScript::missions;

// Reads the saved value and not the component's state. A missing key gives 0, the same as a
// mission not met.
int Star(int level, int slot) {
    return engine::PlayerPrefs::GetInt(SavedKeys::MissionSlot(level, slot), 0);
}

// Level 3 of the table: three missions, the counters on "Missions" in a scene named as a level,
// the star images of the level's interface and the wallet.
class MissionsTest : public test::ProgressWorld {
protected:
    // The scene name "level_3", the fields level_3 and value_3 and this number all have to name
    // the same level.
    static constexpr int kLevel = 3;

    // The missions are matched by the scene's name, so the test plays an empty scene of that name.
    void EnterScene(const std::string& name) {
        std::filesystem::create_directories(sceneFolder / "scenes");
        std::ofstream(sceneFolder / "scenes" / (name + ".json"))
            << R"({"name": ")" << name << R"(", "objects": []})";
        // The content path points to the temporary folder only for this load. It is put back at
        // once, before anything else looks for content.
        engine::Application::SetContentPath(sceneFolder.Path().string());
        runtime.scenes().LoadNow(name);
        engine::Application::SetContentPath(GLUBBARA_CONTENT_DIR);
        // The empty scene has no object that could set the level's number, so it is set by hand.
        LevelDataScript::idlevel = kLevel;
    }

    MissionsDataScript* MakeTable(std::vector<Kind> kinds, std::vector<int> goals) {
        // Both are long-lived: a later run finds the ones of the first.
        if (!wallet) {
            wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
            table = engine::GameObject::Create("MissionsData")->AddComponent<MissionsDataScript>();
        }
        // Each call overwrites the one table. It has to run before the counters are made, as they
        // take their kinds and goals from it when they start.
        table->level_3 = std::move(kinds);
        table->value_3 = std::move(goals);
        return table;
    }

    MissionsLevelScript* MakeCounters() {
        engine::GameObject* object = engine::GameObject::Create("Missions");
        // Inactive until its partners are set, as a scene builds it.
        object->SetActive(false);
        clip = object->AddComponent<engine::AudioSource>();
        // Without this the clip could play on activation, and playCount would no longer count
        // celebrations alone.
        clip->playOnAwake = false;
        for (int slot = 0; slot < 3; ++slot) {
            engine::GameObject* star = engine::GameObject::Create("Star");
            stars[slot] = star->AddComponent<engine::Image>();
            starAnimators[slot] = AnimatorWith(star, "stars_popup");
        }
        banner =
            AnimatorWith(engine::GameObject::Create("Missions_completed"), "missionsCompleted");
        missions = object->AddComponent<MissionsLevelScript>();
        missions->clipCompleted = clip;
        for (int slot = 0; slot < 3; ++slot) {
            // The position in these lists is the slot, so images and animators must be added in
            // the same order.
            missions->starsSprite.emplace_back(stars[slot]);
            missions->animatorStars.emplace_back(starAnimators[slot]);
        }
        missions->animatorPopUp = banner;
        object->SetActive(true);
        // Runs a frame so that the component has started and taken its missions before a test
        // counts anything.
        runtime.Step(0.02);
        return missions;
    }

    // The order matters: the scene's name selects the table, the table must be filled next, and
    // the counters read it last.
    MissionsLevelScript* PlayLevel(std::vector<Kind> kinds, std::vector<int> goals) {
        EnterScene("level_3");
        MakeTable(std::move(kinds), std::move(goals));
        return MakeCounters();
    }

    // An animator resting in "idle" until `celebration` is played.
    static engine::Animator* AnimatorWith(engine::GameObject* object, const char* celebration) {
        auto* animator = object->AddComponent<engine::Animator>();
        // The second state must carry the name the component plays, as the tests tell a
        // celebration by the animator having left "idle" for it.
        nlohmann::json states = {{{"name", "idle"}}, {{"name", celebration}}};
        animator->SetController(engine::AnimatorController::FromJson(
            nlohmann::json{{"states", states}}, "missions", "missions.json", GLUBBARA_CONTENT_DIR));
        return animator;
    }

    engine::test::TempFolder sceneFolder;
    GameSettingsScript* wallet = nullptr;
    MissionsDataScript* table = nullptr;
    MissionsLevelScript* missions = nullptr;
    engine::AudioSource* clip = nullptr;
    // Indexed by slot. Each MakeCounters call replaces these pointers, so they refer to the latest
    // run.
    engine::Image* stars[3] = {};
    engine::Animator* starAnimators[3] = {};
    engine::Animator* banner = nullptr;
};

TEST_F(MissionsTest, SetUpTakesEachSlotsKindAndGoalFromTheTable) {
    MissionsLevelScript* m = PlayLevel({Kind::box, Kind::gold, Kind::noMonster}, {12, 40, 0});
    EXPECT_TRUE(m->missionBox);
    EXPECT_EQ(m->nbrBoxGoal, 12);
    EXPECT_TRUE(m->missionGold);
    EXPECT_EQ(m->nbrGoldGoal, 40);
    EXPECT_TRUE(m->missionNoMonster);
    EXPECT_FALSE(m->missionJump);
    EXPECT_FALSE(m->missionMonster);
    // Indexed by kind and giving the slot, the reverse of the table, so that a counter can find
    // the star it earns.
    EXPECT_EQ(m->reference[static_cast<int>(Kind::box)], 0);
    EXPECT_EQ(m->reference[static_cast<int>(Kind::gold)], 1);
    EXPECT_EQ(m->reference[static_cast<int>(Kind::noMonster)], 2);
}

TEST_F(MissionsTest, GoldGoalIsMetAtTheGainThatReachesItAndItsStarIsStoredAtOnce) {
    // Gold sits in the middle slot, so a star given to the first slot by mistake would be noticed.
    MissionsLevelScript* m = PlayLevel({Kind::secret, Kind::gold, Kind::jump}, {0, 40, 5});
    m->IncreaseGold(39);
    EXPECT_EQ(Star(kLevel, 1), 0);
    EXPECT_EQ(m->missionsValided[1], 0);
    EXPECT_EQ(stars[1]->sprite, "");
    EXPECT_TRUE(banner->IsInState("idle"));
    m->IncreaseGold(1);
    // The star is already stored here although CheckAtEnd has not been called.
    EXPECT_EQ(Star(kLevel, 1), 1);
    EXPECT_EQ(m->missionsValided[1], 1);
    EXPECT_EQ(stars[1]->sprite, "stars");
    EXPECT_EQ(clip->playCount(), 1);
    EXPECT_TRUE(starAnimators[1]->IsInState("stars_popup"));
    EXPECT_TRUE(starAnimators[0]->IsInState("idle"));
    EXPECT_TRUE(banner->IsInState("missionsCompleted"));
    // Only the gold slot: the others are untouched.
    EXPECT_EQ(Star(kLevel, 0), 0);
    EXPECT_EQ(Star(kLevel, 2), 0);
    // A met mission is celebrated once.
    m->IncreaseGold(5);
    EXPECT_EQ(clip->playCount(), 1);
}

TEST_F(MissionsTest, RunningGoalsAreMetByTheirOwnCounterOnly) {
    // Lambdas without captures convert to plain function pointers, which lets every counter share
    // one signature. The secret mission has a goal of 0 yet takes two finds.
    const struct {
        Kind kind;
        int goal;
        void (*count)(MissionsLevelScript&);
        int times;
    } cases[] = {
        {Kind::box, 3, [](MissionsLevelScript& m) { m.IncreaseBox(); }, 3},
        {Kind::plane, 2, [](MissionsLevelScript& m) { m.IncreaseCircle(); }, 2},
        {Kind::tnt, 2, [](MissionsLevelScript& m) { m.MonsterTNTDead(); }, 2},
        {Kind::nitro, 4, [](MissionsLevelScript& m) { m.IncreaseNitroGold(); }, 4},
        {Kind::monster, 2, [](MissionsLevelScript& m) { m.MonsterDead(); }, 2},
        // Hazard kills count for the monster goal too.
        {Kind::monster, 2, [](MissionsLevelScript& m) { m.MonsterDeadElement(); }, 2},
        // Both secret areas of the level, in this play.
        {Kind::secret, 0, [](MissionsLevelScript& m) { m.FindSecretArea(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The kind under test takes slot 2. Gold needs 100, so the single coin added below cannot
        // earn slot 0.
        PlayLevel({Kind::gold, Kind::jump, c.kind}, {100, 5, c.goal});
        // Stops one short of the goal: for box that is two boxes, then a coin, still no star, and
        // the third box earns it.
        for (int i = 0; i < c.times - 1; ++i) {
            c.count(*missions);
        }
        // Another kind's counting leaves this one unmet.
        missions->IncreaseGold(1);
        EXPECT_EQ(Star(kLevel, 2), 0);
        c.count(*missions);
        EXPECT_EQ(Star(kLevel, 2), 1);
        EXPECT_EQ(Star(kLevel, 0), 0);
        // Clears the star just stored. Otherwise the next case would begin with slot 2 already
        // met.
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(MissionsTest, InactiveKindsAreNeverJudgedWhateverTheirCounters) {
    // Gold gets nothing towards its 50, and the other two kinds are judged only at the end of a
    // level, which this test never reaches. No slot may therefore be stored.
    MissionsLevelScript* m = PlayLevel({Kind::gold, Kind::jump, Kind::noMonster}, {50, 0, 0});
    for (int i = 0; i < 20; ++i) {
        m->IncreaseBox();
        m->MonsterDeadElement();
        m->FindSecretArea();
    }
    // Twenty finds were reported, but the count stops at the level's two areas.
    EXPECT_EQ(m->secretAreas, 2);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(Star(kLevel, slot), 0) << slot;
    }
}

TEST_F(MissionsTest, StompFailsNoMonsterButAHazardKillDoesNot) {
    // Pointers to member functions let both kills run through the same steps, so only the way of
    // killing differs.
    const struct {
        void (MissionsLevelScript::*kill)();
        int star;
    } cases[] = {
        {&MissionsLevelScript::MonsterDead, 0},
        {&MissionsLevelScript::MonsterDeadElement, 1},
    };
    for (const auto& c : cases) {
        // Gold and box ask for 100 and get nothing, which leaves slot 1 as the one that can
        // change.
        PlayLevel({Kind::gold, Kind::noMonster, Kind::box}, {100, 0, 100});
        (missions->*c.kill)();
        // Judged only when the level ends.
        EXPECT_EQ(Star(kLevel, 1), 0);
        missions->CheckAtEnd();
        EXPECT_EQ(Star(kLevel, 1), c.star);
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(MissionsTest, JumpGoalCountsTheJumpsSinceTheLastRespawn) {
    // The goal of 5 is an upper limit: 5 jumps or none earn the star and 6 do not. With 9 before
    // the death and 5 after, a count that was kept would reach 14 and fail.
    const struct {
        int jumpsBeforeDeath;
        int jumpsAfter;
        int star;
    } cases[] = {
        {0, 5, 1},
        {0, 6, 0},
        {0, 0, 1},
        // The respawn forgets the jumps of the life before.
        {9, 5, 1},
        {9, 6, 0},
    };
    for (const auto& c : cases) {
        // Packs both numbers into one for the failure message: 9 and 6 read 906.
        SCOPED_TRACE(c.jumpsBeforeDeath * 100 + c.jumpsAfter);
        PlayLevel({Kind::jump, Kind::gold, Kind::box}, {5, 100, 100});
        for (int i = 0; i < c.jumpsBeforeDeath; ++i) {
            missions->CountJump();
        }
        // ResetJump stands for the respawn and is called only in cases that had a life before it.
        if (c.jumpsBeforeDeath > 0) {
            missions->ResetJump();
        }
        for (int i = 0; i < c.jumpsAfter; ++i) {
            missions->CountJump();
        }
        EXPECT_EQ(Star(kLevel, 0), 0);
        missions->CheckAtEnd();
        EXPECT_EQ(Star(kLevel, 0), c.star);
        engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(MissionsTest, StarsPerSlotKeepTheBestOfEveryRun) {
    // First run: the gold and the jumps; the monsters are missed.
    PlayLevel({Kind::gold, Kind::monster, Kind::jump}, {10, 3, 5});
    missions->IncreaseGold(10);
    missions->CheckAtEnd();
    EXPECT_EQ(Star(kLevel, 0), 1);
    EXPECT_EQ(Star(kLevel, 1), 0);
    EXPECT_EQ(Star(kLevel, 2), 1);

    // Second run: only the monsters; the stars of the first run stay and show from the start.
    PlayLevel({Kind::gold, Kind::monster, Kind::jump}, {10, 3, 5});
    EXPECT_EQ(stars[0]->sprite, "stars");
    EXPECT_EQ(stars[1]->sprite, "");
    EXPECT_EQ(stars[2]->sprite, "stars");
    EXPECT_EQ(missions->missionsValided[0], 1);
    EXPECT_EQ(missions->missionsValided[2], 1);
    // Stars from an earlier run are shown by their sprite alone; neither their animation nor the
    // banner plays at the start.
    EXPECT_TRUE(starAnimators[0]->IsInState("idle"));
    EXPECT_TRUE(banner->IsInState("idle"));
    for (int i = 0; i < 3; ++i) {
        missions->MonsterDead();
    }
    // Eight jumps break the limit of 5, so this run fails the jump mission. Its star must survive
    // from the first run.
    for (int i = 0; i < 8; ++i) {
        missions->CountJump();
    }
    missions->CheckAtEnd();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(Star(kLevel, slot), 1) << slot;
    }
    // Only the new star is celebrated; the earlier ones are not again.
    EXPECT_EQ(clip->playCount(), 1);
    EXPECT_TRUE(starAnimators[1]->IsInState("stars_popup"));
    EXPECT_TRUE(starAnimators[0]->IsInState("idle"));
    EXPECT_TRUE(starAnimators[2]->IsInState("idle"));
}

TEST_F(MissionsTest, DailyChallengeRunStoresNoStar) {
    PlayLevel({Kind::gold, Kind::noMonster, Kind::jump}, {10, 0, 5});
    // Set after the counters have started, so the flag has to be looked at when a mission is
    // judged. In an ordinary run all three would be earned here: 10 gold, no kill and no jumps.
    wallet->challenge = true;
    missions->IncreaseGold(10);
    missions->CheckAtEnd();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(Star(kLevel, slot), 0) << slot;
        EXPECT_EQ(missions->missionsValided[slot], 0) << slot;
    }
    EXPECT_EQ(clip->playCount(), 0);
}

TEST_F(MissionsTest, SummaryGivesKindGoalAndTheCountThatIsJudged) {
    PlayLevel({Kind::monster, Kind::noMonster, Kind::jump}, {6, 0, 5});
    missions->MonsterDead();
    missions->MonsterDeadElement();
    missions->MonsterDeadElement();
    missions->CountJump();
    // A level of -1 means the table of the current scene. The result holds the kind, the goal and
    // the count, here one stomp and two hazard kills, so 3.
    auto monster = table->GetBackMission(0, -1);
    ASSERT_TRUE(monster);
    // Hazard kills are in the shown sum, as they are in the judging.
    EXPECT_EQ(*monster, (std::array<int, 3>{static_cast<int>(Kind::monster), 6, 3}));
    auto noMonster = table->GetBackMission(1, -1);
    ASSERT_TRUE(noMonster);
    // The noMonster count leaves hazard kills out, so the same three kills give 1, in line with
    // how that mission is judged.
    EXPECT_EQ((*noMonster)[2], 1);
    EXPECT_EQ((*table->GetBackMission(2, kLevel))[2], 1);
    // Slots run from 0 to 2, and one past them gives an empty result.
    EXPECT_FALSE(table->GetBackMission(3, -1));
    // Another level's table, asked by number, with this level's counts.
    table->level_7 = {Kind::box, Kind::gold, Kind::tnt};
    // Gold is kind 0, so slot 1 of this table reads kind 0, goal 9 and the 0 coins of the current
    // play.
    table->value_7 = {4, 9, 2};
    EXPECT_EQ(*table->GetBackMission(1, 7), (std::array<int, 3>{0, 9, 0}));
}

TEST_F(MissionsTest, SummaryCountIsNoneOutsideALevel) {
    // No counters are made in this scene, so kind and goal still come from the table while the
    // count falls back to 0.
    EnterScene("level_3");
    MakeTable({Kind::gold, Kind::secret, Kind::box}, {40, 0, 8});
    auto gold = table->GetBackMission(0, -1);
    ASSERT_TRUE(gold);
    EXPECT_EQ(*gold, (std::array<int, 3>{0, 40, 0}));
}

TEST_F(MissionsTest, ScenesAreMatchedToTablesByName) {
    // A result of 0 means no table. Numbers 1 to 16 match, also with " - Copy" behind them, while
    // other trailing text such as the x in "level_2x" does not. Letter case counts, and a number
    // too long for an int must give 0 and not wrap round to a valid level.
    const struct {
        const char* scene;
        int table;
    } cases[] = {
        {"level_1", 1},   {"level_base", 1}, {"level_4", 4}, {"level_4 - Copy", 4},
        {"level_16", 16}, {"level_17", 0},   {"level_0", 0}, {"menu", 0},
        {"level_", 0},    {"level_2x", 0},   {"hazards", 1}, {"sandbox", 1},
        {"Hazards", 0},   {"sandbox_2", 0},  {"boot", 0},    {"level_100000000000", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MissionsDataScript::TableOfScene(c.scene), c.table) << c.scene;
    }
}

TEST_F(MissionsTest, SceneWithoutATableGivesNoMissions) {
    EnterScene("hazards_copy");
    MakeTable({Kind::gold, Kind::secret, Kind::box}, {40, 0, 8});
    // Table 1 is filled as well, so falling back to it for an unknown name would give missions and
    // fail the test.
    table->level_1 = table->level_3;
    table->value_1 = table->value_3;
    EXPECT_FALSE(table->GetBackMission(0, -1));
    MakeCounters();
    // 100 coins would meet the goal of 40 if any table had been applied.
    missions->IncreaseGold(100);
    EXPECT_FALSE(missions->missionGold);
    EXPECT_EQ(Star(kLevel, 0), 0);
}

class StarsMenuTest : public test::ProgressWorld {};

TEST_F(StarsMenuTest, MapStarShowsOnlyWhenItsSlotIsStored) {
    engine::PlayerPrefs::SetInt(SavedKeys::MissionSlot(5, 1), 1);
    // The misses differ from the stored star by one step in level or slot, so a mixed-up key would
    // show.
    const struct {
        int level;
        int mission;
        const char* sprite;
    } cases[] = {{5, 1, "stars"}, {5, 0, "star_empty"}, {5, 2, "star_empty"}, {4, 1, "star_empty"}};
    for (const auto& c : cases) {
        auto* image = engine::GameObject::Create("Star")->AddComponent<engine::Image>();
        // The empty sprite is set beforehand, and the component is expected to leave it alone when
        // no star is stored.
        image->sprite = "star_empty";
        engine::GameObject* object = engine::GameObject::Create("StarSlot");
        object->SetActive(false);
        auto* star = object->AddComponent<StarsMenuScript>();
        star->level = c.level;
        star->mission = c.mission;
        star->myImage = image;
        object->SetActive(true);
        runtime.Step(0.02);
        EXPECT_EQ(image->sprite, c.sprite) << c.level << "_" << c.mission;
    }
}

TEST_F(StarsMenuTest, LevelComesFromTheMapEntry) {
    engine::PlayerPrefs::SetInt(SavedKeys::MissionSlot(9, 0), 1);
    // Any component with a "level" field stands for the map entry.
    engine::GameObject* entry = engine::GameObject::Create("Entry");
    // The star's own level is left unset and must be taken from this entry. Its mission is not set
    // either and has to start as 0 to match the stored slot.
    entry->AddComponent<StarsMenuScript>()->level = 9;
    auto* image = engine::GameObject::Create("Star")->AddComponent<engine::Image>();
    engine::GameObject* object = engine::GameObject::Create("StarSlot");
    object->SetActive(false);
    auto* star = object->AddComponent<StarsMenuScript>();
    star->myImage = image;
    star->worldMenu = entry;
    object->SetActive(true);
    runtime.Step(0.02);
    EXPECT_EQ(star->level, 9);
    EXPECT_EQ(image->sprite, "stars");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class MissionsTableTest : public test::ProgressWorld {};

TEST_F(MissionsTableTest, BootSceneGivesEveryLevelThreeDifferentMissionsAndTheirTasks) {
    // Loads the boot scene from the game's content, so this test judges the table's real data and
    // not values set by a test.
    runtime.scenes().LoadNow("boot");
    auto* table = engine::GameObject::Find("MissionsData")->GetComponent<MissionsDataScript>();
    ASSERT_NE(table, nullptr);
    for (int level = 1; level <= 16; ++level) {
        // A set drops duplicates, so a size of 3 after three slots proves that the kinds differ.
        std::set<int> kinds;
        for (int slot = 0; slot < 3; ++slot) {
            auto mission = table->GetBackMission(slot, level);
            // Stops the test on an empty result, since the next lines read through it.
            ASSERT_TRUE(mission) << level << "_" << slot;
            kinds.insert((*mission)[0]);
            EXPECT_GE((*mission)[0], 0);
            EXPECT_LT((*mission)[0], MissionsDataScript::kKinds);
        }
        EXPECT_EQ(kinds.size(), 3u) << level;
    }
    // The size must be confirmed first, as index 8 is read below.
    ASSERT_EQ(table->textMissions.size(), 9u);
    EXPECT_EQ(table->textMissions[0], "Collect all the gold coins.");
    EXPECT_EQ(table->textMissions[8], "Collect all purple pieces.");
}

}  // namespace
}  // namespace game
