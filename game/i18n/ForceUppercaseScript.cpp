#include "game/i18n/ForceUppercaseScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageReferenceScript.h"
#include "game/i18n/LanguageScript.h"

namespace game {

void ForceUppercaseScript::Start() {
    engine::Text* label = GetComponent<engine::Text>();
    if (!label) {
        return;
    }
    // A caption still waiting for its text gets it first, whichever of the two starts first.
    if (auto* reference = GetComponent<LanguageReferenceScript>()) {
        reference->Fill();
    }
    label->text = LanguageScript::ToUpper(label->text);
}

}  // namespace game
