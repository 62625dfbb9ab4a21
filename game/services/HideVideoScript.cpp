#include "game/services/HideVideoScript.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progress/SavedKeys.h"

namespace game {
namespace {

// The video offers are for the first levels only.
constexpr int kLevel = 3;

}  // namespace

void HideVideoScript::Awake() {
    if (engine::PlayerPrefs::GetInt(SavedKeys::UnlockLevel(kLevel),
                                    SavedKeys::kUnlockLevelDefault) == 1) {
        gameObject().SetActive(false);
    }
}

}  // namespace game
