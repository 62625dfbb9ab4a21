#pragma once

namespace game {

// Registers the localization components with the type registry.
void RegisterI18nTypes();

}  // namespace game
