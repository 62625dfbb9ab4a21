/*
 * Hides the retry buttons and loads a scene on request; the buttons go first, so neither can be
 * pressed during the load.
 */
#include "game/menu/TmpScriptLaunch.h"

#include "engine/core/GameObject.h"
#include "game/menu/LevelScene.h"

namespace game {

void TmpScriptLaunch::Retry() {
    gameObject().SetActive(false);
}

void TmpScriptLaunch::LaunchLevel(std::string str) {
    for (const auto& button : {buttonRetry, buttonRetry2}) {
        if (button) {
            button->SetActive(false);
        }
    }
    LevelScene::Load(str);
}

}  // namespace game
