/*
 * Looks the field up in each component's registered type information and reads its value through
 * the field's JSON form.
 */
#include "game/progress/MapEntryLevel.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace game {

bool MapEntryLevel::Read(const engine::GameObject& entry, int& level) {
    for (const auto& component : entry.components()) {
        const engine::TypeInfo* type = component->typeInfo();
        const engine::FieldInfo* field = type ? type->FindField("level") : nullptr;
        if (!field) {
            continue;
        }
        nlohmann::json value = field->save(*component);
        // A "level" field that does not save as an integer is passed over, and the search goes on
        // with the next component.
        if (value.is_number_integer()) {
            level = value.get<int>();
            return true;
        }
    }
    return false;
}

}  // namespace game
