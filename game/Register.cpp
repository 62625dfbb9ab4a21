#include "game/Register.h"

#include "game/core/Register.h"
#include "game/i18n/Register.h"
#include "game/level/Register.h"
#include "game/menu/Register.h"
#include "game/powerups/Register.h"
#include "game/progress/Register.h"
#include "game/screens/Register.h"
#include "game/services/Register.h"

#include <mutex>

namespace game {

// The registry refuses a name twice, and the host, the benches and every test fixture all ask
// for the game's types: the first caller registers them.
void RegisterGameTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterServicesTypes();
        RegisterI18nTypes();
        RegisterProgressTypes();
        RegisterPowerupsTypes();
        RegisterScreensTypes();
        RegisterLevelTypes();
        RegisterMenuTypes();
        RegisterCoreTypes();
    });
}

}  // namespace game
