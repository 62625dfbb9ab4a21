/*
 * Collects device events between frames and turns them into one InputState a frame, with press and
 * release edges. The Queue methods only append to queue_; BeginFrame() clears the last frame's
 * edges, plays due script actions, applies the queue in order and then drives the UI focus and the
 * touch controls from the result. Script keys and pointers join the same queue, while script
 * sticks, buttons and clicks act at once. Joysticks and buttons are held as plain pointers, so
 * they must be removed before they are destroyed.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ControlMapping.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {
namespace {

// Touches and queued events a frame normally holds; reserved so that steady frames do not
// allocate.
constexpr size_t kReserve = 16;

}  // namespace

// The UI system is created here, not during a frame: systems must not be added while the
// runtime walks them.
InputSystem::InputSystem(Runtime& runtime)
    : runtime_(runtime), ui_(runtime.GetOrCreateSystem<UiSystem>()) {
    queue_.reserve(kReserve);
    applying_.reserve(kReserve);
    state_.touches.reserve(kReserve);
}

void InputSystem::QueueKey(KeyCode key, bool down) {
    // None and Count are not real keys; Count would also be out of range for the bitsets when the
    // event is applied.
    if (key != KeyCode::None && key != KeyCode::Count) {
        queue_.push_back({Source::Key, static_cast<int>(key), down, {}});
    }
}

void InputSystem::QueueGamepadButton(GamepadButton button, bool down) {
    if (button != GamepadButton::Count) {
        queue_.push_back({Source::Button, static_cast<int>(button), down, {}});
    }
}

void InputSystem::SetGamepadAxis(GamepadAxis axis, float value) {
    if (axis != GamepadAxis::Count) {
        // Written straight to the state, without the queue, so the value is visible at once and
        // stays until the next call.
        state_.axes[static_cast<size_t>(axis)] = std::clamp(value, -1.0f, 1.0f);
    }
}

void InputSystem::QueuePointerDown(int pointer, glm::vec2 position) {
    queue_.push_back({Source::PointerDown, pointer, true, position});
}

void InputSystem::QueuePointerMove(int pointer, glm::vec2 position) {
    // The down flag has no effect on pointer events, which ApplyPointer() tells apart by source.
    queue_.push_back({Source::PointerMove, pointer, true, position});
}

void InputSystem::QueuePointerUp(int pointer, glm::vec2 position) {
    queue_.push_back({Source::PointerUp, pointer, false, position});
}

// Queues releases instead of clearing the held state, so that the next BeginFrame() reports them
// as ordinary up edges and the UI hears that its pointers were lifted.
void InputSystem::QueueReleaseAll() {
    for (int k = 0; k < kKeyCount; ++k) {
        if (state_.keys.test(static_cast<size_t>(k))) {
            queue_.push_back({Source::Key, k, false, {}});
        }
    }
    for (int b = 0; b < kGamepadButtonCount; ++b) {
        if (state_.buttons.test(static_cast<size_t>(b))) {
            queue_.push_back({Source::Button, b, false, {}});
        }
    }
    for (const Touch& t : state_.touches) {
        // An ended touch has had its release already and is dropped at the next frame start.
        if (t.phase != TouchPhase::Ended) {
            queue_.push_back({Source::PointerUp, t.fingerId, false, t.position});
        }
    }
    if (state_.mouseHeld) {
        queue_.push_back({Source::PointerUp, PointerEvent::kMouse, false, state_.mousePosition});
    }
    // Axes have no release edge to report, so they drop to zero immediately.
    state_.axes.fill(0.0f);
}

void InputSystem::SetScript(InputScript script) {
    // Playback restarts from the first action and a stick held by the old script is let go.
    // Actions stamped with frames already past all play at the next BeginFrame(). releaseBack_ is
    // kept, so a back press already made still gets its release.
    script_ = std::move(script);
    scriptCursor_ = 0;
    scriptStick_.reset();
}

void InputSystem::Add(TouchJoystick& joystick) {
    // A second entry would make the joystick tick twice a frame.
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end()) {
        joysticks_.push_back(&joystick);
    }
}

void InputSystem::Remove(TouchJoystick& joystick) {
    std::erase(joysticks_, &joystick);
}

void InputSystem::Add(TouchButton& button) {
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) {
        buttons_.push_back(&button);
    }
}

void InputSystem::Remove(TouchButton& button) {
    std::erase(buttons_, &button);
}

void InputSystem::StartFrameState() {
    state_.keysDown.reset();
    state_.keysUp.reset();
    state_.buttonsDown.reset();
    state_.buttonsUp.reset();
    state_.mouseDown = false;
    state_.mouseUp = false;
    // Ended touches stay visible for one frame and go here. This must precede the loop below,
    // which would turn them into Stationary touches that no further event ends.
    std::erase_if(state_.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : state_.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    if (releaseBack_) {
        // The script's back press lasts one frame.
        releaseBack_ = false;
        // Put at the front so that the release comes before anything queued since. If the host has
        // pressed Escape again, or the script presses back in this frame too, the key is let go
        // and then pressed, and the new press still makes an edge.
        queue_.insert(queue_.begin(), {Source::Key, static_cast<int>(KeyCode::Escape), false, {}});
    }
}

// Every registered button with this name is set; only when there is none is the name tried as an
// object path.
void InputSystem::PressScriptButton(const std::string& name, bool held) {
    bool found = false;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->buttonName == name) {
            buttons_[i]->SetScriptHeld(held);
            found = true;
        }
    }
    if (found) {
        return;
    }
    if (GameObject* object = UiSystem::FindByPath(name)) {
        if (auto* button = object->GetComponent<TouchButton>();
            button && button->isActiveAndEnabled()) {
            button->SetScriptHeld(held);
            return;
        }
    }
    Log::Warning("input script, frame {}: no active touch button '{}'", runtime_.clock().frameCount,
                 name);
}

void InputSystem::PlayAction(const InputScript::Action& action) {
    switch (action.kind) {
        case InputScript::Kind::Joystick:
            // Holds over later frames until released or replaced. A script stick of (0, 0) still
            // overrides keys and gamepad, because DriveControls() tests whether a value is
            // present, not its size.
            scriptStick_ = action.vector;
            break;
        case InputScript::Kind::JoystickRelease:
            scriptStick_.reset();
            break;
        case InputScript::Kind::ButtonDown:
            PressScriptButton(action.name, true);
            break;
        case InputScript::Kind::ButtonUp:
            PressScriptButton(action.name, false);
            break;
        case InputScript::Kind::Back:
            // Goes through the queue like a real Escape press, so it is applied later in this same
            // BeginFrame(); the flag makes the next frame queue the release.
            queue_.push_back({Source::Key, static_cast<int>(KeyCode::Escape), true, {}});
            releaseBack_ = true;
            break;
        case InputScript::Kind::Click: {
            // Runs immediately, before this frame's queue is applied. A "keyDown" earlier in the
            // same frame of the script therefore takes effect after the click.
            ClickResult result = ui_.ClickPath(action.name);
            if (result != ClickResult::Clicked) {
                Log::Warning("input script, frame {}: click on '{}': {}", action.frame, action.name,
                             ToString(result));
            }
            break;
        }
        case InputScript::Kind::KeyDown:
        case InputScript::Kind::KeyUp:
            QueueKey(action.key, action.kind == InputScript::Kind::KeyDown);
            break;
        case InputScript::Kind::PointerDown:
            QueuePointerDown(action.pointer, action.vector);
            break;
        case InputScript::Kind::PointerMove:
            QueuePointerMove(action.pointer, action.vector);
            break;
        case InputScript::Kind::PointerUp:
            QueuePointerUp(action.pointer, action.vector);
            break;
    }
}

void InputSystem::PlayScript(uint64_t frame) {
    // Refers to script_'s own vector, so if an action replaces the script, the loop goes on with
    // the new one from the cursor that SetScript() reset.
    const auto& actions = script_.actions();
    // Using <= rather than == still plays an action whose frame number was skipped. The cursor
    // moves on before the action runs, so a reset made by that action is not overwritten.
    while (scriptCursor_ < actions.size() && actions[scriptCursor_].frame <= frame) {
        // Copied: a click may run code that replaces the script.
        InputScript::Action action = actions[scriptCursor_++];
        PlayAction(action);
    }
}

void InputSystem::ApplyPointer(const Queued& e) {
    int id = e.code;
    if (id == PointerEvent::kMouse) {
        state_.mousePosition = e.position;
        if (e.source == Source::PointerDown) {
            state_.mouseHeld = true;
            state_.mouseDown = true;
        } else if (e.source == Source::PointerUp) {
            // A release with no press before it is not reported as an edge.
            state_.mouseUp = state_.mouseHeld;
            state_.mouseHeld = false;
        }
    } else {
        auto touch = std::find_if(state_.touches.begin(), state_.touches.end(),
                                  [id](const Touch& t) { return t.fingerId == id; });
        // A second press with a known finger id restarts that touch, keeping one entry per finger.
        // Moves and releases of an unknown finger leave the touches alone but are still passed to
        // the UI.
        if (e.source == Source::PointerDown) {
            if (touch == state_.touches.end()) {
                state_.touches.push_back(Touch{id, e.position, glm::vec2(0.0f), TouchPhase::Began});
            } else {
                *touch = Touch{id, e.position, glm::vec2(0.0f), TouchPhase::Began};
            }
        } else if (touch != state_.touches.end()) {
            // Several moves in one frame add up: from x = 10 to 14 and then 20 gives 4 + 6 = 10.
            // The delta must be taken before the position is overwritten.
            touch->deltaPosition += e.position - touch->position;
            touch->position = e.position;
            if (e.source == Source::PointerUp) {
                touch->phase = TouchPhase::Ended;
            } else if (touch->phase != TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
        }
    }
    // The UI is told after the state has changed, so code it runs in response reads the pointer's
    // new position.
    switch (e.source) {
        case Source::PointerDown:
            ui_.PointerDown(id, e.position);
            break;
        case Source::PointerMove:
            ui_.PointerMove(id, e.position);
            break;
        case Source::PointerUp:
            ui_.PointerUp(id, e.position);
            break;
        default:
            break;
    }
}

void InputSystem::Apply(const Queued& e) {
    switch (e.source) {
        case Source::Key: {
            size_t k = static_cast<size_t>(e.code);
            // Edges are set only on a real change, so repeated downs of a held key make no new
            // press. A press and release within one frame set both keysDown and keysUp and leave
            // the key not held, so a quick tap is not lost.
            if (e.down && !state_.keys.test(k)) {
                state_.keysDown.set(k);
            } else if (!e.down && state_.keys.test(k)) {
                state_.keysUp.set(k);
            }
            state_.keys.set(k, e.down);
            break;
        }
        case Source::Button: {
            size_t b = static_cast<size_t>(e.code);
            // Same edge rule as for keys.
            if (e.down && !state_.buttons.test(b)) {
                state_.buttonsDown.set(b);
            } else if (!e.down && state_.buttons.test(b)) {
                state_.buttonsUp.set(b);
            }
            state_.buttons.set(b, e.down);
            break;
        }
        default:
            ApplyPointer(e);
            break;
    }
}

void InputSystem::DriveControls() {
    // The gamepad's east button is the back key, as Escape is.
    if (state_.buttonDown(GamepadButton::East)) {
        // Only the press edge is copied: GetKeyDown(Escape) sees the east button, while
        // GetKey(Escape) does not.
        state_.keysDown.set(static_cast<size_t>(KeyCode::Escape));
    }
    NavigateUi();
    // The script's stick comes first, then the keyboard, then the gamepad.
    drivenStick_ = scriptStick_ ? *scriptStick_ : ControlMapping::Stick(state_);
    bool jump = ControlMapping::JumpHeld(state_);
    bool fire = ControlMapping::ThrowHeld(state_);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->buttonName == "Jump") {
            // Sent every frame, false included, so that letting go of the key also reaches the
            // button.
            buttons_[i]->SetExternalHeld(jump);
        } else if (buttons_[i]->buttonName == "Throw") {
            buttons_[i]->SetExternalHeld(fire);
        }
    }
    // Reports may switch controls off (and out of the list): walk a copy.
    ticking_.assign(joysticks_.begin(), joysticks_.end());
    for (TouchJoystick* joystick : ticking_) {
        // The copy can still name a joystick that an earlier Tick() switched off or marked for
        // destruction, so each is checked just before its turn.
        if (joystick->isActiveAndEnabled() && !joystick->markedForDestroy()) {
            joystick->SetExternal(drivenStick_);
            joystick->Tick();
        }
    }
}

void InputSystem::NavigateUi() {
    glm::vec2 step = ControlMapping::NavigationStep(state_);
    bool submit = ControlMapping::SubmitPressed(state_);
    // Asked only on a press: a frame without one costs the UI nothing.
    if ((step == glm::vec2(0.0f) && !submit) || !ui_.hasNavigation()) {
        return;
    }
    // The focus moves before the submit, so an arrow and Return in one frame press the newly
    // focused item.
    if (step != glm::vec2(0.0f)) {
        ui_.Navigate(step);
    }
    if (submit) {
        ui_.Submit();
    }
}

void InputSystem::BeginFrame() {
    StartFrameState();
    // Must run before the swap, so that keys and pointers queued by the script are applied in this
    // frame, after the host's events.
    PlayScript(runtime_.clock().frameCount);
    // Events queued by code that runs during the loop land in queue_ and wait for the next frame,
    // leaving the list being walked untouched. Swapping also lets both vectors keep their storage.
    applying_.swap(queue_);
    for (const Queued& e : applying_) {
        Apply(e);
    }
    // Without this, the next swap would bring the old events back as queued ones.
    applying_.clear();
    // Comes last because it reads the finished state, including this frame's edges.
    DriveControls();
}

}  // namespace engine
