#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiLayout.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class GameObject;
UiLayout ComputeUiLayout(const GameObject& object);
UiLayout ComputeUiLayoutUnder(const GameObject& object, const UiLayout& parentLayout);

// Where a UI element sits: anchors on its parent's rectangle, a pivot, an offset from the
// anchors and a size beyond them. The layout is worked out from the parent chain on demand.
//
// The object's Transform carries the element's localPosition (the pivot relative to the
// parent's pivot, in canvas units) and its scale; moving the Transform (an animation clip,
// game code) moves anchoredPosition with it. At the first layout anchoredPosition wins.
class RectTransform : public Component {
public:
    static constexpr uint32_t kRole = kRoleRectTransform;
    using RoleOwner = RectTransform;
    RectTransform() { AddRole(kRole); }
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // The rectangle in the element's own space (its pivot at the origin), in canvas units.
    Rect rect() const;
    // The rectangle on screen, pixels from the bottom left (rotation is not applied).
    Rect screenRect() const;
    // The pivot on screen.
    glm::vec2 screenPosition() const;
    // Places the pivot at a screen point by changing anchoredPosition.
    void SetScreenPosition(glm::vec2 pixels);
    // Pixels per unit of this element's own space (canvas scale times the scale chain).
    glm::vec2 screenScale() const;

    glm::vec2 localPosition() const;
    void SetLocalPosition(glm::vec2 local);
    // Sets sizeDelta so that the element is this large whatever its anchors.
    void SetSize(glm::vec2 size);

    // The nearest canvas up the chain (this object included), or null.
    Canvas* canvas() const;

private:
    friend UiLayout ComputeUiLayoutUnder(const GameObject& object, const UiLayout& parentLayout);

    // What the layout last wrote into the Transform, to notice moves made by others.
    mutable glm::vec2 writtenLocal_{0.0f};
    mutable bool synced_ = false;
};

// The layout of any object under a canvas: a RectTransform lays out on its anchors, a root
// canvas covers the screen, and a plain object spans its parent, offset by its Transform.
UiLayout ComputeUiLayout(const GameObject& object);
// The same when the parent's layout is known already: a pass down a tree lays each element
// out once instead of once more for every descendant.
UiLayout ComputeUiLayoutUnder(const GameObject& object, const UiLayout& parentLayout);
Rect ScreenRectOf(const GameObject& object);

}  // namespace engine
