#include "game/menu/CardPrices.h"

#include <algorithm>

namespace game {

int CardPrices::SkinBase(int rarity) {
    switch (rarity) {
        case 1:
            return 100;
        case 2:
            return 200;
        default:
            return 50;
    }
}

int CardPrices::Next(int base, int stock, int left) {
    return left < stock ? base * (stock - left + 1) : base;
}

int CardPrices::Of(int base, int stock, int left, int count) {
    if (count <= 0) {
        return 0;
    }
    // Steps first to last: the items already sold set where the ladder starts.
    const int first = std::max(1, stock - left + 1);
    const int last = first + count - 1;
    return base * (first + last) * count / 2;
}

}  // namespace game
