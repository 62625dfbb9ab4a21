#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/MenuManagerScript.h"
#include "game/menu/PanelManagerScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <string>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The way back: a level finished in the sandbox (which stands in for the first level), its
// results screen's menu button, the boot scene and its loading screen, the menu.
class ReturnToMenuTest : public test::GameTestFixture {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }
    int FramesUntil(const char* scene, int most) {
        for (int i = 0; i < most; ++i) {
            if (engine::SceneManager::GetActiveSceneName() == scene) {
                return i;
            }
            runtime.Step(kFrame);
        }
        return -1;
    }
};

TEST_F(ReturnToMenuTest, TheResultsScreenLeadsThroughTheBootSceneToTheMenu) {
    engine::Application::SetSystemLanguage("English");
    engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
    // As the program starts: the boot scene's services first, then the level.
    runtime.scenes().LoadNow("boot");
    runtime.scenes().LoadNow("sandbox");
    Frames(2);
    engine::GameObject* tirlo = engine::GameObject::Find("Tirlo");
    engine::GameObject* finish = engine::GameObject::Find("Finish");
    ASSERT_NE(tirlo, nullptr);
    ASSERT_NE(finish, nullptr);
    tirlo->transform().SetPosition(finish->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f));
    Frames(40);
    ASSERT_NE(engine::GameObject::Find("PanelEnd"), nullptr);
    EXPECT_TRUE(PanelManagerScript::alwaysHide);
    // The finish of the first level ends the tutorial: from now on the boot scene leads to the
    // menu.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutoFinish"), 1);

    auto& ui = runtime.GetOrCreateSystem<engine::UiSystem>();
    ASSERT_EQ(ui.ClickPath("PanelEnd/panel/menu"), engine::ClickResult::Clicked);
    // The chest's exit writes the stores and shows its loading cover for 0.1 s first.
    ASSERT_GE(FramesUntil("boot", 10), 0);
    ASSERT_GE(FramesUntil("menu", 20), 0);
    Frames(1);
    auto* menu = engine::GameObject::Find("MenuManager")->GetComponent<MenuManagerScript>();
    EXPECT_EQ(menu->section(), MenuManagerScript::kMap);
    // The menu's panel stack gave the back key back.
    EXPECT_FALSE(PanelManagerScript::alwaysHide);
    int unclaimed = 0;
    PanelManagerScript::OnBackUnclaimed.Subscribe([&] { ++unclaimed; });
    auto& input = runtime.GetOrCreateSystem<engine::InputSystem>();
    input.QueueKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(unclaimed, 1);
}

}  // namespace
}  // namespace game
