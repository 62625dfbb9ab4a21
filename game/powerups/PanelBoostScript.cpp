#include "game/powerups/PanelBoostScript.h"

#include "engine/core/Log.h"

#include <array>

namespace game {

namespace {

constexpr std::array<const char*, 3> kPages{"shield", "sleep", "speed"};

}  // namespace

void PanelBoostScript::Show(int value) {
    currValue = value;
    const char* page = value >= 0 && value < static_cast<int>(kPages.size()) ? kPages[value] : "?";
    engine::Log::Info("Panel_boost: the {} offer comes with the upgrades; nothing is spent", page);
}

}  // namespace game
