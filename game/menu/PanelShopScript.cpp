#include "game/menu/PanelShopScript.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/TrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/NextMidnight.h"
#include "game/progress/SavedKeys.h"
#include "game/progress/Timestamp.h"

#include <array>

namespace game {

namespace {

struct GoldOffer {
    int gold;
    int gems;
    // Sent on a sale; none for the smaller packs.
    const char* event;
};

constexpr std::array<GoldOffer, 3> kGoldOffers{{
    {500, 10, nullptr},
    {5000, 80, nullptr},
    {50000, 700, "emerald_gold_medium"},
}};

using engine::PlayerPrefs;

}  // namespace

void PanelShopScript::Awake() {
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings = wallet->GetComponent<GameSettingsScript>();
    }
    if (!menuManager) {
        menuManager = engine::GameObject::Find("MenuManager");
    }
    // Not stored until the app is left: a first run that never goes past its first midnight
    // keeps waiting for the next one.
    promoStart = Timestamp::ReadTimestamp(SavedKeys::kPromoStart, NextMidnight::Now());
}

void PanelShopScript::Start() {
    const auto remaining = promoStart - engine::Clocks::Trusted().Now();
    const int showed =
        PlayerPrefs::GetInt(SavedKeys::kPromoShowed.name, SavedKeys::kPromoShowed.defaultValue);
    if (remaining < engine::Instant::duration::zero() && showed == 0) {
        ActivatePromo();
        PlayerPrefs::SetInt(SavedKeys::kPromoShowed.name, 1);
        PlayerPrefs::DeleteKey(SavedKeys::kPromoStart);
        // The promotion runs until the next midnight, and never again.
        promoStart = NextMidnight::Now();
        StorePromoStart();
    } else if (remaining > engine::Instant::duration::zero() && showed == 1) {
        ActivatePromo();
    }
}

void PanelShopScript::OnDestroy() {
    // Leaving the menu for a level is not leaving the app, but the waiting period must still
    // be kept, or a day spent in levels would start it again.
    StorePromoStart();
}

void PanelShopScript::OnApplicationPause(bool paused) {
    if (paused) {
        StorePromoStart();
    }
}

void PanelShopScript::OnApplicationQuit() {
    StorePromoStart();
}

void PanelShopScript::StorePromoStart() const {
    Timestamp::WriteTimestamp(SavedKeys::kPromoStart, promoStart);
}

void PanelShopScript::ActivatePromo() {
    promoOn = true;
    const int hidden = PlayerPrefs::GetInt(SavedKeys::kHideOngletPromo.name,
                                           SavedKeys::kHideOngletPromo.defaultValue);
    if (promoOnglet) {
        promoOnglet->SetActive(hidden != 1);
    }
    // Once per shop: the sections make room for the promotion above them.
    if (!promoShown_) {
        if (contentShop) {
            contentShop->sizeDelta.y += kPromoHeight;
        }
        if (allGO) {
            allGO->anchoredPosition = {0.0f, -kPromoHeight};
        }
    }
    promoShown_ = true;
    if (promoGO) {
        promoGO->SetActive(true);
    }
}

void PanelShopScript::HideOnglet() {
    PlayerPrefs::SetInt(SavedKeys::kHideOngletPromo.name, 1);
    if (promoOnglet) {
        promoOnglet->SetActive(false);
    }
}

void PanelShopScript::buyGold(int value) {
    for (const GoldOffer& offer : kGoldOffers) {
        if (offer.gold != value) {
            continue;
        }
        if (!settings || settings->MyDiamond() < offer.gems) {
            if (menuManager) {
                menuManager->SendMessage("GoShopGems");
            }
            return;
        }
        settings->MyDiamond(settings->MyDiamond() - offer.gems);
        settings->MyGold(settings->MyGold() + offer.gold);
        if (offer.event && !LanguageScript::chinese) {
            engine::Analytics::Events().LogEvent(offer.event, "from", "gold");
        }
        return;
    }
}

}  // namespace game
