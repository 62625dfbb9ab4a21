#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;
class PanelBoostScript;
class PlayerController;
class ShieldPlayerScript;

// The boost bar "Boost" of a level: shield, sleep and speed, each usable once per attempt before
// the clock starts (or while paused), paid from the wallet's stock, free in a daily challenge.
// An empty stock opens the boost offer instead.
class BoostScript : public engine::Component {
public:
    // The boosts in the order of the buttons, of the offer's pages and of the lists below.
    enum Kind { kShield = 0, kSleep = 1, kSpeed = 2 };

    engine::Ref<ShieldPlayerScript> shieldScript;
    // The level's enemies and traps that the sleep boost may reach, each with its children.
    std::vector<engine::Ref<engine::GameObject>> Enemy;
    engine::Ref<engine::Text> shieldTxt;
    engine::Ref<engine::Text> monsterTxt;
    engine::Ref<engine::Text> speedTxt;
    engine::Ref<engine::ParticleSystem> particleActivateBoost;
    engine::Ref<engine::Button> buttonShield;
    engine::Ref<engine::Button> buttonSleep;
    engine::Ref<engine::Button> buttonSpeed;
    engine::Ref<engine::Image> background_shield;
    engine::Ref<engine::Image> background_sleep;
    engine::Ref<engine::Image> background_speed;
    engine::Ref<engine::Image> iconShield;
    engine::Ref<engine::Image> iconSleep;
    engine::Ref<engine::Image> iconSpeed;
    // Per boost, in Kind order: the button's animator, its "empty" badge, its "free" label.
    std::vector<engine::Ref<engine::Animator>> buttonAnim;
    std::vector<engine::Ref<engine::Image>> buttonPlus;
    std::vector<engine::Ref<engine::Text>> textFree;
    engine::Ref<engine::Animator> arrowHelpAnim;
    engine::Ref<engine::Image> icon_interrogation;
    engine::Ref<PanelBoostScript> panelBoost;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::GameObject> transformPlayer;
    // The wallet's stocks as last read.
    int nbrShield = 0;
    int nbrRemoveMonster = 0;
    int nbrSpeed = 0;
    // Used in this attempt.
    bool shieldActivated = false;
    bool monsterActivated = false;
    bool speeddActivated = false;
    engine::Ref<GameSettingsScript> settings;
    // The message that says how many enemies fell asleep.
    engine::Ref<engine::Animator> GORemovedMonster;
    engine::Ref<engine::Text> TextRemovedMonster;
    // Boosts used in challenge runs, all time.
    int useBoostChallenge = 0;
    // Restarts of this level from the pause screen.
    int countDeathLevel = 0;
    // Per boost, in Kind order: the sound of its use.
    std::vector<engine::Ref<engine::AudioSource>> soundBoost;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The three buttons.
    void ActivateShield();
    void RemoveMonster();
    void ActivateSpeed();

    void RefreshValue();
    void HideBoost();
    void ShowBoost();
    // A new attempt: every boost usable again, every enemy awake.
    void ResetBoost();
    void ShowFromTuto();
    void EnableMonster();

private:
    // One boost's parts, by reference into the fields above.
    struct Slot {
        Kind kind;
        const char* name;
        int& stock;
        bool& used;
        engine::Ref<engine::Button>& button;
        engine::Ref<engine::Image>& background;
        engine::Ref<engine::Image>& icon;
        engine::Ref<engine::Text>& count;
    };

    Slot SlotOf(Kind kind);
    void FindPartners();
    void Use(Kind kind);
    void Apply(Kind kind);
    void PlayActivateEffect();
    int PutEnemiesToSleep();
    void ShowRemovedMonsters(int count);
    void SetGrey(Kind kind, bool grey);
    void PopButton(Kind kind, const char* state);
    void ShowArrow();
    void HideArrow();
    bool IsChallengeRun() const;
    bool ChallengeArrowDue() const;
    void StartPopIn(engine::Routine routine);
    engine::Routine PopIn();
    engine::Routine TutoPopIn();

    struct Click {
        engine::Ref<engine::Button> button;
        engine::Event<>::Token token;
    };
    std::vector<Click> clicks_;
    engine::RoutineId popIn_ = 0;
};

}  // namespace game
