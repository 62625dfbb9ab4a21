#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RectTransform;

// The on-screen stick: a touch in its area drags the knob within `radius` pixels of the base,
// and while it is held the stick reports its move (a 2-vector, length 1 at full deflection)
// every frame, then a move-end on release. Keys, a gamepad or an input script can hold it too.
class TouchJoystick : public UiBehaviour {
public:
    // The base and the knob drawn for the stick; both optional.
    Ref<RectTransform> baseRect;
    Ref<RectTransform> knobRect;
    // Pixels from the base's centre to full deflection; 0 keeps the whole knob inside the base
    // (half the base's width less half the knob's).
    float radius = 0.0f;
    // Floating: the base jumps under the finger where the touch starts.
    bool floating = false;
    // Deflections shorter than this fraction report nothing.
    float deadZone = 0.05f;
    std::vector<PersistentCall> onMoveStart;
    // Receivers with a 2-vector operation of the bound name get the move.
    std::vector<PersistentCall> onMove;
    std::vector<PersistentCall> onMoveEnd;
    Event<> moveStarted;
    Event<glm::vec2> moved;
    Event<> moveEnded;

    bool isHeld() const { return held_; }
    // Held by a finger or the mouse, not by keys, a gamepad or a script.
    bool isPointerHeld() const { return pointerHeld_; }
    glm::vec2 value() const { return value_; }
    float radiusPixels() const;

    // Held from outside the screen (keys, gamepad, script) this frame; zero lets go.
    void SetExternal(glm::vec2 value);
    // Reports this frame's state: the input system calls it once per frame, before updates.
    void Tick();

    bool receivesPresses() const override { return true; }
    bool receivesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Where the stick is on screen this moment: the base's centre, the ring's radius and the
    // knob's place and width.
    struct Geometry {
        glm::vec2 centre{0.0f};
        float radius = 1.0f;
        glm::vec2 knobAt{0.0f};
        float knobWidth = 0.0f;
    };
    Geometry Measure() const;
    void FollowPointer(glm::vec2 position);
    void PlaceKnob(const Geometry& geometry, glm::vec2 offsetPixels);
    void Release();

    int pointerId_ = 0;
    bool pointerHeld_ = false;
    glm::vec2 pointerValue_{0.0f};
    glm::vec2 external_{0.0f};
    glm::vec2 value_{0.0f};
    bool held_ = false;
    glm::vec2 baseRest_{0.0f};
};

}  // namespace engine
