#include "tests/game/level/DevicesTestSupport.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/level/ButtonStopScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/progress/SavedKeys.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// The finish button at the end of a running level, with the results screen it hands over to.
class ButtonStopWorld : public DevicesWorld {
protected:
    void SetUp() override {
        DevicesWorld::SetUp();
        BuildLevel();
        engine::GameObject* results = engine::GameObject::Create("PanelEnd");
        results->SetActive(false);
        panelEnd = results->AddComponent<PanelEndScript>();
        levelData->panelEnd = panelEnd;

        engine::GameObject* finish = FarBox("Finish", 0);
        animator = AnimatorWith(finish, {"button_idle", "button_anim"});
        smoke = engine::GameObject::Create("smoke", finish);
        smoke->SetActive(false);
        cap = engine::GameObject::Create("cap", finish)->AddComponent<engine::MeshRenderer>();
        cap->material.color = {0.5f, 0.5f, 0.5f, 1.0f};
        finish->SetActive(false);
        button = finish->AddComponent<ButtonStopScript>();
        button->buttonMesh = cap;
        button->goSmoke = smoke;
        button->redMaterial.color = {0.9f, 0.1f, 0.1f, 1.0f};
        finish->SetActive(true);

        levelData->StartTimer();
        Seconds(2.0);
    }

    bool ResultsShown() const { return panelEnd->gameObject().activeSelf(); }
    // The time the results screen judged and kept, or -1 before any finish.
    float BestRecord() const {
        return engine::PlayerPrefs::GetFloat(SavedKeys::BestRecord(levelData->level), -1.0f);
    }
    int NextLevelEarned() const {
        return engine::PlayerPrefs::GetInt(SavedKeys::NewUnlockLevel(levelData->level + 1));
    }

    PanelEndScript* panelEnd = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* smoke = nullptr;
    engine::MeshRenderer* cap = nullptr;
    ButtonStopScript* button = nullptr;
};

TEST_F(ButtonStopWorld, TouchStopsTheClockAndTheLevelEndsFourTenthsLater) {
    ASSERT_TRUE(button->levelData);
    Touch(*button);
    EXPECT_TRUE(button->pushed);
    EXPECT_TRUE(smoke->activeSelf());
    EXPECT_TRUE(levelData->levelFinish);
    EXPECT_FALSE(levelData->TimerStart);
    EXPECT_FLOAT_EQ(levelData->endTime, 2.0f);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "button_anim");

    // The clock holds while the button goes down; the hand-over waits.
    Seconds(0.36);
    EXPECT_FALSE(ResultsShown());
    EXPECT_EQ(BestRecord(), -1.0f);
    EXPECT_EQ(NextLevelEarned(), 0);
    EXPECT_FLOAT_EQ(levelData->endTime, 2.0f);
    Seconds(0.06);
    EXPECT_TRUE(ResultsShown());
    EXPECT_FLOAT_EQ(BestRecord(), 2.0f);
    EXPECT_EQ(NextLevelEarned(), 1);
}

TEST_F(ButtonStopWorld, WorksOnceAndOnlyForThePlayer) {
    // A crab walking into it, or anything else not tagged as the player, pushes nothing.
    engine::GameObject* crab = Box("Crab", {100, 0, -100}, {1, 1, 1}, {}, 15);
    button->OnTriggerEnter(*crab->GetComponent<engine::Collider>());
    TouchByOther(*button);
    Seconds(1.0);
    EXPECT_FALSE(button->pushed);
    EXPECT_FALSE(smoke->activeSelf());
    EXPECT_FALSE(levelData->levelFinish);
    EXPECT_TRUE(levelData->TimerStart);
    EXPECT_FALSE(ResultsShown());

    Touch(*button);
    Seconds(0.2);
    // A second touch, before or after the end, neither retakes the time nor ends it again.
    Touch(*button);
    Seconds(1.0);
    Touch(*button);
    Seconds(1.0);
    EXPECT_FLOAT_EQ(levelData->endTime, 3.0f);
    EXPECT_TRUE(ResultsShown());
    EXPECT_FLOAT_EQ(BestRecord(), 3.0f);
}

TEST_F(ButtonStopWorld, DisarmedButtonWaitsForChangeColor) {
    button->CanBePushed = false;
    Touch(*button);
    Seconds(0.5);
    EXPECT_FALSE(button->pushed);
    EXPECT_TRUE(levelData->TimerStart);
    EXPECT_EQ(cap->material.color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

    button->gameObject().SendMessage("ChangeColor");
    EXPECT_TRUE(button->CanBePushed);
    EXPECT_EQ(cap->material, button->redMaterial);
    Touch(*button);
    EXPECT_TRUE(button->pushed);
    EXPECT_TRUE(levelData->levelFinish);
}

}  // namespace
}  // namespace game::test
