/*
 * Decides by a flag the caller owns, which nothing here resets, whether a service's object
 * persists or is destroyed.
 */
#include "game/core/LongLivedService.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace game {

bool LongLivedService::Claim(engine::Component& service, bool& exist) {
    if (exist) {
        engine::Destroy(&service.gameObject());
        return false;
    }
    exist = true;
    engine::DontDestroyOnLoad(&service.gameObject());
    return true;
}

}  // namespace game
