#pragma once

#include "engine/core/Runtime.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace engine {

class TouchButton;
class TouchJoystick;
class UiSystem;

// The input of a world. The host (or a test) queues what the devices did between frames; at
// the start of each frame the system applies it, plays the input script's actions stamped
// with that frame number, routes pointers to the UI, maps keys and the gamepad onto the touch
// controls, and lets every joystick report. Everything happens before the frame's updates.
class InputSystem : public RuntimeSystem {
public:
    explicit InputSystem(Runtime& runtime);

    // Before every other system's start of frame, so they see this frame's input.
    int order() const override { return -100; }
    void BeginFrame() override;

    void QueueKey(KeyCode key, bool down);
    void QueueGamepadButton(GamepadButton button, bool down);
    // Axes are levels, not events: the latest value counts.
    void SetGamepadAxis(GamepadAxis axis, float value);
    // Pointer ids: 0, 1... for fingers, PointerEvent::kMouse for the mouse.
    void QueuePointerDown(int pointer, glm::vec2 position);
    void QueuePointerMove(int pointer, glm::vec2 position);
    void QueuePointerUp(int pointer, glm::vec2 position);
    // Lets go of everything held (the window lost focus).
    void QueueReleaseAll();

    void SetScript(InputScript script);
    const InputScript& script() const { return script_; }

    const InputState& state() const { return state_; }
    // The stick that keys, the gamepad or the script gave the joysticks this frame.
    glm::vec2 drivenStick() const { return drivenStick_; }

    void Add(TouchJoystick& joystick);
    void Remove(TouchJoystick& joystick);
    void Add(TouchButton& button);
    void Remove(TouchButton& button);
    const std::vector<TouchJoystick*>& joysticks() const { return joysticks_; }
    const std::vector<TouchButton*>& buttons() const { return buttons_; }

private:
    enum class Source { Key, Button, PointerDown, PointerMove, PointerUp };
    struct Queued {
        Source source = Source::Key;
        int code = 0;
        bool down = false;
        glm::vec2 position{0.0f};
    };

    void StartFrameState();
    void PlayScript(uint64_t frame);
    void PlayAction(const InputScript::Action& action);
    void Apply(const Queued& event);
    void ApplyPointer(const Queued& event);
    void DriveControls();
    // Arrows and the d-pad move the UI's focus, Return and the south button press it.
    void NavigateUi();
    void PressScriptButton(const std::string& name, bool held);

    Runtime& runtime_;
    UiSystem& ui_;
    InputState state_;
    std::vector<Queued> queue_;
    std::vector<Queued> applying_;
    InputScript script_;
    size_t scriptCursor_ = 0;
    std::optional<glm::vec2> scriptStick_;
    bool releaseBack_ = false;
    glm::vec2 drivenStick_{0.0f};
    std::vector<TouchJoystick*> joysticks_;
    std::vector<TouchButton*> buttons_;
    std::vector<TouchJoystick*> ticking_;
};

}  // namespace engine
