#include "game/progress/StarsMenuScript.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/MapEntryLevel.h"
#include "game/progress/SavedKeys.h"

namespace game {

void StarsMenuScript::Start() {
    // After the entries have woken: an entry may set its level as it wakes.
    if (worldMenu) {
        MapEntryLevel::Read(*worldMenu, level);
    }
    if (myImage && engine::PlayerPrefs::GetInt(SavedKeys::MissionSlot(level, mission),
                                               SavedKeys::kMissionSlotDefault) == 1) {
        myImage->SetSprite("stars");
    }
}

}  // namespace game
