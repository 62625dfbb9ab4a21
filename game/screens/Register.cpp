#include "game/screens/Register.h"

#include "engine/data/TypeRegistry.h"
#include "game/screens/PanelRezScript.h"

namespace game {

void RegisterScreensTypes() {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<PanelRezScript>("PanelRezScript").Operation("Show", &PanelRezScript::Show);
}

}  // namespace game
