#include "game/services/FacebookScript.h"

#include "engine/core/Log.h"
#include "engine/platform/SocialService.h"

namespace game {

void FacebookScript::Awake() {
    engine::SocialService& social = engine::SocialService::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The service is process-wide; its callback must not reach back into this component.
    social.Init(
        [] {
            engine::SocialService& started = engine::SocialService::Current();
            if (started.IsInitialized()) {
                started.ActivateApp();
            } else {
                engine::Log::Info("Failed to Initialize the Facebook SDK");
            }
        },
        [](bool /*shown*/) {
            // The game neither pauses nor hides anything behind the service's screens.
        });
}

}  // namespace game
