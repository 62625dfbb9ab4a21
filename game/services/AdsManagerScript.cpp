#include "game/services/AdsManagerScript.h"

namespace game {

void AdsManagerScript::ShowAd() {
    calls.emplace_back("ShowAd");
}

}  // namespace game
