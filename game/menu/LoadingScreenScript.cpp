#include "game/menu/LoadingScreenScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

// "Error...": shown in place of the percentage when there is nothing to load.
constexpr int kErrorText = 28;

}  // namespace

void LoadingScreenScript::Start() {
    bool tutorialDone = engine::PlayerPrefs::GetInt(SavedKeys::kTutoFinish.name,
                                                    SavedKeys::kTutoFinish.defaultValue) == 1;
    std::string scene = tutorialDone ? name_scene : std::string(kTutorialScene);
    if (engine::Runtime::Current().scenes().BuildIndexOf(scene) < 0) {
        // Say so rather than sit at 0 % or load a file the game was not built with.
        engine::Log::Error(
            "loading screen: the scene '{}' is not in the build list "
            "(content/build.json); staying on the loading screen",
            scene);
        if (valuePercent) {
            valuePercent->text = LanguageScript::GetLowerString(kErrorText);
        }
        return;
    }
    if (!tutorialDone) {
        // The tutorial is launched from here, not from the map: on the way back the map shows
        // it as the level just played, with the level it opens beside it on the screen.
        if (engine::GameObject* holder = engine::GameObject::Find("GameSettings")) {
            if (auto* wallet = holder->GetComponent<GameSettingsScript>()) {
                wallet->lastLevel = kTutorialLevel;
            }
        }
    }
    async_ = engine::SceneManager::LoadSceneAsync(scene);
    Show(async_->progress());
}

void LoadingScreenScript::Update() {
    if (async_) {
        Show(async_->progress());
    }
}

float LoadingScreenScript::RoundProgress(float progress) {
    // nearbyint in the default rounding mode sends halves to the even neighbour: 62.5 gives 62.
    double hundredths = std::nearbyint(static_cast<double>(progress) * 100.0);
    return static_cast<float>(hundredths / 100.0);
}

void LoadingScreenScript::Show(float progress) {
    value = RoundProgress(progress);
    if (loading) {
        loading->SetValue(value);
    }
    if (valuePercent) {
        valuePercent->text = fmt::format("{}{}", std::lround(value * 100.0f), percent);
    }
}

}  // namespace game
