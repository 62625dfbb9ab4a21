#include "CameraTestSupport.h"

#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

namespace game::test {
namespace {

// The sandbox scene with the level parts added as the lead adds them: the instance entries of
// fixtures/sandbox_instances.json, before the level state that looks them up.
class SandboxParts : public CameraWorld {
protected:
    void Load() {
        std::ifstream sceneFile(std::string(GLUBBARA_CONTENT_DIR) + "/scenes/sandbox.json");
        std::ifstream partsFile(std::string(GLUBBARA_CAMERA_FIXTURES) + "/sandbox_instances.json");
        nlohmann::json scene = nlohmann::json::parse(sceneFile);
        nlohmann::json parts = nlohmann::json::parse(partsFile);
        auto& objects = scene["objects"];
        auto levelData = objects.end();
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            if ((*it).value("name", "") == "LevelData") {
                levelData = it;
            }
        }
        ASSERT_NE(levelData, objects.end());
        objects.insert(levelData, parts.begin(), parts.end());
        const auto path = std::filesystem::temp_directory_path() /
                          ("sandbox_parts_" + std::to_string(::getpid()) + ".json");
        std::ofstream(path) << scene.dump(1);
        engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
        runtime.Adopt(engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadSceneFile(path.string()));
        std::filesystem::remove(path);
        player = engine::GameObject::Find("Tirlo")->GetComponent<PlayerController>();
        level = engine::GameObject::Find("LevelData")->GetComponent<LevelDataScript>();
        follow = engine::GameObject::Find("Main Camera")->GetComponent<CameraFollowScript>();
        mover = player->GetComponent<engine::CharacterController>();
        Frames(2);
    }

    PlayerController* player = nullptr;
    LevelDataScript* level = nullptr;
};

TEST_F(SandboxParts, TheStickRunsTheCharacterOverTheStartLineWithTheCameraFollowing) {
    Load();
    ASSERT_TRUE(level->mnText && level->scText && level->goldText);
    EXPECT_EQ(level->mnText->text, "00");
    ASSERT_FALSE(level->TimerStart);

    // The gamepad's stick drives the on-screen joystick, which drives the character.
    auto& input = runtime.GetOrCreateSystem<engine::InputSystem>();
    input.SetGamepadAxis(engine::GamepadAxis::LeftY, 1.0f);
    const float startZ = target().z;
    for (int i = 0; i < 300 && !level->TimerStart; ++i) {
        Frames(1);
    }
    EXPECT_TRUE(level->TimerStart);
    // The capsule touches the line (z 2.5 to 3.5) with its front.
    EXPECT_GT(target().z, 1.9f);
    Seconds(1);
    input.SetGamepadAxis(engine::GamepadAxis::LeftY, 0.0f);
    Frames(1);
    EXPECT_GT(target().z, startZ + 10.0f);
    // Past the side zone: the camera holds its depth in front of it.
    EXPECT_TRUE(follow->zmax_enabled);
    Seconds(2);
    EXPECT_NEAR(cameraPosition().x, target().x, 0.5f);
    Seconds(1.5);
    EXPECT_EQ(level->scText->text, "04");
}

}  // namespace
}  // namespace game::test
