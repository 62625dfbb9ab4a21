#include "game/menu/SecretMenuScript.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/menu/WorldMenuLevelScript.h"
#include "game/progress/SavedKeys.h"

#include <string>

namespace game {

void SecretMenuScript::Start() {
    // Before the first frame rather than at creation, so that the button's level is set
    // whichever of the two wakes first.
    if (worldMenu) {
        level = worldMenu->level;
    }
    if (engine::Text* label = GetComponent<engine::Text>()) {
        const int found = engine::PlayerPrefs::GetInt(SavedKeys::SecretLevelCount(level),
                                                      SavedKeys::kSecretLevelCountDefault);
        label->text = std::to_string(found) + "/" + std::to_string(kAreas);
    }
}

}  // namespace game
