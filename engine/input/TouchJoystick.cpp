#include "engine/input/TouchJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

glm::vec2 ClampLength(glm::vec2 v, float maxLength) {
    float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

}  // namespace

TouchJoystick::Geometry TouchJoystick::Measure() const {
    // Each part is laid out once here, and what follows reads these.
    const RectTransform* base = baseRect ? baseRect.get() : GetComponent<RectTransform>();
    Geometry g;
    float fromBase = 0.0f;
    if (base) {
        Rect rect = base->screenRect();
        g.centre = rect.center();
        fromBase = rect.width() * 0.5f;
    }
    if (const RectTransform* knob = knobRect.get()) {
        UiLayout layout = ComputeUiLayout(knob->gameObject());
        glm::vec2 a = layout.origin + layout.scale * layout.rect.min;
        glm::vec2 b = layout.origin + layout.scale * layout.rect.max;
        g.knobWidth = std::max(a.x, b.x) - std::min(a.x, b.x);
        g.knobAt = layout.origin;
    }
    if (radius > 0.0f) {
        g.radius = radius;
    } else {
        // Measured on screen, so that the knob keeps to its ring at any canvas scale.
        fromBase -= g.knobWidth * 0.5f;
        g.radius = fromBase > 0.0f ? fromBase : 1.0f;
    }
    return g;
}

float TouchJoystick::radiusPixels() const {
    return Measure().radius;
}

void TouchJoystick::PlaceKnob(const Geometry& g, glm::vec2 offsetPixels) {
    RectTransform* knob = knobRect.get();
    glm::vec2 target = g.centre + offsetPixels;
    // Already there (a stick held still, or at rest): nothing to lay out again.
    if (knob && target != g.knobAt) {
        knob->SetScreenPosition(target);
    }
}

void TouchJoystick::FollowPointer(glm::vec2 position) {
    Geometry g = Measure();
    glm::vec2 offset = ClampLength(position - g.centre, g.radius);
    pointerValue_ = offset / g.radius;
    PlaceKnob(g, offset);
}

void TouchJoystick::OnPointerDown(const PointerEvent& event) {
    if (pointerHeld_) {
        // A second finger in the area does not take the stick over.
        return;
    }
    pointerHeld_ = true;
    pointerId_ = event.pointerId;
    if (floating) {
        if (RectTransform* base = baseRect.get()) {
            base->SetScreenPosition(event.position);
        }
    }
    FollowPointer(event.position);
}

void TouchJoystick::OnDrag(const PointerEvent& event) {
    if (pointerHeld_ && event.pointerId == pointerId_) {
        FollowPointer(event.position);
    }
}

void TouchJoystick::OnPointerUp(const PointerEvent& event) {
    if (pointerHeld_ && event.pointerId == pointerId_) {
        pointerHeld_ = false;
        pointerValue_ = glm::vec2(0.0f);
    }
}

void TouchJoystick::SetExternal(glm::vec2 value) {
    external_ = ClampLength(value, 1.0f);
}

void TouchJoystick::Tick() {
    bool externalHeld = external_ != glm::vec2(0.0f);
    bool held = pointerHeld_ || externalHeld;
    glm::vec2 v = pointerHeld_ ? pointerValue_ : external_;
    if (glm::length(v) < deadZone) {
        v = glm::vec2(0.0f);
    }
    // On the frame of release the knob stays put until the move-end has gone out.
    if (!pointerHeld_ && !(held_ && !held)) {
        Geometry g = Measure();
        PlaceKnob(g, v * g.radius);
    }
    if (held && !held_) {
        held_ = true;
        InvokeAll(onMoveStart);
        moveStarted.Raise();
    }
    value_ = v;
    // A stick held at its centre reports nothing: there is no direction to give.
    if (held && v != glm::vec2(0.0f)) {
        InvokeAll(onMove, v);
        moved.Raise(v);
    }
    if (!held && held_) {
        Release();
    }
}

void TouchJoystick::Release() {
    held_ = false;
    value_ = glm::vec2(0.0f);
    // The move-end goes out while the base and the knob are still where they were let go, so
    // that its handlers can start from there (the decoy slides back from the base).
    InvokeAll(onMoveEnd);
    moveEnded.Raise();
    if (floating) {
        if (RectTransform* base = baseRect.get()) {
            base->anchoredPosition = baseRest_;
        }
    }
    PlaceKnob(Measure(), glm::vec2(0.0f));
}

void TouchJoystick::Awake() {
    if (RectTransform* base = baseRect.get()) {
        baseRest_ = base->anchoredPosition;
    }
}

void TouchJoystick::OnEnable() {
    UiBehaviour::OnEnable();
    Runtime::Current().GetOrCreateSystem<InputSystem>().Add(*this);
}

void TouchJoystick::OnDisable() {
    UiBehaviour::OnDisable();
    pointerHeld_ = false;
    pointerValue_ = glm::vec2(0.0f);
    external_ = glm::vec2(0.0f);
    // Whoever listened must not think the stick is still held.
    if (held_) {
        Release();
    }
    if (InputSystem* input = Runtime::Current().FindSystem<InputSystem>()) {
        input->Remove(*this);
    }
}

}  // namespace engine
