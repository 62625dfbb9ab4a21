/*
 * Runs the bar of three boosts: shield, sleep and speed. Awake links the bar to its parts in the
 * scene, subscribes to the buttons and reads the stocks; Start then adapts the bar to a challenge
 * or a normal run. The three buttons lead to Use, which checks the stock, applies the boost, greys
 * its button and takes one from the settings. A boost works once an attempt, until ResetBoost
 * frees it and brings the buttons back in through a routine. SlotOf lets this shared code handle
 * the three kinds alike.
 */
#include "game/powerups/BoostScript.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/core/ShieldPlayerScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/powerups/PanelBoostScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SavedKeys.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

namespace game {

namespace {

// This table, like the press handlers in Awake, is indexed by Kind, so its order must follow the
// enum's values.
constexpr std::array<const char*, 3> kButtonNames{"Button_shield", "Button_sleep", "Button_speed"};
constexpr std::array<BoostScript::Kind, 3> kKinds{BoostScript::kShield, BoostScript::kSleep,
                                                  BoostScript::kSpeed};

// The sleep draw: 0 to 99, and a draw of this or less puts the entry to sleep (33 in 100).
constexpr int kSleepDraws = 100;
constexpr int kSleepHit = 32;
// "monsters have been deactivated"
constexpr int kRemovedMonsterEntry = 31;
// The activation effect plays this far above the character's origin.
constexpr glm::vec3 kEffectOffset{0.0f, 0.21f, 0.0f};
// The pop-in after a restart: the bar waits, then the buttons come in one after the other.
constexpr double kPopInDelay = 1.0;
constexpr double kPopInStep = 0.2;
// A challenge player who has used this many boosts or fewer is still shown the arrow.
constexpr int kChallengeArrowUses = 8;
// Restarts of a level after which the arrow points at the bar again.
constexpr std::array<int, 5> kArrowRestarts{2, 4, 7, 10, 15};
// The level that teaches the bar, until the level after it is open.
constexpr int kTutoLevel = 2;

// Names of animator states. HideArrow also compares this one with the arrow's current state, so it
// must match the state's name exactly.
constexpr const char* kArrowShow = "arrowForceUse";
constexpr const char* kArrowHide = "arrowTutoHide";
constexpr const char* kButtonNormal = "Normal";
constexpr const char* kButtonDisabled = "Disabled";
constexpr const char* kButtonPopUp = "popUpButton";
constexpr const char* kButtonTutoPop = "tutoPop";
constexpr const char* kMessagePopUp = "missionsCompleted";

// Fills a link only while it is empty, so one that is already set is kept. A missing object leaves
// it empty.
template <typename T>
void FindOnce(engine::Ref<T>& ref, std::string_view objectName) {
    if (!ref) {
        if (engine::GameObject* object = engine::GameObject::Find(objectName)) {
            ref = object->GetComponent<T>();
        }
    }
}

// The same for a named child; without a parent to search, the part simply stays unlinked.
template <typename T>
void FindChild(engine::Ref<T>& ref, const engine::GameObject* parent, std::string_view child) {
    if (ref || !parent) {
        return;
    }
    if (engine::Transform* found = parent->transform().Find(child)) {
        ref = found->gameObject().GetComponent<T>();
    }
}

// A list shorter than the index gives null instead of a read past its end. The index itself must
// not be negative.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

void ShowObject(engine::Component* part, bool shown) {
    if (part) {
        part->gameObject().SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

}  // namespace

// Gathers the separate fields of one kind into a single view. Its used flag refers to the bar's
// own field, which is why ResetBoost can clear it through a temporary slot. A value that is no
// known kind is treated as the shield.
BoostScript::Slot BoostScript::SlotOf(Kind kind) {
    switch (kind) {
        case kSleep:
            return {kSleep,      "sleep",          nbrRemoveMonster, monsterActivated,
                    buttonSleep, background_sleep, iconSleep,        monsterTxt};
        case kSpeed:
            return {kSpeed,      "speed",          nbrSpeed,  speeddActivated,
                    buttonSpeed, background_speed, iconSpeed, speedTxt};
        case kShield:
        default:
            return {kShield,      "shield",          nbrShield,  shieldActivated,
                    buttonShield, background_shield, iconShield, shieldTxt};
    }
}

void BoostScript::Awake() {
    // The partners come first: the subscriptions below need the buttons, and RefreshValue needs
    // the settings.
    FindPartners();
    constexpr std::array<void (BoostScript::*)(), 3> presses{
        &BoostScript::ActivateShield, &BoostScript::RemoveMonster, &BoostScript::ActivateSpeed};
    for (Kind kind : kKinds) {
        if (engine::Button* button = SlotOf(kind).button.get()) {
            // The token is kept beside its button, so that OnDestroy can take back exactly this
            // subscription.
            clicks_.push_back({button, button->clicked.Subscribe(this, presses[kind])});
        }
    }
    useBoostChallenge = engine::PlayerPrefs::GetInt(SavedKeys::kUseBoostChallenge.name,
                                                    SavedKeys::kUseBoostChallenge.defaultValue);
    RefreshValue();
}

void BoostScript::FindPartners() {
    // Each button brings its own parts as named children.
    for (Kind kind : kKinds) {
        Slot slot = SlotOf(kind);
        // The button is found before the rest, because its parts are looked up beneath it.
        FindOnce(slot.button, kButtonNames[kind]);
        const engine::GameObject* button = slot.button ? &slot.button->gameObject() : nullptr;
        FindChild(slot.count, button, "value");
        FindChild(slot.background, button, "background_gold");
        FindChild(slot.icon, button, "icon");
        // The lists may arrive short or empty, so each is grown before it is indexed by kind:
        // index 2 needs a length of 3.
        if (buttonAnim.size() <= static_cast<size_t>(kind)) {
            buttonAnim.resize(kind + 1);
        }
        if (buttonPlus.size() <= static_cast<size_t>(kind)) {
            buttonPlus.resize(kind + 1);
        }
        if (textFree.size() <= static_cast<size_t>(kind)) {
            textFree.resize(kind + 1);
        }
        if (button && !buttonAnim[kind]) {
            buttonAnim[kind] = button->GetComponent<engine::Animator>();
        }
        FindChild(buttonPlus[kind], button, "plus");
        FindChild(textFree[kind], button, "freeGO");
    }
    FindOnce(arrowHelpAnim, "arrow_boost");
    FindOnce(icon_interrogation, "icon_interrogation");
    FindOnce(panelBoost, "Panel_boost");
    FindOnce(settings, "GameSettings");
    if (!transformPlayer) {
        transformPlayer = engine::GameObject::Find("Tirlo");
    }
    // The controller and the shield sit on the character's object, so they can be looked up only
    // once it is found.
    if (transformPlayer) {
        if (!playerController) {
            playerController = transformPlayer->GetComponent<PlayerController>();
        }
        if (!shieldScript) {
            shieldScript = transformPlayer->GetComponent<ShieldPlayerScript>();
        }
    }
    if (!GORemovedMonster) {
        if (engine::GameObject* message = engine::GameObject::Find("MonsterRemovedText")) {
            GORemovedMonster = message->GetComponent<engine::Animator>();
            if (!TextRemovedMonster) {
                TextRemovedMonster = message->GetComponentInChildren<engine::Text>(true);
            }
        }
    }
}

// Awake has already written the counts by now. A challenge blanks them here, and they stay blank
// during it because Use returns before its RefreshValue.
void BoostScript::Start() {
    if (IsChallengeRun()) {
        // Boosts are free in a challenge: no counts, no badges that offer more.
        for (Kind kind : kKinds) {
            SetText(SlotOf(kind).count, "");
            ShowObject(At(buttonPlus, kind), false);
        }
        if (ChallengeArrowDue()) {
            ShowArrow();
        }
        return;
    }
    for (const engine::Ref<engine::Text>& label : textFree) {
        SetText(label, "");
    }
    if (LevelDataScript::idlevel == kTutoLevel &&
        engine::PlayerPrefs::GetInt(SavedKeys::UnlockLevel(kTutoLevel + 1),
                                    SavedKeys::kUnlockLevelDefault) == 0) {
        ShowArrow();
    }
}

void BoostScript::OnDestroy() {
    // A button that outlives the bar must not call into it.
    for (const Click& click : clicks_) {
        if (click.button) {
            click.button->clicked.Unsubscribe(click.token);
        }
    }
    clicks_.clear();
}

void BoostScript::ActivateShield() {
    Use(kShield);
}

void BoostScript::RemoveMonster() {
    Use(kSleep);
}

void BoostScript::ActivateSpeed() {
    Use(kSpeed);
}

bool BoostScript::IsChallengeRun() const {
    return settings && settings->challenge;
}

// A saved count of 8 still shows the arrow, 9 no longer does. Use saves the count at each
// challenge press, so this reads the latest one.
bool BoostScript::ChallengeArrowDue() const {
    return engine::PlayerPrefs::GetInt(SavedKeys::kUseBoostChallenge.name,
                                       SavedKeys::kUseBoostChallenge.defaultValue) <=
           kChallengeArrowUses;
}

// The shared path of the three buttons. The order matters: refusals come first, then the effect,
// then the arrow, the message and the grey button, and last the stock, which a challenge does not
// touch.
void BoostScript::Use(Kind kind) {
    Slot slot = SlotOf(kind);
    bool challenge = IsChallengeRun();
    // The stock is checked before the used flag. With 1 left, the first press takes it and a
    // second one opens the panel; with 2 left, the second press does nothing.
    if (slot.stock <= 0 && !challenge) {
        if (panelBoost) {
            panelBoost->Show(kind);
        }
        return;
    }
    if (slot.used) {
        return;
    }
    // From here on the boost is spent for this attempt, even if its effect finds nothing to act
    // on.
    slot.used = true;
    int asleep = 0;
    if (kind == kSleep) {
        asleep = PutEnemiesToSleep();
    } else {
        PlayActivateEffect();
        Apply(kind);
    }
    if (engine::AudioSource* sound = At(soundBoost, kind)) {
        sound->Play();
    }
    HideArrow();
    // Challenge presses are counted across runs, as ChallengeArrowDue needs the total to decide on
    // the arrow.
    if (challenge) {
        useBoostChallenge += 1;
        engine::PlayerPrefs::SetInt(SavedKeys::kUseBoostChallenge.name, useBoostChallenge);
        if (!LanguageScript::chinese) {
            engine::Analytics::Events().LogEvent("challenge_boost", "boost", slot.name);
        }
    }
    if (kind == kSleep) {
        ShowRemovedMonsters(asleep);
    }
    SetGrey(kind, true);
    // A challenge costs no stock, and without the settings there is no stock to take from.
    if (challenge || !settings) {
        return;
    }
    switch (kind) {
        case kShield:
            settings->MyShield(settings->MyShield() - 1);
            break;
        case kSleep:
            settings->MySleep(settings->MySleep() - 1);
            break;
        case kSpeed:
            settings->MySpeed(settings->MySpeed() - 1);
            break;
    }
    // The stock was lowered in the settings, so the bar's own copy, its counts and its plus badges
    // are read from there again.
    RefreshValue();
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("UseBoost", "boost", slot.name);
    }
}

// Sleep is not handled here: Use calls PutEnemiesToSleep directly, because it needs the number of
// enemies for the message.
void BoostScript::Apply(Kind kind) {
    if (kind == kShield && shieldScript) {
        shieldScript->ActiveShield();
    } else if (kind == kSpeed && playerController) {
        playerController->SpeedBoost();
    }
}

void BoostScript::PlayActivateEffect() {
    if (!particleActivateBoost) {
        return;
    }
    // Moved before it plays, so that the effect starts at the character. Without a character it
    // plays where it already is.
    if (transformPlayer) {
        particleActivateBoost->transform().SetPosition(transformPlayer->transform().position() +
                                                       kEffectOffset);
    }
    particleActivateBoost->Play();
}

// Returns how many enemies were sent to sleep, not how many were drawn. With draws of 10, 32 and
// 33 for three active enemies the result is 2; had the first been inactive, it would be 1.
int BoostScript::PutEnemiesToSleep() {
    int count = 0;
    for (const engine::Ref<engine::GameObject>& entry : Enemy) {
        // Every entry takes its draw, there or not, so the odds of the others do not change.
        int draw = engine::Random::Range(0, kSleepDraws);
        if (draw <= kSleepHit && entry && entry->activeInHierarchy()) {
            ++count;
            entry->BroadcastMessage("DisableEnemy");
        }
    }
    return count;
}

// The message appears even for a count of 0, so a press that hit no enemy still gets an answer.
void BoostScript::ShowRemovedMonsters(int count) {
    if (GORemovedMonster) {
        GORemovedMonster->Play(kMessagePopUp, -1, 0.0f);
    }
    SetText(TextRemovedMonster,
            fmt::format("{} {}", count, LanguageScript::get_string(kRemovedMonsterEntry)));
}

// The counterpart of the sleep boost. Which enemies were hit is not recorded, so the message goes
// to every active entry, and a receiver must cope with it while awake.
void BoostScript::EnableMonster() {
    for (const engine::Ref<engine::GameObject>& entry : Enemy) {
        if (entry && entry->activeInHierarchy()) {
            entry->BroadcastMessage("EnableEnemy");
        }
    }
}

// Grey marks a boost as spent: Use sets it and ResetBoost clears it. It changes the look alone;
// the used flag is what refuses a second press.
void BoostScript::SetGrey(Kind kind, bool grey) {
    // The engine's grey material for images is their grey switch.
    Slot slot = SlotOf(kind);
    if (slot.icon) {
        slot.icon->grey = grey;
    }
    if (slot.background) {
        slot.background->grey = grey;
    }
}

// Copies the stocks from the settings, or keeps the present ones without them, then redraws the
// bar. A plus badge shows at a stock of 0 or less, the same condition under which a press opens
// the panel.
void BoostScript::RefreshValue() {
    if (settings) {
        nbrShield = settings->MyShield();
        nbrRemoveMonster = settings->MySleep();
        nbrSpeed = settings->MySpeed();
    }
    for (Kind kind : kKinds) {
        Slot slot = SlotOf(kind);
        ShowObject(At(buttonPlus, kind), slot.stock <= 0);
        SetText(slot.count, std::to_string(slot.stock));
    }
}

void BoostScript::HideBoost() {
    // A pop-in still waiting would make the buttons pressable again after they were put away, so
    // it is stopped first.
    StopRoutine(popIn_);
    popIn_ = 0;
    for (Kind kind : kKinds) {
        if (engine::Button* button = SlotOf(kind).button.get()) {
            button->SetInteractable(false);
        }
        // Put away, an inert button would still catch the touches meant for the controls.
        if (engine::Animator* anim = At(buttonAnim, kind)) {
            anim->Play(kButtonDisabled, -1, 0.0f);
        }
    }
    HideArrow();
    ShowObject(icon_interrogation.get(), false);
}

// Brings all the buttons back at once, without the waits of a pop-in. The used flags and the grey
// are left as they are, so a spent boost stays spent.
void BoostScript::ShowBoost() {
    for (Kind kind : kKinds) {
        if (engine::Button* button = SlotOf(kind).button.get()) {
            button->SetInteractable(true);
        }
        if (engine::Animator* anim = At(buttonAnim, kind)) {
            anim->Play(kButtonNormal, -1, 0.0f);
        }
    }
}

void BoostScript::ResetBoost() {
    // Raised before the routine starts, since PopIn reads it once the buttons are in. Outside a
    // challenge the fourth restart brings the arrow and the fifth does not.
    countDeathLevel += 1;
    for (Kind kind : kKinds) {
        SlotOf(kind).used = false;
        SetGrey(kind, false);
    }
    StartPopIn(PopIn());
    // Enemies put to sleep in the last attempt are woken for the new one.
    EnableMonster();
}

void BoostScript::ShowFromTuto() {
    StartPopIn(TutoPopIn());
}

void BoostScript::StartPopIn(engine::Routine routine) {
    // A pop-in still running from an earlier call would bring the buttons in twice.
    StopRoutine(popIn_);
    popIn_ = StartRoutine(std::move(routine));
}

// The button takes presses from the moment its animation starts, not from its end.
void BoostScript::PopButton(Kind kind, const char* state) {
    if (engine::Button* button = SlotOf(kind).button.get()) {
        button->SetInteractable(true);
    }
    if (engine::Animator* anim = At(buttonAnim, kind)) {
        anim->Play(state, -1, 0.0f);
    }
}

void BoostScript::ShowArrow() {
    if (arrowHelpAnim) {
        arrowHelpAnim->Play(kArrowShow, -1, 0.0f);
    }
}

void BoostScript::HideArrow() {
    // Only a showing arrow shrinks away: the hide clip starts at full size, so playing it on a
    // hidden arrow would flash it.
    if (arrowHelpAnim && arrowHelpAnim->currentStateName() == kArrowShow) {
        arrowHelpAnim->Play(kArrowHide, -1, 0.0f);
    }
}

// The buttons come in at 1.0, 1.2 and 1.4 seconds, and the question icon follows at 1.6. The arrow
// is decided last, so that it points at a bar that is already there.
engine::Routine BoostScript::PopIn() {
    co_await engine::Wait(kPopInDelay);
    for (Kind kind : kKinds) {
        PopButton(kind, kButtonPopUp);
        co_await engine::Wait(kPopInStep);
    }
    ShowObject(icon_interrogation.get(), true);
    // Either reason is enough: a challenge player with few uses so far, or one of the listed
    // restart counts in any run.
    bool arrow = IsChallengeRun() && ChallengeArrowDue();
    arrow = arrow || std::find(kArrowRestarts.begin(), kArrowRestarts.end(), countDeathLevel) !=
                         kArrowRestarts.end();
    if (arrow) {
        ShowArrow();
    }
    // The routine ends here, so its handle is cleared and a later HideBoost or StartPopIn has no
    // finished routine to stop.
    popIn_ = 0;
}

// The tutorial's pop-in has no opening wait: the buttons come in at 0, 0.2 and 0.4 seconds. It
// leaves the question icon alone, and in a challenge it shows the arrow whatever the number of
// uses.
engine::Routine BoostScript::TutoPopIn() {
    for (Kind kind : kKinds) {
        PopButton(kind, kButtonTutoPop);
        co_await engine::Wait(kPopInStep);
    }
    if (IsChallengeRun()) {
        ShowArrow();
    }
    popIn_ = 0;
}

}  // namespace game
