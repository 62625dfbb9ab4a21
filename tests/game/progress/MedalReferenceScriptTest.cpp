/*
 * Checks which medal times a level is judged by. Normally levels 1 to 16 each get their own table
 * and other numbers get null; once ABScript puts the player in the test group, one shared set
 * answers for every level asked here. Results are compared by address, so the tests show which
 * table was chosen rather than what it holds.
 */
#include "game/progress/MedalReferenceScript.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ABScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class MedalReferenceScriptTest : public test::ProgressWorld {
protected:
    MedalReferenceScript* MakeMedals() {
        auto* medals =
            engine::GameObject::Create("MedalReference")->AddComponent<MedalReferenceScript>();
        medals->level_1 = {60, 45, 30};
        medals->level_16 = {99, 88, 77};
        medals->choosen = {100, 80, 60};
        return medals;
    }
};

TEST_F(MedalReferenceScriptTest, GivesEachLevelItsOwnTimesAndNothingOutsideOneToSixteen) {
    MedalReferenceScript* medals = MakeMedals();
    EXPECT_EQ(medals->GetTimer(1), &medals->level_1);
    EXPECT_EQ(medals->GetTimer(16), &medals->level_16);
    EXPECT_EQ(medals->GetTimer(7), &medals->level_7);
    EXPECT_EQ(medals->GetTimer(0), nullptr);
    EXPECT_EQ(medals->GetTimer(17), nullptr);
}

TEST_F(MedalReferenceScriptTest, TestGroupGetsItsOneSetForEveryLevel) {
    engine::PlayerPrefs::SetInt("CHOOSEN", 1);
    engine::GameObject::Create("AB")->AddComponent<ABScript>();
    MedalReferenceScript* medals = MakeMedals();
    // Levels 17 and 99 have no table of their own and would give null outside the group.
    for (int level : {1, 9, 16, 17, 99}) {
        EXPECT_EQ(medals->GetTimer(level), &medals->choosen) << level;
    }
}

TEST_F(MedalReferenceScriptTest, OutsideTheTestGroupTheStoredFlagDecides) {
    // A stored value other than 1 shows that the key's presence alone is not enough.
    engine::PlayerPrefs::SetInt("CHOOSEN", 2);  // only 1 joins the group
    engine::GameObject::Create("AB")->AddComponent<ABScript>();
    MedalReferenceScript* medals = MakeMedals();
    EXPECT_FALSE(ABScript::instance->choosen);
    EXPECT_EQ(medals->GetTimer(1), &medals->level_1);
}

TEST_F(MedalReferenceScriptTest, DuplicateDestroysItself) {
    MedalReferenceScript* first = MakeMedals();
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("MedalReference"));
    second->AddComponent<MedalReferenceScript>();
    // The duplicate is still there until the frame ends, so the reference is checked after a step.
    runtime.Step(0.02);
    EXPECT_FALSE(second);
    EXPECT_EQ(engine::GameObject::Find("MedalReference")->GetComponent<MedalReferenceScript>(),
              first);
}

}  // namespace
}  // namespace game
