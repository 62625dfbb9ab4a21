/*
 * Starts a level's scene only when the build's scene list gives it an index of 0 or more; Load
 * asks IsPlayable first, so a refused scene does not reach the scene manager.
 */
#include "game/menu/LevelScene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace game {

bool LevelScene::IsPlayable(const std::string& scene) {
    if (engine::Runtime::Current().scenes().BuildIndexOf(scene) >= 0) {
        return true;
    }
    engine::Log::Warning("{} is not in this build's scene list, so it cannot be played yet", scene);
    return false;
}

bool LevelScene::Load(const std::string& scene) {
    if (!IsPlayable(scene)) {
        return false;
    }
    engine::SceneManager::LoadScene(scene);
    return true;
}

}  // namespace game
