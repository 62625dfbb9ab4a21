#include "game/services/OSHiderScript.h"

#include "engine/core/GameObject.h"
#include "game/services/PartnerSettings.h"

namespace game {

void OSHiderScript::Start() {
    using Platform = PartnerSettings::Platform;
    const Platform platform = PartnerSettings::Current().platform;
    switch (OS) {
        case visible::Android:
            // The store of the amazon build is an Android one too.
            gameObject().SetActive(platform != Platform::iOS);
            break;
        case visible::iOS:
            gameObject().SetActive(platform == Platform::iOS);
            break;
        case visible::amazon:
            // Left as the scene has it on the Android family; never on iOS.
            if (platform == Platform::iOS) {
                gameObject().SetActive(false);
            }
            break;
    }
}

}  // namespace game
