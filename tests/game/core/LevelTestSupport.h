#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/GrounderScript.h"
#include "game/powerups/NitroScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/screens/PanelRezScript.h"
#include "game/services/AdsManagerScript.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <string>

namespace game::test {

// A level scene in code: the level state and every partner it looks up by name, with the
// real-time clock in the test's hands (`now`).
class LevelWorld : public ProgressWorld {
protected:
    LevelWorld() {
        runtime.clock().realtimeSource = [this] { return now; };
    }

    // Builds the partners, then wakes a level state for `level`.
    LevelDataScript* BuildLevel(int level, bool withWallet = true) {
        // The results screen writes its times with the string table's "sec".
        if (LanguageScript::common_language.empty()) {
            LanguageScript().ChooseLanguage("English");
        }
        if (withWallet) {
            wallet = Make<GameSettingsScript>("GameSettings");
        }
        missions = Make<MissionsLevelScript>("Missions");
        engine::GameObject* tirlo = engine::GameObject::Create("Tirlo");
        glider = tirlo->AddComponent<GliderScript>();
        grounder = tirlo->AddComponent<GrounderScript>();
        nitro = tirlo->AddComponent<NitroScript>();
        shieldButton = Make<engine::Button>("Button_shield");
        boost = Make<BoostScript>("Boost");
        rez = Make<PanelRezScript>("Panel_rez");
        Make<AdsManagerScript>("AdsManager");
        goldLabel = Make<engine::Text>("value_gold");
        minuteLabel = Make<engine::Text>("timer_minute");
        secondLabel = Make<engine::Text>("timer_second");
        chrono = engine::GameObject::Create("background_chrono");
        nitroReward = engine::GameObject::Create("NitroReward");
        nitroReward->SetActive(false);
        engine::GameObject* panel = engine::GameObject::Create("Panel_end");
        panel->SetActive(false);
        panelEnd = panel->AddComponent<PanelEndScript>();
        // The labels the hand-over fills in: this run's time, the gold and the gems won.
        panelEnd->timerText = runTimeLabel = Make<engine::Text>("run_time");
        panelEnd->goldText = goldWonLabel = Make<engine::Text>("gold_won");
        panelEnd->textEmerald = gemsWonLabel = Make<engine::Text>("gems_won");

        // Inactive until its scene fields are set, as the loader does.
        engine::GameObject* holder = engine::GameObject::Create("LevelData");
        holder->SetActive(false);
        LevelDataScript* data = holder->AddComponent<LevelDataScript>();
        data->level = level;
        data->panelEnd = panelEnd;
        data->NitroReward = nitroReward;
        holder->SetActive(true);
        return data;
    }

    template <typename T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    static std::string Label(const engine::Text* label) { return label->text; }
    std::string Clock() const { return Label(minuteLabel) + ":" + Label(secondLabel); }

    double now = 1000.0;
    GameSettingsScript* wallet = nullptr;
    MissionsLevelScript* missions = nullptr;
    GliderScript* glider = nullptr;
    GrounderScript* grounder = nullptr;
    NitroScript* nitro = nullptr;
    engine::Button* shieldButton = nullptr;
    BoostScript* boost = nullptr;
    PanelRezScript* rez = nullptr;
    PanelEndScript* panelEnd = nullptr;
    engine::Text* runTimeLabel = nullptr;
    engine::Text* goldWonLabel = nullptr;
    engine::Text* gemsWonLabel = nullptr;
    engine::Text* goldLabel = nullptr;
    engine::Text* minuteLabel = nullptr;
    engine::Text* secondLabel = nullptr;
    engine::GameObject* chrono = nullptr;
    engine::GameObject* nitroReward = nullptr;
};

}  // namespace game::test
