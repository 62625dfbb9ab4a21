#include "game/progress/StarsMenuScript.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/SavedKeys.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

// The map entry's level, read by field name so the star needs no knowledge of the entry's type.
bool ReadLevel(const engine::GameObject& entry, int& level) {
    for (const auto& component : entry.components()) {
        const engine::TypeInfo* type = component->typeInfo();
        const engine::FieldInfo* field = type ? type->FindField("level") : nullptr;
        if (!field) {
            continue;
        }
        nlohmann::json value = field->save(*component);
        if (value.is_number_integer()) {
            level = value.get<int>();
            return true;
        }
    }
    return false;
}

}  // namespace

void StarsMenuScript::Start() {
    // After the entries have woken: an entry may set its level as it wakes.
    if (worldMenu) {
        ReadLevel(*worldMenu, level);
    }
    if (myImage && engine::PlayerPrefs::GetInt(SavedKeys::MissionSlot(level, mission),
                                               SavedKeys::kMissionSlotDefault) == 1) {
        myImage->SetSprite("stars");
    }
}

}  // namespace game
