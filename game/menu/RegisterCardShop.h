#pragma once

namespace game {

// The card shop's types: the daily offer, its cards and the purchase pop-up.
void RegisterCardShopTypes();

}  // namespace game
