#include "game/menu/LevelScene.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

#include <charconv>

namespace game {

std::optional<int> LevelScene::ParseNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        engine::Log::Warning("level \"{}\" is not a level number; ignored", text);
        return std::nullopt;
    }
    return value;
}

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
