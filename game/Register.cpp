#include "game/Register.h"

#include "game/core/Register.h"
#include "game/i18n/Register.h"
#include "game/level/Register.h"
#include "game/powerups/Register.h"
#include "game/progress/Register.h"
#include "game/screens/Register.h"
#include "game/services/Register.h"

namespace game {

void RegisterGameTypes() {
    RegisterServicesTypes();
    RegisterI18nTypes();
    RegisterProgressTypes();
    RegisterPowerupsTypes();
    RegisterScreensTypes();
    RegisterLevelTypes();
    RegisterCoreTypes();
}

}  // namespace game
