#pragma once

namespace game {

// The card shop's price ladder: every further item of an offer costs one base more than the
// one before, so the first of a full slot costs the base and the last of M costs M bases.
class CardPrices {
public:
    static constexpr int kBoostBase = 100;
    static constexpr int kBoostStock = 30;
    static constexpr int kSkinStock = 10;

    // The base price of a skin card of that rarity (0, 1 or 2).
    static int SkinBase(int rarity);
    // The price of the next item of a slot of full stock `stock` with `left` items left.
    static int Next(int base, int stock, int left);
    // The price of the next `count` items, each on its step of the ladder.
    static int Of(int base, int stock, int left, int count);
};

}  // namespace game
