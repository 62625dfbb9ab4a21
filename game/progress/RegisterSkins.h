#pragma once

namespace game {

// Registers the skins' panel, cards, gauge and dressing with the type registry.
void RegisterSkinsTypes();

}  // namespace game
