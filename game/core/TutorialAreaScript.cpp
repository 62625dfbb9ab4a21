#include "game/core/TutorialAreaScript.h"

#include "engine/platform/Analytics.h"
#include "game/i18n/LanguageScript.h"

#include <cstddef>
#include <string>

namespace game {

void TutorialAreaScript::OnTriggerEnter(engine::Collider& /*other*/) {
    // Whoever enters first uses the zone up: it reports once per load.
    if (onlyOnce) {
        return;
    }
    onlyOnce = true;
    if (LanguageScript::chinese) {
        return;
    }
    const auto& names = engine::EnumNames<posTuto>::names;
    const auto index = static_cast<std::size_t>(currPos);
    if (index >= names.size()) {
        return;
    }
    engine::Analytics::Design().NewDesignEvent(std::string("Tutorial:") + names[index], 1.0f);
}

}  // namespace game
