/*
 * Checks what the player gains from coins, emeralds, rings, crates, barrels, stars, TNT and secret
 * areas, and that a repeated contact does not pay twice. Objects are set up while inactive, woken,
 * and then touched by calling their trigger directly; frames are stepped where the effect comes
 * later. Results are read from the level's gold, the mission counters and the saved preferences.
 * Outcomes that depend on chance are fixed by choosing a random seed just before the contact.
 */
#include "tests/game/level/DevicesTestSupport.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/ObscuredPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageReferenceScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/level/BossDoorScript.h"
#include "game/level/BoxScript.h"
#include "game/level/CirclePlaneScript.h"
#include "game/level/ExplodeBarrilScript.h"
#include "game/level/GoldScript.h"
#include "game/level/ProjectilScript.h"
#include "game/level/SecretAreaTriggerScript.h"
#include "game/level/StarScript.h"
#include "game/powerups/PlayerProjectileScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"

#include <gtest/gtest.h>

#include <functional>

namespace game::test {
namespace {

// The player's level with the pick-ups a test puts in it. Each is built inactive, set up, then
// woken, as a scene object with its fields already read.
class PickupsWorld : public DevicesWorld {
protected:
    // The object is switched off before the component is added, so the script wakes only at the
    // last SetActive, after setUp has filled its fields. Anything the script looks up on waking,
    // such as an animator on a child, must be in place before this call.
    template <typename T>
    T* Wake(engine::GameObject* object, const std::function<void(T&)>& setUp) {
        object->SetActive(false);
        T* script = object->AddComponent<T>();
        setUp(*script);
        object->SetActive(true);
        return script;
    }

    // The point coins fly to, carried by the character.
    void AddCollectionPoint() {
        // Small coins need this object to fly at all: without it a touched coin stays where it is,
        // as SmallCoinStaysWithoutACollectionPoint checks.
        engine::GameObject* point = engine::GameObject::Create("check_behind_obj");
        point->transform().SetParent(&player->transform(), false);
    }

    // The model is a child of its own, so a taken coin can vanish from view while its object stays
    // active for a while.
    struct Coin {
        GoldScript* script = nullptr;
        engine::GameObject* object = nullptr;
        engine::GameObject* model = nullptr;
    };

    Coin AddCoin(const glm::vec3& at, int value, bool emerald = false, int id = 0) {
        Coin coin;
        coin.object = engine::GameObject::Create(emerald ? "emerald" : "gold");
        coin.object->transform().SetPosition(at);
        auto* body = coin.object->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* volume = coin.object->AddComponent<engine::SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 0.5f;
        coin.model = engine::GameObject::Create("gold_model", coin.object);
        // The emerald flag and its number must be set in here, before waking: an emerald already
        // saved as taken is switched off by the time this returns.
        coin.script = Wake<GoldScript>(coin.object, [&](GoldScript& gold) {
            gold.value = value;
            gold.emerald = emerald;
            gold.idEmerald = id;
            gold.rb = body;
            gold.goldModel = coin.model;
        });
        return coin;
    }

    // Built far from the character, so it breaks only when a test touches it or sends it the
    // blast.
    BoxScript* AddCrate(bool grounderOnly = false) {
        return Wake<BoxScript>(FarBox("crate", 0),
                               [&](BoxScript& box) { box.grounderOnly = grounderOnly; });
    }

    // Gold and mission counters as the level state holds them.
    int gold() const { return levelData->valueGold; }

    // A seed whose first draw of Range(0, range) is `wanted`.
    static uint64_t SeedDrawing(int range, int wanted) {
        // Tries seeds from 1 upwards with no limit, so `wanted` must be a value the draw can give,
        // or the loop never ends. The matching draw has been used up on return, so the caller must
        // call InitState with the seed again before the code under test draws.
        for (uint64_t seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, range) == wanted) {
                return seed;
            }
        }
    }
};

TEST_F(PickupsWorld, SmallCoinFliesToThePlayerAndIsTakenOnce) {
    BuildLevel();
    AddCollectionPoint();
    Coin coin = AddCoin({6, 1, 0}, 1);
    Touch(*coin.script);
    EXPECT_TRUE(coin.script->inside);
    EXPECT_FALSE(coin.script->taken);
    const float before = glm::length(coin.object->transform().position() - position());
    Frames(5);
    const float after = glm::length(coin.object->transform().position() - position());
    // 14 units a second: about 1.4 units in five steps.
    EXPECT_NEAR(before - after, 1.4f, 0.3f);
    EXPECT_EQ(gold(), 0);
    // The coin starts about 6 units away, and at 14 units a second that takes roughly 0.43
    // seconds, so one second is ample.
    Seconds(1.0);
    EXPECT_TRUE(coin.script->taken);
    EXPECT_FALSE(coin.script->inside);
    EXPECT_TRUE(coin.script->rb->isKinematic);
    EXPECT_FALSE(coin.model->activeSelf());
    EXPECT_TRUE(coin.object->activeSelf());
    EXPECT_EQ(gold(), 1);
    EXPECT_EQ(missions->gold, 1);
    // The object is still active after the catch, so a second touch does reach the script and must
    // add nothing.
    Touch(*coin.script);
    Seconds(1.0);
    EXPECT_EQ(gold(), 1);
}

TEST_F(PickupsWorld, SmallCoinStaysWithoutACollectionPoint) {
    BuildLevel();
    Coin coin = AddCoin({6, 1, 0}, 1);
    Touch(*coin.script);
    Seconds(1.0);
    // Compared exactly: the touched coin must not have moved at all.
    EXPECT_EQ(coin.object->transform().position(), glm::vec3(6, 1, 0));
    EXPECT_FALSE(coin.script->taken);
    EXPECT_EQ(gold(), 0);
}

TEST_F(PickupsWorld, BigCoinIsTakenOnContactAndGoesTwoSecondsLater) {
    BuildLevel();
    Coin coin = AddCoin({30, 1, 0}, 10);
    Touch(*coin.script);
    // The second touch must not pay again: the gold stays at 10, not 20.
    Touch(*coin.script);
    EXPECT_TRUE(coin.script->taken);
    EXPECT_EQ(gold(), 10);
    EXPECT_EQ(missions->gold, 10);
    EXPECT_FALSE(coin.model->activeSelf());
    // The two waits add up to 2.1 seconds and so bracket the two-second mark: still there at 1.9,
    // gone after it.
    Seconds(1.9);
    EXPECT_TRUE(coin.object->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(coin.object->activeSelf());
}

TEST_F(PickupsWorld, EmeraldTakenEarlierIsAbsentAtLoad) {
    // Level 3, emerald 2. It must be saved before the coins are made, since they look at it on
    // waking. Emerald 1 of the same level was not saved and so stays.
    engine::PlayerPrefs::SetInt(SavedKeys::LevelEmerald(3, 2), 1);
    BuildLevel();
    Coin taken = AddCoin({6, 1, 0}, 1, true, 2);
    Coin other = AddCoin({6, 1, 2}, 1, true, 1);
    EXPECT_FALSE(taken.object->activeSelf());
    EXPECT_TRUE(other.object->activeSelf());
}

TEST_F(PickupsWorld, EmeraldTakenNowIsKeptWhateverFollows) {
    // Created before the level, so that the level state can find it; the assertion below stops the
    // test if it did not.
    engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
    BuildLevel();
    ASSERT_TRUE(levelData->settings);
    const int gems = levelData->settings->MyDiamond();
    AddCollectionPoint();
    Coin emerald = AddCoin({4, 1, 0}, 1, true, 2);
    Touch(*emerald.script);
    Seconds(1.0);
    ASSERT_TRUE(emerald.script->taken);
    EXPECT_EQ(levelData->newEm, 1);
    // An emerald is counted apart from gold, even though this one carries a value of 1.
    EXPECT_EQ(gold(), 0);
    // Written before the level ends: a quit now leaves it taken, and the next load has it gone.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::LevelEmerald(3, 2)), 1);
    // The default of -1 keeps a missing entry from passing for a saved zero.
    EXPECT_EQ(engine::ObscuredPrefs::GetInt(SavedKeys::kMyDiamond.name, -1), gems + 1);
    Coin reloaded = AddCoin({4, 1, 0}, 1, true, 2);
    EXPECT_FALSE(reloaded.object->activeSelf());
}

TEST_F(PickupsWorld, RingCountsOnce) {
    BuildLevel();
    engine::GameObject* ring = FarBox("circle", 0);
    engine::GameObject* visible = engine::GameObject::Create("circle_model", ring);
    auto* script = Wake<CirclePlaneScript>(
        ring, [&](CirclePlaneScript& circle) { circle.goCircle = visible; });
    Touch(*script);
    Touch(*script);
    EXPECT_EQ(missions->circles, 1);
    EXPECT_FALSE(visible->activeSelf());
}

TEST_F(PickupsWorld, CrateBreaksOnceForPlayerOrBreakerLayer) {
    BuildLevel();
    BoxScript* touched = AddCrate();
    Touch(*touched);
    Touch(*touched);
    EXPECT_TRUE(touched->broken);
    EXPECT_EQ(missions->boxes, 1);

    BoxScript* rolled = AddCrate();
    // Layer 16 is the only thing that sets this box apart from the one TouchByOther uses, which is
    // on layer 0 and leaves a crate whole.
    engine::GameObject* roller = Box("roller", {100, 0, -100}, {1, 1, 1}, {}, 16);
    rolled->OnTriggerEnter(*roller->GetComponent<engine::Collider>());
    EXPECT_TRUE(rolled->broken);
    EXPECT_EQ(missions->boxes, 2);

    BoxScript* ignored = AddCrate();
    TouchByOther(*ignored);
    EXPECT_FALSE(ignored->broken);
    EXPECT_EQ(missions->boxes, 2);
}

TEST_F(PickupsWorld, CrateBrokenByBlastThenLandingCountsOnce) {
    BuildLevel();
    BoxScript* crate = AddCrate();
    // Three ways to break the same crate in a row: the blast's message, a direct call and a touch.
    // Only the first may count.
    crate->gameObject().SendMessage("Explode");
    crate->Explode();
    Touch(*crate);
    EXPECT_EQ(missions->boxes, 1);
}

TEST_F(PickupsWorld, PoundOnlyCrateIgnoresTouchAndOpensToTheBlast) {
    BuildLevel();
    BoxScript* crate = AddCrate(true);
    // A plain crate would break on this touch. This one must still be whole half a second later,
    // so a delayed break would show too.
    Touch(*crate);
    Seconds(0.5);
    EXPECT_FALSE(crate->broken);
    EXPECT_EQ(missions->boxes, 0);
    crate->gameObject().SendMessage("Explode");
    EXPECT_TRUE(crate->broken);
    EXPECT_EQ(missions->boxes, 1);
}

TEST_F(PickupsWorld, CrateGoldFollowsTheDrawAndNeverThePound) {
    struct Case {
        int draw;
        bool byPlayer;
        int gold;
    };
    BuildLevel();
    // The edge lies between 5, which pays nothing, and 6, which pays one gold. The last case
    // repeats the paying draw of 9 with a blast instead of a touch and expects nothing.
    for (const Case c : {Case{5, true, 0}, Case{6, true, 1}, Case{9, true, 1}, Case{0, true, 0},
                         Case{9, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw << " by player " << c.byPlayer);
        BoxScript* crate = AddCrate();
        const int before = gold();
        const uint64_t seed = SeedDrawing(10, c.draw);
        // Seeded after the crate is made and right before it breaks, so that the crate's draw is
        // the first one from this seed.
        engine::Random::InitState(seed);
        if (c.byPlayer) {
            Touch(*crate);
        } else {
            crate->gameObject().SendMessage("Explode");
        }
        // The gold comes late: none yet after 0.1 seconds, and all of it by 0.3.
        Seconds(0.1);
        EXPECT_EQ(gold(), before);
        Seconds(0.2);
        EXPECT_EQ(gold() - before, c.gold);
        // Gold from crates goes to the level's total but not to the mission's gold counter, unlike
        // gold from coins.
        EXPECT_EQ(missions->gold, 0);
    }
}

TEST_F(PickupsWorld, BarrelGivesFiveGoldBelowTwentyOne) {
    struct Case {
        int draw;
        int gold;
    };
    BuildLevel();
    int boxes = 0;
    // Both sides of the edge and both ends of the range: 0 and 20 pay five, 21 and 99 pay one.
    for (const Case c : {Case{0, 5}, Case{20, 5}, Case{21, 1}, Case{99, 1}}) {
        SCOPED_TRACE(testing::Message() << "draw " << c.draw);
        auto* barrel = Wake<ExplodeBarrilScript>(FarBox("barrel", 0), [](ExplodeBarrilScript&) {});
        const int before = gold();
        engine::Random::InitState(SeedDrawing(100, c.draw));
        Touch(*barrel);
        // A second touch must neither pay again nor count another box; the running `boxes` rises
        // by one per barrel.
        Touch(*barrel);
        Seconds(0.3);
        EXPECT_EQ(gold() - before, c.gold);
        EXPECT_EQ(missions->boxes, ++boxes);
    }
    // With the reward off the barrel is still used up, but it does not count as a box for the
    // mission.
    auto* plain = Wake<ExplodeBarrilScript>(FarBox("barrel", 0),
                                            [](ExplodeBarrilScript& b) { b.reward = false; });
    Touch(*plain);
    Seconds(0.3);
    EXPECT_TRUE(plain->onlyOnce);
    EXPECT_EQ(missions->boxes, boxes);
}

TEST_F(PickupsWorld, BarrelDrawsFiveOnTwentyOneInAHundred) {
    BuildLevel();
    int fives = 0;
    engine::Random::InitState(kSeed);
    for (int i = 0; i < 1000; ++i) {
        auto* barrel = Wake<ExplodeBarrilScript>(FarBox("barrel", 0), [](ExplodeBarrilScript&) {});
        const int before = gold();
        Touch(*barrel);
        // Pays at once instead of stepping frames for a thousand barrels. CancelInvoke then drops
        // the payment the touch had scheduled, so it cannot come on top of this one.
        barrel->Reward();
        barrel->CancelInvoke();
        fives += gold() - before == 5 ? 1 : 0;
    }
    // 21 in 100 over 1000 barrels gives 210. The spread is about 13, the root of 1000 x 0.21 x
    // 0.79, so 45 is some three and a half times that, and the fixed seed makes the count
    // repeatable.
    EXPECT_NEAR(fives, 210, 45);
}

TEST_F(PickupsWorld, NitroCoinGivesNoGold) {
    BuildLevel();
    Coin coin = AddCoin({30, 1, 0}, 5);
    // Set after waking, which is enough because the flag matters only when the coin is touched.
    coin.script->nitroGold = true;
    Touch(*coin.script);
    EXPECT_TRUE(coin.script->taken);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(missions->gold, 0);
}

TEST_F(PickupsWorld, StarIsCaughtOnceByThePlayerCharacterOnly) {
    BuildLevel();
    engine::GameObject* star = FarBox("star", 0);
    engine::GameObject* model = engine::GameObject::Create("star_model", star);
    // Placed on the child before the star wakes. The test never hands it to the script, and the
    // check below shows that the star finds it by itself.
    engine::Animator* animator = AnimatorWith(model, {"idle_stars", "catch_stars"});
    auto* script = Wake<StarScript>(star, [](StarScript& s) { s.value = 4; });
    EXPECT_EQ(script->animator.get(), animator);

    // Tagged as the player but not the character: a decoy leaves it be.
    engine::GameObject* decoy = Box("decoy", {100, 0, -100}, {1, 1, 1});
    decoy->SetTag("Player");
    script->OnTriggerEnter(*decoy->GetComponent<engine::Collider>());
    EXPECT_FALSE(script->once);

    Touch(*script);
    EXPECT_TRUE(script->once);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::CollectibleStar(4)), 1);
    // The neighbouring star must stay unsaved, so the key really follows the star's own value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::CollectibleStar(3)), 0);
    Frames(1);
    EXPECT_EQ(animator->IsInTransition() ? animator->nextStateName() : animator->currentStateName(),
              "catch_stars");
    Seconds(1.9);
    EXPECT_TRUE(star->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(star->activeSelf());
}

TEST_F(PickupsWorld, TntIsTakenOnceAndFreedAfterAThrow) {
    BuildLevel();
    // The character needs this component in place before the TNT is touched.
    player->gameObject().AddComponent<PlayerProjectileScript>();
    auto* tnt = Wake<ProjectilScript>(FarBox("tnt", 0), [](ProjectilScript&) {});
    TouchByOther(*tnt);
    EXPECT_FALSE(tnt->taken);
    Touch(*tnt);
    EXPECT_TRUE(tnt->taken);
    // Asks for the TNT to become available again, which happens with a delay: still taken after
    // 0.1 seconds, free by 0.3.
    tnt->LateAllowTaken();
    Seconds(0.1);
    EXPECT_TRUE(tnt->taken);
    Seconds(0.2);
    EXPECT_FALSE(tnt->taken);
}

TEST_F(PickupsWorld, BossDoorOpensToAnything) {
    BuildLevel();
    engine::GameObject* door = FarBox("boss_door", 0);
    engine::Animator* animator = AnimatorWith(door, {"BossDoorClosed", "BossDoorOpen"});
    auto* script = Wake<BossDoorScript>(door, [](BossDoorScript&) {});
    // The object touching the door is an untagged box, not the player, and that is enough to open
    // it.
    TouchByOther(*script);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "BossDoorOpen");
}

// Adds secret areas with their pop-up and label. The number of areas found is kept in a static
// member as well as in the preferences, so tests check both.
class SecretWorld : public PickupsWorld {
protected:
    struct Area {
        SecretAreaTriggerScript* script = nullptr;
        engine::GameObject* popUp = nullptr;
        engine::Text* label = nullptr;
    };

    // `caption`: the label also fills itself with the area's title, as the shipped banner's does.
    Area AddArea(int value, bool caption = false) {
        Area area;
        area.popUp = engine::GameObject::Create("secret_popup");
        engine::GameObject* text = engine::GameObject::Create("secret_text", area.popUp);
        area.label = text->AddComponent<engine::Text>();
        if (caption) {
            // Uses the same string number, 29, that Label builds the expected text from, so the
            // two compete for one label.
            text->AddComponent<LanguageReferenceScript>()->reference = 29;
        }
        // Hidden before the area wakes, so a pop-up seen later was opened by the touch.
        area.popUp->SetActive(false);
        area.script = Wake<SecretAreaTriggerScript>(FarBox("secret", 0),
                                                    [&](SecretAreaTriggerScript& secret) {
                                                        secret.secretGO = area.popUp;
                                                        secret.value = value;
                                                    });
        return area;
    }

    // The expected banner: the area's title, a space and the count out of two, all in capitals, so
    // a count of 1 ends in "1/2".
    static std::string Label(int count) {
        return LanguageScript::ToUpper(LanguageScript::GetLowerString(29) + " " +
                                       std::to_string(count) + "/2");
    }
    static int SavedCount() { return engine::PlayerPrefs::GetInt(SavedKeys::SecretLevelCount(3)); }
};

TEST_F(SecretWorld, FirstFindCountsAndIsSaved) {
    BuildLevel();
    Area area = AddArea(1);
    Touch(*area.script);
    EXPECT_EQ(SecretAreaTriggerScript::nbrSecretDiscover, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::SecretLevelArea(3, 1)), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::SecretLevelArea(3, 2)), 0);
    EXPECT_EQ(SavedCount(), 1);
    EXPECT_EQ(missions->secretAreas, 1);
    EXPECT_EQ(area.label->text, Label(1));
    EXPECT_TRUE(area.popUp->activeSelf());
    Seconds(3.1);
    EXPECT_FALSE(area.popUp->activeSelf());
}

TEST_F(SecretWorld, SelfFillingCaptionKeepsTheCount) {
    for (bool withTable : {true, false}) {
        SCOPED_TRACE(withTable ? "string table loaded" : "no string table");
        if (withTable) {
            Make<LanguageScript>("Language");
        }
        BuildLevel();
        Area area = AddArea(1, true);
        Touch(*area.script);
        // Gives the caption two frames to fill itself in, which must not overwrite the text with
        // the count.
        Frames(2);
        EXPECT_EQ(area.label->text, Label(1));
        EXPECT_NE(area.label->text, LanguageScript::get_string(29));
        engine::test::EndWorld(runtime);
        // Strings, preferences and the static count all outlive the world. Left alone, the second
        // pass would find the area already discovered.
        LanguageScript::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        SecretAreaTriggerScript::nbrSecretDiscover = 0;
    }
}

TEST_F(SecretWorld, SameAreaTwiceInAPlayChangesNothing) {
    BuildLevel();
    Area area = AddArea(2);
    Touch(*area.script);
    Touch(*area.script);
    // The first repeat comes at once and this one half a second later, so neither timing may count
    // the area again.
    Seconds(0.5);
    Touch(*area.script);
    EXPECT_EQ(SecretAreaTriggerScript::nbrSecretDiscover, 1);
    EXPECT_EQ(SavedCount(), 1);
    EXPECT_EQ(missions->secretAreas, 1);
}

TEST_F(SecretWorld, AreaFoundEarlierShowsTheCountWithoutRaisingIt) {
    engine::PlayerPrefs::SetInt(SavedKeys::SecretLevelArea(3, 1), 1);
    engine::PlayerPrefs::SetInt(SavedKeys::SecretLevelCount(3), 1);
    BuildLevel();
    Area area = AddArea(1);
    Touch(*area.script);
    // The one comes from the saved count, not from this touch: a fresh find on top of it would
    // give 2.
    EXPECT_EQ(SecretAreaTriggerScript::nbrSecretDiscover, 1);
    EXPECT_EQ(SavedCount(), 1);
    EXPECT_EQ(area.label->text, Label(1));
    EXPECT_EQ(missions->secretAreas, 1);
}

TEST_F(SecretWorld, BothFoundEarlierMeetTheMissionAtOnce) {
    engine::PlayerPrefs::SetInt(SavedKeys::SecretLevelArea(3, 1), 1);
    engine::PlayerPrefs::SetInt(SavedKeys::SecretLevelArea(3, 2), 1);
    engine::PlayerPrefs::SetInt(SavedKeys::SecretLevelCount(3), 2);
    BuildLevel();
    Area area = AddArea(2);
    Touch(*area.script);
    EXPECT_EQ(area.label->text, Label(2));
    // A single touch brings the mission to 2, so it takes over the saved count instead of adding
    // one per area.
    EXPECT_EQ(missions->secretAreas, 2);
    EXPECT_EQ(SavedCount(), 2);
}

TEST_F(SecretWorld, OtherLevelsKeepTheirOwnCount) {
    engine::PlayerPrefs::SetInt(SavedKeys::SecretLevelCount(4), 2);
    BuildLevel();
    Area area = AddArea(1);
    // Level 4 has two finds saved, and none of them may show up in level 3, where this test plays.
    EXPECT_EQ(SecretAreaTriggerScript::nbrSecretDiscover, 0);
    Touch(*area.script);
    EXPECT_EQ(SavedCount(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SavedKeys::SecretLevelCount(4)), 2);
}

}  // namespace
}  // namespace game::test
