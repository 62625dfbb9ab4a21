/*
 * Keeps the card counts, unlocks and worn skin in PlayerPrefs, under keys built from each skin's
 * name. Awake claims the single instance and loads the saved choice into skinsSelected, which
 * holds the base skin until then; cards and unlocks are read from the store on every call. Cards
 * from the shop arrive by name, are turned into an enum value and go through LootCard. LootCard
 * and UnlockThisSkins write first and raise OnValueChange after, so listeners that read back see
 * the new value.
 */
#include "game/progress/SkinsSettingsScript.h"

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/LongLivedService.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/SavedKeys.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

using Skins = SkinsSettingsScript::Skins;
using Names = engine::EnumNames<Skins>;
// Name and FromName use one index for both the enum and this table, so a skin added to one must be
// added to the other at the same position; only the count is checked here.
static_assert(Names::names.size() == SkinsSettingsScript::kSkinCount);

// Rarity of each skin, in the enum's order: 0 normal, 1 rare, 2 epic.
constexpr std::array<int, SkinsSettingsScript::kSkinCount> kRarity = {
    0, 1, 0, 1, 2, 1, 2, 2, 0, 2, 1, 0, 2, 0, 1, 0, 1, 1, 1, 2, 1};
// Gold to unlock a normal, rare or epic skin.
constexpr std::array<int, 3> kPrice = {200, 500, 1000};

// Keeps SIZE_ENUM and out-of-range casts from indexing the tables: 20 is the last skin, 21 is
// refused.
bool Valid(Skins skin) {
    const int i = static_cast<int>(skin);
    return i >= 0 && i < SkinsSettingsScript::kSkinCount;
}

}  // namespace

void SkinsSettingsScript::Awake() {
    // A second store (the boot scene loaded again) leaves before touching anything.
    if (!LongLivedService::Claim(*this, exist)) {
        return;
    }
    // Marks the instance that holds the claim, so a refused duplicate's OnDestroy leaves the
    // subscriptions and `exist` alone.
    owner_ = true;
    OnValueChange.Subscribe(this, &SkinsSettingsScript::NoNull);
    // The base skin is owned by everyone, whatever the store says.
    engine::PlayerPrefs::SetInt(SavedKeys::SkinsUnlocked(Name(Skins::Render_Base_Skin)),
                                SavedKeys::kSkinUnlockedValue);
    const std::string selected = engine::PlayerPrefs::GetString(
        SavedKeys::kSkinsSelected.name, SavedKeys::kSkinsSelected.defaultValue);
    // A name no skin has any more (an edited store) wears the base skin.
    skinsSelected = FromName(selected).value_or(Skins::Render_Base_Skin);
}

void SkinsSettingsScript::OnDestroy() {
    if (owner_) {
        // The event is class-wide: it must not keep calling into a store that is gone.
        OnValueChange.UnsubscribeAll(this);
        exist = false;
    }
}

int SkinsSettingsScript::SkinsToStars(Skins tmpSkins) const {
    if (!Valid(tmpSkins)) {
        engine::Log::Warning("WARNING : skinstostars missing");
        return 0;
    }
    return kRarity[static_cast<size_t>(tmpSkins)];
}

void SkinsSettingsScript::SelectSkin(Skins tmpSkins) {
    if (!Valid(tmpSkins)) {
        return;
    }
    skinsSelected = tmpSkins;
    // Saved by name, not number, so a change in the enum's order does not alter a player's choice.
    engine::PlayerPrefs::SetString(SavedKeys::kSkinsSelected.name, Name(tmpSkins));
}

int SkinsSettingsScript::GetValueSkins(Skins tmpSkins) const {
    if (!Valid(tmpSkins)) {
        return SavedKeys::kSkinsValueDefault;
    }
    return engine::PlayerPrefs::GetInt(SavedKeys::SkinsValue(Name(tmpSkins)),
                                       SavedKeys::kSkinsValueDefault);
}

bool SkinsSettingsScript::UnlockedSkins(Skins tmpSkins) const {
    if (!Valid(tmpSkins)) {
        return false;
    }
    // Any stored number other than the unlocked value counts as locked.
    return engine::PlayerPrefs::GetInt(SavedKeys::SkinsUnlocked(Name(tmpSkins)),
                                       SavedKeys::kSkinsUnlockedDefault) ==
           SavedKeys::kSkinUnlockedValue;
}

void SkinsSettingsScript::UnlockThisSkins(Skins tmpSkins) {
    if (!Valid(tmpSkins)) {
        return;
    }
    engine::PlayerPrefs::SetInt(SavedKeys::SkinsUnlocked(Name(tmpSkins)),
                                SavedKeys::kSkinUnlockedValue);
    OnValueChange.Raise();
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("Skins", "theme", Name(tmpSkins));
    }
}

void SkinsSettingsScript::LootCard(Skins tmpCard, int quantity) {
    if (!Valid(tmpCard)) {
        return;
    }
    // With 8 cards held, looting 5 stores 10 and the other 3 are lost.
    const int cards = std::min(GetValueSkins(tmpCard) + quantity, kMaxCards);
    engine::PlayerPrefs::SetInt(SavedKeys::SkinsValue(Name(tmpCard)), cards);
    OnValueChange.Raise();
}

void SkinsSettingsScript::BuyCardsShop(std::string_view tmpCard, int quantity) {
    if (const std::optional<Skins> skin = FromName(tmpCard)) {
        LootCard(*skin, quantity);
    }
}

int SkinsSettingsScript::PriceOfRarity(int rarity) {
    // Out-of-range rarities take the nearest price: -1 costs 200 and 7 costs 1000.
    return kPrice[static_cast<size_t>(std::clamp(rarity, 0, 2))];
}

std::string_view SkinsSettingsScript::Name(Skins skin) {
    return Valid(skin) ? std::string_view(Names::names[static_cast<size_t>(skin)])
                       : std::string_view();
}

std::optional<SkinsSettingsScript::Skins> SkinsSettingsScript::FromName(std::string_view name) {
    for (size_t i = 0; i < Names::names.size(); ++i) {
        if (name == Names::names[i]) {
            return static_cast<Skins>(i);
        }
    }
    return std::nullopt;
}

}  // namespace game
