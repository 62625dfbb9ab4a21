#include "game/services/AnalyticsStartScript.h"

#include "engine/platform/Analytics.h"

namespace game {

void AnalyticsStartScript::Awake() {
    // Starting it again on every load of the boot scene is harmless.
    engine::Analytics::Design().Initialize();
}

}  // namespace game
