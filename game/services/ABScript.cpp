#include "game/services/ABScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LongLivedService.h"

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

}  // namespace game
