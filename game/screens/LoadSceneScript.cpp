#include "game/screens/LoadSceneScript.h"

#include "engine/core/SceneManager.h"

namespace game {

void LoadSceneScript::LoadScene(std::string scene) {
    engine::SceneManager::LoadScene(scene);
}

void LoadSceneScript::ReloadScene() {
    // Copied: the active name changes during the load it asks for.
    const std::string active = engine::SceneManager::GetActiveSceneName();
    engine::SceneManager::LoadScene(active);
}

}  // namespace game
