#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/prefs/ObscuredPrefs.h"
#include "engine/ui/Slider.h"
#include "game/powerups/GliderScript.h"
#include "game/powerups/NitroScript.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"
#include "tests/game/player/PlayerTestSupport.h"

#include <mutex>

namespace game::test {

// Stands for a power-up's pick-up in the level: taken, it is hidden; its Reset puts it back.
class PickUpProbe : public engine::Component {
public:
    bool taken = false;

    void Take() {
        taken = true;
        gameObject().SetActive(false);
    }
    void Reset() {
        taken = false;
        gameObject().SetActive(true);
    }

    static void RegisterOnce() {
        static std::once_flag once;
        std::call_once(once, [] {
            engine::TypeRegistry::Instance()
                .Register<PickUpProbe>("PickUpProbe")
                .Operation("Reset", &PickUpProbe::Reset);
        });
    }
};

// The player's level with the glider and the nitro as the character prefab carries them: their
// gauges, effects and sounds; optionally the wallet and the upgrade tables, and the level's
// pick-ups under their scene objects.
class GliderNitroWorld : public PlayerWorld {
protected:
    GliderNitroWorld() { PickUpProbe::RegisterOnce(); }

    // The wallet at these upgrade levels and the tables, woken before the character.
    void WithUpgrades(int seagull, int nitro) {
        engine::ObscuredPrefs::SetInt(std::string(SavedKeys::kLevelSeagull.name), seagull);
        engine::ObscuredPrefs::SetInt(std::string(SavedKeys::kLevelNitro.name), nitro);
        wallet = StageWith<GameSettingsScript>("GameSettings");
        tables = StageWith<BonusSettingsScript>("BonusSettings");
    }

    // A pick-up under the scene object `holder`, as the level places them.
    PickUpProbe* WithPickUp(const char* holder) {
        return StageWith<PickUpProbe>("pickup", Stage(holder));
    }

    void Build() {
        BuildLevel();
        gliderGauge = Gauge("gliderGauge", glider->sliderGlider);
        glider->canvasSlider = gliderGauge;
        glider->removeGlider = OneShot("removeGlider");
        glider->soundLoop = Sound("glider_loop", "glider_wind", true);
        glider->seagullSound = Sound("seagull_sound", "seagull_cry", false);
        nitroGauge = Gauge("nitroGauge", nitro->nitroSlider);
        nitro->canvasSlider = nitroGauge;
        nitro->redPiment = Flame("redPiment");
        nitro->redPimentsmall = Flame("redPimentsmall");
    }

    engine::GameObject* Gauge(const char* name, engine::Ref<engine::Slider>& slider) {
        engine::GameObject* holder = engine::GameObject::Create(name, &player->gameObject());
        slider = holder->AddComponent<engine::Slider>();
        holder->SetActive(false);
        return holder;
    }
    engine::ParticleSystem* OneShot(const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name, &player->gameObject());
        auto* fx = o->AddComponent<engine::ParticleSystem>();
        fx->playOnAwake = false;
        fx->looping = false;
        return fx;
    }
    engine::ParticleSystem* Flame(const char* name) {
        auto* fx = OneShot(name);
        fx->looping = true;
        fx->emissionEnabled = false;
        return fx;
    }
    engine::AudioSource* Sound(const char* name, const char* clip, bool loop) {
        engine::GameObject* o = engine::GameObject::Create(name, &player->gameObject());
        o->SetActive(false);
        auto* source = o->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->playOnAwake = false;
        source->loop = loop;
        o->SetActive(true);
        return source;
    }

    // Lifts the character high above the floor, at rest, with room for a long glide.
    void Lift() {
        player->ForceTeleport({0, 40, 0}, {0, 45, -10});
        Frames(1);
    }

    GameSettingsScript* wallet = nullptr;
    BonusSettingsScript* tables = nullptr;
    engine::GameObject* gliderGauge = nullptr;
    engine::GameObject* nitroGauge = nullptr;
};

}  // namespace game::test
