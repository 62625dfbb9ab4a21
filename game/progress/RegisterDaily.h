#pragma once

namespace game {

// Registers the daily challenge and the gift calendar with the type registry.
void RegisterDailyTypes();

}  // namespace game
