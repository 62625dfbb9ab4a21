#pragma once

#include "engine/core/Component.h"

namespace engine {

struct PointerEvent;

// A UI element that answers to pointers within its rectangle: presses (buttons, touch
// controls) and drags (scroll views, sliders, the joystick). The UI system routes pointers to
// the nearest one up the chain from the topmost element under the pointer.
class UiBehaviour : public Component {
public:
    static constexpr uint32_t kRole = kRoleUiBehaviour;
    using RoleOwner = UiBehaviour;
    UiBehaviour() { AddRole(kRole); }
    // False greys the element out: it still catches pointers but does nothing with them.
    virtual bool interactable() const { return true; }
    virtual bool receivesPresses() const { return false; }
    virtual bool receivesDrags() const { return false; }

    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    // A press released over the element that took it.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
