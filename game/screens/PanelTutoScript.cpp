/*
 * Runs the first-play prompts as a chain of steps: welcome, joystick, jump, well, done. Awake
 * either switches the object off, when the tutorial is saved as finished, or prepares the level;
 * Start then raises the consent dialog and makes the test-group draw. NextStep schedules Late, and
 * Late sets up the following step and moves `currSteps` on, listening to the control whose use
 * calls NextStep again. Nothing is subscribed during welcome, so the first NextStep has to come
 * from outside the class.
 */
#include "game/screens/PanelTutoScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/SavedKeys.h"
#include "game/services/ABScript.h"

namespace game {

namespace {

constexpr double kPromptDelay = 3.0;
// The congratulation stays this long before the panel moves out of the way.
constexpr double kWellDelay = 3.2;
constexpr int kTutorialLevel = 1;
constexpr int kTutorialFrameRate = 60;
// The test group takes draws 0 to 200 of 0 to 999: 201 chances in 1000.
constexpr int kDraws = 1000;
constexpr int kGroupDraws = 200;

constexpr int kWelcomeEntry = 99;
constexpr int kJoystickEntry = 100;
constexpr int kJumpEntry = 101;
constexpr int kWellEntry = 107;

constexpr const char* kPopState = "popUpPanelUpgrade";
constexpr const char* kMoveTopState = "moveTop";

int Saved(const SavedKey<int>& key) {
    return engine::PlayerPrefs::GetInt(key.name, key.defaultValue);
}

void Play(const engine::Ref<engine::Animator>& animator, const char* state) {
    if (animator) {
        animator->Play(state, -1, 0.0f);
    }
}

// The level state may wake after this overlay and set `idlevel` then: its scene value is read.
int LevelNumber() {
    if (engine::GameObject* holder = engine::GameObject::Find("LevelData")) {
        if (const LevelDataScript* data = holder->GetComponent<LevelDataScript>()) {
            return data->level;
        }
    }
    return LevelDataScript::idlevel;
}

}  // namespace

void PanelTutoScript::Awake() {
    if (mainGO && !myAnim) {
        myAnim = mainGO->GetComponent<engine::Animator>();
    }
    if (Saved(SavedKeys::kTutoFinish) == 1) {
        // The signs and zones are switched off only in the tutorial level; in other levels just
        // this object goes.
        if (LevelNumber() == kTutorialLevel) {
            for (const auto& sign : bernards) {
                if (sign) {
                    sign->SetActive(false);
                }
            }
            if (engine::GameObject* zones = engine::GameObject::Find("TutoArea")) {
                zones->SetActive(false);
            }
        }
        gameObject().SetActive(false);
        return;
    }
    // Start does nothing without this flag, so neither the dialog nor the draw can follow a
    // finished tutorial.
    firstPlay_ = true;
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    engine::Application::SetTargetFrameRate(kTutorialFrameRate);
    engine::Analytics::Design().NewDesignEvent("Tutorial:Start", 1.0f);
    if (boostButton) {
        boostButton->SetActive(false);
    }
    Prompt(kWelcomeEntry);
    if (BD) {
        BD->SetActive(true);
    }
    if (musicGame) {
        musicGame->Stop();
    }
}

void PanelTutoScript::Start() {
    if (!firstPlay_) {
        return;
    }
    // The consent dialog opens over the tutorial, which goes on without waiting for the answer.
    if (Saved(SavedKeys::kTutoFinish) == 0) {
        rgpdScript = engine::GameObject::Find("RGPD GPDR");
        if (rgpdScript) {
            rgpdScript->SendMessage("Show");
        }
    }
    DrawGroup();
}

void PanelTutoScript::DrawGroup() {
    if (Saved(SavedKeys::kABTEST) != 0) {
        return;
    }
    // Saved before the draw, so a losing draw counts too and is not repeated at the next start.
    engine::PlayerPrefs::SetInt(SavedKeys::kABTEST.name, 1);
    if (!InTestGroup(engine::Random::Range(0, kDraws))) {
        return;
    }
    engine::PlayerPrefs::SetInt(SavedKeys::kCHOOSEN.name, 1);
    if (ABScript::instance) {
        ABScript::instance->choosen = true;
    }
    if (!LanguageScript::chinese) {
        engine::Analytics::Events().LogEvent("Choosen", "AB", "choosen");
    }
}

// Both ends belong to the group: 0 and 200 are in, -1 and 201 are out.
bool PanelTutoScript::InTestGroup(int draw) {
    return draw >= 0 && draw <= kGroupDraws;
}

void PanelTutoScript::OnDestroy() {
    // Both events were handed `this`, so they must let go of it before the object dies. A control
    // that is not being listened to is skipped.
    ListenJoystick(false);
    ListenJump(false);
}

void PanelTutoScript::NextStep() {
    // However often the player moves or taps, each prompt advances once.
    if (currSteps == steps::jump) {
        if (jumpStep) {
            return;
        }
        jumpStep = true;
    } else if (currSteps == steps::joystick) {
        // The joystick stays subscribed during the 3 s before Late, so further moves still arrive
        // and stop at this flag. Welcome and well have no such flag: each call there schedules one
        // more Late, which would advance the chain a step too far.
        if (joystickStep) {
            return;
        }
        joystickStep = true;
    }
    Invoke("Late", kPromptDelay);
}

// Acts on the step being left, 3 s after NextStep. In joystick, for example, it swaps the joystick
// subscription and hint for the jump ones, then sets `currSteps` to jump, so the next tap is
// counted against `jumpStep`.
void PanelTutoScript::Late() {
    switch (currSteps) {
        case steps::welcome:
            Prompt(kJoystickEntry);
            ListenJoystick(true);
            Play(myAnim, kPopState);
            Hint(0, true);
            currSteps = steps::joystick;
            break;
        case steps::joystick:
            Prompt(kJumpEntry);
            ListenJoystick(false);
            ListenJump(true);
            Play(myAnim, kPopState);
            Hint(0, false);
            Hint(1, true);
            currSteps = steps::jump;
            break;
        case steps::jump:
            Prompt(kWellEntry);
            ListenJump(false);
            Play(myAnim, kPopState);
            // NextStep adds its own 3 s, so the panel moves away 3.2 + 3.0 = 6.2 s after this
            // prompt appears.
            Invoke("NextStep", kWellDelay);
            Hint(1, false);
            currSteps = steps::well;
            break;
        case steps::well:
            Play(myAnim, kMoveTopState);
            currSteps = steps::done;
            break;
        case steps::done:
            break;
    }
}

void PanelTutoScript::Moved(glm::vec2 /*move*/) {
    NextStep();
}

void PanelTutoScript::Tapped() {
    NextStep();
}

void PanelTutoScript::ListenJoystick(bool on) {
    // A token of 0 means not subscribed, which makes repeated calls harmless in both directions.
    // The token is cleared even if the joystick is already gone.
    if (on && joystick && moveToken_ == 0) {
        moveToken_ = joystick->moved.Subscribe(this, &PanelTutoScript::Moved);
    } else if (!on && moveToken_ != 0) {
        if (joystick) {
            joystick->moved.Unsubscribe(moveToken_);
        }
        moveToken_ = 0;
    }
}

void PanelTutoScript::ListenJump(bool on) {
    if (on && jump && tapToken_ == 0) {
        tapToken_ = jump->touchStart.Subscribe(this, &PanelTutoScript::Tapped);
    } else if (!on && tapToken_ != 0) {
        if (jump) {
            jump->touchStart.Unsubscribe(tapToken_);
        }
        tapToken_ = 0;
    }
}

void PanelTutoScript::Hint(int index, bool shown) {
    // A list that is too short or has an empty slot just shows no hint. Only the upper bound is
    // checked, so `index` must not be negative.
    if (index < static_cast<int>(value.size()) && value[static_cast<size_t>(index)]) {
        value[static_cast<size_t>(index)]->SetActive(shown);
    }
}

void PanelTutoScript::Prompt(int entry) {
    if (valueText) {
        valueText->text = LanguageScript::get_string(entry);
    }
}

}  // namespace game
