#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/ObscuredPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/powerups/BoostScript.h"
#include "game/powerups/PanelBoostScript.h"
#include "game/powerups/SleepScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/screens/PanelRezScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace game::test {

using engine::test::EndWorld;

// A level in code around the shipped boost bar: the wallet with the stocks a test asks for,
// the level state, the real player controller with its shield on "Tirlo" (no capsule: it stays
// where it is put), the revive, the English string table, and sleepers for the sleep boost.
class BoostWorld : public GameTestFixture {
protected:
    static constexpr double kFrame = 0.02;
    static constexpr glm::vec3 kPlayerAt{2.0f, 1.0f, -3.0f};

    struct Options {
        int level = 3;
        std::array<int, 3> stocks{3, 3, 3};
        bool challenge = false;
        int sleepers = 0;
        // Run the level's first frame once it is built; without it nothing has started yet.
        bool firstFrame = true;
    };

    BoostWorld() { engine::Time::SetTimeScale(1.0f); }

    template <typename T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    void BuildLevel(const Options& options) {
        Make<LanguageScript>("Language")->ChooseLanguage("English");
        wallet = Make<GameSettingsScript>("GameSettings");
        wallet->MyShield(options.stocks[BoostScript::kShield]);
        wallet->MySleep(options.stocks[BoostScript::kSleep]);
        wallet->MySpeed(options.stocks[BoostScript::kSpeed]);
        wallet->challenge = options.challenge;
        Make<MissionsLevelScript>("Missions");
        Make<PanelRezScript>("Panel_rez");
        engine::GameObject::Create("Respawn")->transform().SetPosition(kPlayerAt);

        tirlo = engine::GameObject::Create("Tirlo");
        tirlo->SetTag("Player");
        tirlo->transform().SetPosition(kPlayerAt);
        shield = tirlo->AddComponent<ShieldPlayerScript>();
        player = tirlo->AddComponent<PlayerController>();

        for (int i = 0; i < options.sleepers; ++i) {
            sleepers.push_back(Sleeper("enemy_" + std::to_string(i)));
        }

        engine::GameObject* bar = engine::Instantiate("Boost");
        ASSERT_NE(bar, nullptr);
        boost = bar->GetComponent<BoostScript>();
        ASSERT_NE(boost, nullptr);
        for (SleepScript* sleeper : sleepers) {
            boost->Enemy.emplace_back(&sleeper->gameObject());
        }
        panel = engine::GameObject::Find("Panel_boost")->GetComponent<PanelBoostScript>();
        arrow = engine::GameObject::Find("arrow_boost")->GetComponent<engine::Animator>();
        help = engine::GameObject::Find("icon_interrogation");
        message =
            engine::GameObject::Find("MonsterRemovedText")->GetComponentInChildren<engine::Text>();

        // Inactive until its scene fields are set, as the loader does.
        engine::GameObject* holder = engine::GameObject::Create("LevelData");
        holder->SetActive(false);
        levelData = holder->AddComponent<LevelDataScript>();
        levelData->level = options.level;
        holder->SetActive(true);
        if (options.firstFrame) {
            runtime.Step(kFrame);
        }
    }

    // An enemy's root with a mesh and the sleep look.
    SleepScript* Sleeper(const std::string& name) {
        engine::GameObject* root = engine::GameObject::Create(name);
        engine::GameObject::Create("mesh", root)->AddComponent<engine::MeshRenderer>();
        return root->AddComponent<SleepScript>();
    }

    // Everything the bar shows of one boost.
    struct Parts {
        engine::Button* button;
        engine::Image* icon;
        engine::Image* background;
        engine::Text* count;
        engine::GameObject* plus;
        engine::Text* free;
        engine::Animator* anim;
    };
    static Parts PartsOf(BoostScript::Kind kind) {
        static constexpr std::array<const char*, 3> names{"Button_shield", "Button_sleep",
                                                          "Button_speed"};
        engine::GameObject* b = engine::GameObject::Find(names[kind]);
        auto child = [b](const char* name) { return &b->transform().Find(name)->gameObject(); };
        return {b->GetComponent<engine::Button>(),
                child("icon")->GetComponent<engine::Image>(),
                child("background_gold")->GetComponent<engine::Image>(),
                child("value")->GetComponent<engine::Text>(),
                child("plus"),
                child("freeGO")->GetComponent<engine::Text>(),
                b->GetComponent<engine::Animator>()};
    }

    bool Used(BoostScript::Kind kind) const {
        switch (kind) {
            case BoostScript::kShield:
                return boost->shieldActivated;
            case BoostScript::kSleep:
                return boost->monsterActivated;
            default:
                return boost->speeddActivated;
        }
    }
    int Stock(BoostScript::Kind kind) const {
        switch (kind) {
            case BoostScript::kShield:
                return wallet->MyShield();
            case BoostScript::kSleep:
                return wallet->MySleep();
            default:
                return wallet->MySpeed();
        }
    }
    // A press of the button, as a finger gives it: nothing when the button is inert.
    static bool Press(BoostScript::Kind kind) { return PartsOf(kind).button->Click(); }

    // The events of that name sent so far, by their "boost" parameter.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> boosts;
        for (const engine::AnalyticsEvent& e : analytics.Events()) {
            if (e.name == name) {
                boosts.push_back(std::get<std::string>(e.value));
            }
        }
        return boosts;
    }

    void Run(double seconds) {
        double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) {
            runtime.Step(kFrame);
        }
    }

    bool ArrowShown() const { return arrow->currentStateName() == "arrowForceUse"; }

    // The restart of the pause screen: the player and the level state both start again.
    void RestartFromPause() {
        player->ResetFromPause();
        levelData->ResetFromPause();
    }

    GameSettingsScript* wallet = nullptr;
    engine::GameObject* tirlo = nullptr;
    ShieldPlayerScript* shield = nullptr;
    PlayerController* player = nullptr;
    std::vector<SleepScript*> sleepers;
    BoostScript* boost = nullptr;
    PanelBoostScript* panel = nullptr;
    engine::Animator* arrow = nullptr;
    engine::GameObject* help = nullptr;
    engine::Text* message = nullptr;
    LevelDataScript* levelData = nullptr;
};

}  // namespace game::test
