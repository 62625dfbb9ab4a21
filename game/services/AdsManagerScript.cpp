#include "game/services/AdsManagerScript.h"

namespace game {

void AdsManagerScript::ShowAd() {
    ++interstitialsAsked;
}

}  // namespace game
