#include "game/screens/BernardScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/i18n/TextLength.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

int BernardScript::EntryOf(advice a) {
    // In the order of the advice list.
    constexpr std::array kEntries{106, 109, 110, 111, 102, 103, 104, 105};
    const auto index = static_cast<size_t>(a);
    return index < kEntries.size() ? kEntries[index] : -1;
}

void BernardScript::Awake() {
    if (!valueText) {
        return;
    }
    const int entry = EntryOf(myAdvice);
    valueText->text = entry >= 0 ? LanguageScript::get_string(entry) : std::string();
    // Sized by what the reader sees: a Cyrillic letter is two bytes, a Devanagari one three.
    engine::RectTransform* rect = valueText->GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    rect->sizeDelta = glm::vec2(
        static_cast<float>(TextLength::Graphemes(valueText->text)) * kCharWidth, kBubbleHeight);
    // The bubble around the label follows its size.
    if (engine::Transform* parent = valueText->transform().parent()) {
        if (auto* bubble = parent->gameObject().GetComponent<engine::RectTransform>()) {
            bubble->sizeDelta = rect->sizeDelta + kBubbleMargin;
        }
    }
}

}  // namespace game
