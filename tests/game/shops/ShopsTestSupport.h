#pragma once

#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeBuilder.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelNeedEmeraldScript.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/RegisterOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::test {

// Stands in for the menu's controller on "MenuManager" and for a panel that asked for gold:
// each keeps the calls it got by name.
class CallsProbe : public engine::Component {
public:
    std::vector<std::string> calls;

    void GoShopGems() { calls.push_back("GoShopGems"); }
    void GetBackInfo() { calls.push_back("GetBackInfo"); }
    void ClosePanel() { calls.push_back("ClosePanel"); }

    static void Register() {
        engine::TypeRegistry::Instance()
            .Register<CallsProbe>("ShopsTestCallsProbe")
            .Operation("GoShopGems", &CallsProbe::GoShopGems)
            .Operation("GetBackInfo", &CallsProbe::GetBackInfo)
            .Operation("ClosePanel", &CallsProbe::ClosePanel);
    }
};

// The menu's services in code (English texts, the wallet with the shipped card needs, the
// power-up tables, the menu's controller as a probe) and the shipped missing-gold offer.
class ShopsWorld : public GameTestFixture {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ShopsWorld() { engine::test::RegisterOnce(&CallsProbe::Register); }

    void BuildServices() {
        engine::GameObject::Create("Language")
            ->AddComponent<LanguageScript>()
            ->ChooseLanguage("English");
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        wallet->levelUpRef = {2, 4, 10, 20, 35, 50, 70};
        tables = engine::GameObject::Create("BonusSettings")->AddComponent<BonusSettingsScript>();
        menu = engine::GameObject::Create("MenuManager")->AddComponent<CallsProbe>();
        engine::GameObject* offerObject = engine::Instantiate("PanelNeedEmerald");
        ASSERT_NE(offerObject, nullptr);
        offer = offerObject->GetComponent<PanelNeedEmeraldScript>();
        ASSERT_NE(offer, nullptr);
    }

    bool OfferShown() const { return offer->popUp && offer->popUp->activeSelf(); }
    void Step() { runtime.Step(kFrame); }

    GameSettingsScript* wallet = nullptr;
    BonusSettingsScript* tables = nullptr;
    CallsProbe* menu = nullptr;
    PanelNeedEmeraldScript* offer = nullptr;
};

}  // namespace game::test
