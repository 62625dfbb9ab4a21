#include "game/services/ABScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LongLivedService.h"
#include "game/i18n/LanguageScript.h"

namespace game {

void ABScript::Awake() {
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    owner_ = true;
    instance = this;
    choosen = engine::PlayerPrefs::GetInt("CHOOSEN", 0) == 1;
}

void ABScript::OnDestroy() {
    // Only the surviving instance frees the place (end of the app, or of a test's world).
    if (owner_) {
        exist = false;
        instance.reset();
    }
}

bool ABScript::Draw() {
    if (engine::PlayerPrefs::GetInt("ABTEST", 0) != 0) {
        return false;
    }
    engine::PlayerPrefs::SetInt("ABTEST", 1);
    if (engine::Random::Range(0, kDrawRange) > kChosenAtMost) {
        return false;
    }
    engine::PlayerPrefs::SetInt("CHOOSEN", 1);
    if (instance) {
        instance->choosen = true;
    }
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("Choosen", "AB", "choosen");
    }
    return true;
}

}  // namespace game
