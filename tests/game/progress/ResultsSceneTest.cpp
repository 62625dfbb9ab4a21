/*
 * Plays one run through the shipped sandbox scene, frame by frame, and reads the results screen it
 * ends on. Load brings the scene up, RunIntoFinish ends the run, and Click presses a button by its
 * path. What the player would see is then read by path through On, while Panel follows the level's
 * own reference. Replay loads the scene anew, so object pointers taken before it must be fetched
 * again afterwards.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/progress/PanelEndScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>

namespace game {
namespace {

// The waits below are counts of these frames: 40 make about 0.67 s and 70 about 1.17 s.
constexpr double kFrame = 1.0 / 60.0;

// The shipped results screen, in the sandbox: the character set down on the finish button opens
// it, its replay button plays the scene again.
class ResultsScene : public test::ProgressWorld {
protected:
    // Language and physics layers are set before the scene loads, so its objects already find them
    // in place.
    void Load() {
        engine::Application::SetSystemLanguage("English");
        engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
        runtime.scenes().LoadNow("sandbox");
        Frames(2);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }

    // Sets the character down on the finish button and lets it settle there.
    void RunIntoFinish() {
        // A failed ASSERT in here leaves only this helper; the calling test goes on, which is why
        // it asserts again that the panel is active.
        engine::GameObject* tirlo = engine::GameObject::Find("Tirlo");
        engine::GameObject* finish = engine::GameObject::Find("Finish");
        ASSERT_NE(tirlo, nullptr);
        ASSERT_NE(finish, nullptr);
        tirlo->transform().SetPosition(finish->transform().position() +
                                       glm::vec3(0.0f, 1.0f, 0.0f));
        // The button hands over 0.4 s after the touch.
        Frames(40);
    }

    static void Click(const char* path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_TRUE(object->GetComponent<engine::Button>()->Click()) << path;
    }

    // Goes through LevelData because the panel is inactive until the run ends.
    static PanelEndScript* Panel() {
        LevelDataScript* level =
            engine::GameObject::Find("LevelData")->GetComponent<LevelDataScript>();
        return level->panelEnd.get();
    }

    // Gives null when the path leads to no object or the object lacks the component.
    template <typename T>
    static T* On(const char* path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
};

TEST_F(ResultsScene, TheFinishOpensTheScreenOverTheLevelAndReplayPlaysItAgain) {
    // Stored ahead of Load, so the value is there when the scene's objects start.
    engine::PlayerPrefs::SetInt("level_1_0", 1);
    Load();
    PanelEndScript* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    RunIntoFinish();
    ASSERT_TRUE(panel->isActiveAndEnabled());
    EXPECT_EQ(engine::GameObject::Find("Canvas_controller"), nullptr);
    EXPECT_EQ(On<engine::AudioSource>("victory_sound")->playCount(), 1);
    // Captions from the string table; this run's time, medal and record from the finish.
    EXPECT_EQ(On<engine::Text>("PanelEnd/panel/title")->text, "WELL DONE !");
    EXPECT_EQ(On<engine::Text>("PanelEnd/panel/replay/label")->text, "REPLAY");
    const std::string time = On<engine::Text>("PanelEnd/panel/time")->text;
    EXPECT_TRUE(time.ends_with("SEC")) << time;
    // The store starts empty, so this first run's time is also the best one and the record sign
    // shows.
    EXPECT_EQ(On<engine::Text>("PanelEnd/panel/best")->text, time);
    EXPECT_NE(engine::GameObject::Find("PanelEnd/panel/new_record"), nullptr);
    EXPECT_EQ(On<engine::Image>("PanelEnd/panel/medal")->sprite, "icon_gold");
    EXPECT_EQ(On<engine::Image>("PanelEnd/panel/chest")->sprite, "gold_close");
    EXPECT_EQ(On<engine::Text>("PanelEnd/panel/cards")->text, "3");
    EXPECT_EQ(On<engine::Text>("PanelEnd/panel/won/gold")->text, "+0");
    EXPECT_EQ(On<engine::Text>("PanelEnd/panel/mission_0/line")->text,
              "COLLECT ALL THE GOLD COINS.  40/40");
    // Without a games service in the scene the board names nobody.
    ASSERT_NE(engine::GameObject::Find("PanelEnd/panel/ranking"), nullptr);
    EXPECT_EQ(On<engine::Text>("PanelEnd/panel/ranking/name_0")->text, "");
    EXPECT_EQ(On<engine::Text>("PanelEnd/panel/ranking/ranking_name")->text, "");

    // The stars are read only after another 1.17 s. The first mission stands at 40/40 and has its
    // star, the second keeps the empty one.
    Frames(70);
    EXPECT_EQ(On<engine::Image>("PanelEnd/panel/mission_0/star")->sprite, "stars");
    EXPECT_EQ(On<engine::Image>("PanelEnd/panel/mission_1/star")->sprite, "star_empty");

    Click("PanelEnd/panel/replay");
    // The chest's exit shows its loading cover for 0.1 s before the scene goes.
    Frames(4);
    // Four frames are about 0.067 s, short of the 0.1 s, so the cover can still be seen. Four more
    // make 0.133 s and the scene has gone.
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "sandbox");
    EXPECT_TRUE(On<engine::Image>("PanelEnd/RewardChest/loading") != nullptr);
    Frames(4);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "sandbox");
    // The scene keeps its name over a replay, so the name proves nothing. A fresh panel that is
    // closed again and the controls' canvas being back show that the level restarted.
    panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_NE(engine::GameObject::Find("Canvas_controller"), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutoFinish"), 1);
}

}  // namespace
}  // namespace game
