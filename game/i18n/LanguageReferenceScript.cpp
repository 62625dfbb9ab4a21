#include "game/i18n/LanguageReferenceScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"

namespace game {

void LanguageReferenceScript::Awake() {
    label = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    // The table is built when the language component wakes. A caption woken before it in the
    // same scene waits for its first frame, by when every component of the scene is awake.
    if (!LanguageScript::common_language.empty()) {
        Fill();
    }
}

void LanguageReferenceScript::Start() {
    Fill();
}

void LanguageReferenceScript::Fill() {
    if (filled_ || !label) {
        return;
    }
    filled_ = true;
    label->text = lower ? LanguageScript::GetLowerString(reference)
                        : LanguageScript::ToUpper(LanguageScript::get_string(reference));
}

}  // namespace game
