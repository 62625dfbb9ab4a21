#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/EnumNames.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace game {

// The skin store: the cards collected for each skin, the skins unlocked and the one worn, all in
// the plain store, with one class-wide change event raised whenever cards or unlocks change.
// Long-lived: the first instance survives every scene load.
class SkinsSettingsScript : public engine::Component {
public:
    // Each name is also the name of the skin's card sprite and of its card-shop card.
    enum class Skins {
        Render_Base_Skin,
        Render_Beer_Helmet,
        Render_Bonnet,
        Render_Conquistadore,
        Render_Crown,
        Render_Eyes,
        Render_Helmet,
        Render_Hermes_Helmet,
        Render_Hermit_Crab_Helmet,
        Render_Inca,
        Render_Indian,
        Render_Indiana_Jones,
        Render_Indigene,
        Render_Jack_Sparrow,
        Render_Lil_Pookle,
        Render_One_Piece,
        Render_Pirate,
        Render_Skull,
        Render_Tropical_Forest,
        Render_Unicorn,
        Render_Zombi,
        SIZE_ENUM
    };
    static constexpr int kSkinCount = static_cast<int>(Skins::SIZE_ENUM);
    // Cards beyond this are lost.
    static constexpr int kMaxCards = 10;

    using RefreshValue = std::function<void()>;
    inline static engine::Event<> OnValueChange;
    inline static bool exist = false;

    Skins skinsSelected = Skins::Render_Base_Skin;

    void Awake() override;
    void OnDestroy() override;

    // 0 normal, 1 rare, 2 epic; 0 with a warning for a value that names no skin.
    int SkinsToStars(Skins tmpSkins) const;
    void SelectSkin(Skins tmpSkins);
    int GetValueSkins(Skins tmpSkins) const;
    bool UnlockedSkins(Skins tmpSkins) const;
    void UnlockThisSkins(Skins tmpSkins);
    void LootCard(Skins tmpCard, int quantity);
    // A card-shop card carries its skin's name; a name that is no skin's is not a skin card.
    void BuyCardsShop(std::string_view tmpCard, int quantity);

    // The gold it takes to unlock a skin of that rarity.
    static int PriceOfRarity(int rarity);
    static std::string_view Name(Skins skin);
    static std::optional<Skins> FromName(std::string_view name);

private:
    void NoNull() {}
    bool owner_ = false;
};

}  // namespace game

template <>
struct engine::EnumNames<game::SkinsSettingsScript::Skins> {
    static constexpr std::array names{"Render_Base_Skin",
                                      "Render_Beer_Helmet",
                                      "Render_Bonnet",
                                      "Render_Conquistadore",
                                      "Render_Crown",
                                      "Render_Eyes",
                                      "Render_Helmet",
                                      "Render_Hermes_Helmet",
                                      "Render_Hermit_Crab_Helmet",
                                      "Render_Inca",
                                      "Render_Indian",
                                      "Render_Indiana_Jones",
                                      "Render_Indigene",
                                      "Render_Jack_Sparrow",
                                      "Render_Lil_Pookle",
                                      "Render_One_Piece",
                                      "Render_Pirate",
                                      "Render_Skull",
                                      "Render_Tropical_Forest",
                                      "Render_Unicorn",
                                      "Render_Zombi"};
};
