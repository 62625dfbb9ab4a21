#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

// The root of a screen-space UI: laid out at a reference resolution and scaled to the screen;
// canvases with a higher sorting order draw (and take touches) on top.
class Canvas : public Component {
public:
    static constexpr uint32_t kRole = kRoleCanvas;
    using RoleOwner = Canvas;
    Canvas() { AddRole(kRole); }
    static constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};

    glm::vec2 referenceResolution = kReferenceResolution;
    // 0 scales by the width ratio, 1 by the height ratio, in between a logarithmic blend.
    float matchWidthOrHeight = 0.5f;
    // Off: one canvas unit is one pixel.
    bool scaleWithScreenSize = true;
    int sortingOrder = 0;
    // A canvas inside another draws in its parent's turn; with this on it draws (and takes
    // touches) in the turn of its own sorting order, still laid out in its parent's space: a
    // pop-up inside a scrolling section can then cover the bars drawn after that section.
    bool overrideSorting = false;
    // Keys and the gamepad move a focus between this canvas's buttons (menus, not the HUD of
    // a level, where the same keys steer the character).
    bool navigation = false;

    // Pixels per canvas unit at the current screen size.
    float scaleFactor() const;
    // The canvas's size in canvas units (the screen divided by the scale factor).
    glm::vec2 size() const;
    // True when no ancestor carries a canvas: this one maps straight onto the screen.
    bool isRootCanvas() const;
    // A nested canvas with overrideSorting that its parents' walk would reach (no canvas
    // above it is switched off): it takes a turn of its own.
    bool sortsApart() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ScaleInputs {
        float width = -1.0f;
        float height = -1.0f;
        glm::vec2 reference{0.0f};
        float match = -1.0f;
        bool operator==(const ScaleInputs&) const = default;
    };
    mutable ScaleInputs scaleInputs_;
    mutable float scale_ = 1.0f;
};

}  // namespace engine
