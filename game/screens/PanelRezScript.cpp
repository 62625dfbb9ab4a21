#include "game/screens/PanelRezScript.h"

namespace game {

void PanelRezScript::Show() {
    calls.emplace_back("Show");
}

}  // namespace game
