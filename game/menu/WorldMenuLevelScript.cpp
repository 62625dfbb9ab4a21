/*
 * Joins language entry 7 and the level's number, puts them in capitals and writes them as the
 * title, once, at start.
 */
#include "game/menu/WorldMenuLevelScript.h"

#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"

#include <string>

namespace game {

namespace {
constexpr int kLevelText = 7;
}

void WorldMenuLevelScript::Start() {
    if (title) {
        title->text = LanguageScript::ToUpper(LanguageScript::get_string(kLevelText) + " " +
                                              std::to_string(level));
    }
}

}  // namespace game
