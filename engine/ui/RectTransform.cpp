/*
 * Finds where a UI object lies by climbing to a root canvas or the screen, then composing origin,
 * scale and rectangle on the way back down. For a RectTransform, that step also reconciles the
 * anchors with the Transform's local position, so even const queries can write to both. Nothing is
 * cached here: each getter walks the ancestors again. SetScreenPosition converts pixels to the
 * parent's space and hands over to SetLocalPosition, which needs a layout both before and after
 * its change.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {
namespace {

UiLayout ScreenLayout() {
    UiLayout layout;
    layout.rect.max = glm::vec2(static_cast<float>(Application::screenWidth()),
                                static_cast<float>(Application::screenHeight()));
    return layout;
}

// The offset is in parent units: under origin 960 and scale 2, a local x of 10 lands at pixel 980.
UiLayout Place(const UiLayout& parent, glm::vec2 local, glm::vec2 scale, Rect rect) {
    UiLayout layout;
    layout.origin = parent.origin + parent.scale * local;
    layout.scale = parent.scale * scale;
    layout.rect = rect;
    return layout;
}

glm::vec2 Xy(const glm::vec3& v) {
    return {v.x, v.y};
}

// Where the anchors put the pivot, and the size, in the parent's space.
struct AnchorPlacement {
    glm::vec2 pivotPoint;
    glm::vec2 size;
};

// With a parent spanning -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the size is
// 180 and the pivot point 0.
AnchorPlacement PlaceOnAnchors(const RectTransform& rt, const Rect& parentRect) {
    glm::vec2 lo = parentRect.min + rt.anchorMin * parentRect.size();
    glm::vec2 hi = parentRect.min + rt.anchorMax * parentRect.size();
    AnchorPlacement p;
    p.size = (hi - lo) + rt.sizeDelta;
    p.pivotPoint = lo + (hi - lo) * rt.pivot;
    return p;
}

// The rectangle is relative to its pivot: pivot 0.25 and size 100 span -25 to 75.
Rect OwnRect(glm::vec2 pivot, glm::vec2 size) {
    return Rect{-pivot * size, (1.0f - pivot) * size};
}

const Canvas* RootCanvasOn(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

UiLayout RootCanvasLayout(const Canvas& canvas) {
    UiLayout layout;
    layout.origin = ScreenLayout().rect.max * 0.5f;
    layout.scale = glm::vec2(canvas.scaleFactor());
    layout.rect = OwnRect(glm::vec2(0.5f), canvas.size());
    return layout;
}

}  // namespace

UiLayout ComputeUiLayout(const GameObject& object) {
    // A root canvas ends the climb; its own Transform and any ancestors play no part.
    if (const Canvas* canvas = RootCanvasOn(object)) {
        return RootCanvasLayout(*canvas);
    }
    GameObject* parent = object.parent();
    return ComputeUiLayoutUnder(object, parent ? ComputeUiLayout(*parent) : ScreenLayout());
}

UiLayout ComputeUiLayoutUnder(const GameObject& object, const UiLayout& parentLayout) {
    if (const Canvas* canvas = RootCanvasOn(object)) {
        return RootCanvasLayout(*canvas);
    }
    const Transform& t = object.transform();
    glm::vec2 scale = Xy(t.localScale());
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        AnchorPlacement p = PlaceOnAnchors(*rt, parentLayout.rect);
        glm::vec2 local = p.pivotPoint + rt->anchoredPosition;
        glm::vec2 current = Xy(t.localPosition());
        // A position that differs from the last one written was set from outside. If 50 was
        // written and 70 is found while the anchors still give 50, anchoredPosition grows by 20.
        // Before the first sync there is nothing to compare with, so the anchors win.
        if (rt->synced_ && current != rt->writtenLocal_) {
            // Someone moved the Transform: keep their position and follow it from now on.
            const_cast<RectTransform*>(rt)->anchoredPosition += current - local;
            local = current;
        }
        // Written only on a difference, with z kept. When just the parent's size changed, the
        // Transform still holds the last written value and the anchors move it here.
        if (!rt->synced_ || current != local) {
            Transform& writable = const_cast<Transform&>(t);
            writable.SetLocalPosition(glm::vec3(local, t.localPosition().z));
        }
        rt->writtenLocal_ = local;
        rt->synced_ = true;
        return Place(parentLayout, local, scale, OwnRect(rt->pivot, p.size));
    }
    // Without a RectTransform the object hands its parent's rectangle on to its children, moved
    // and scaled by its own Transform.
    glm::vec2 local = Xy(t.localPosition());
    Rect spanned{parentLayout.rect.min, parentLayout.rect.max};
    return Place(parentLayout, local, scale, spanned);
}

Rect ScreenRectOf(const GameObject& object) {
    UiLayout layout = ComputeUiLayout(object);
    glm::vec2 a = layout.origin + layout.scale * layout.rect.min;
    glm::vec2 b = layout.origin + layout.scale * layout.rect.max;
    // A negative scale mirrors the element; the rectangle stays well formed.
    return Rect{glm::min(a, b), glm::max(a, b)};
}

Rect RectTransform::rect() const {
    return ComputeUiLayout(gameObject()).rect;
}

Rect RectTransform::screenRect() const {
    return ScreenRectOf(gameObject());
}

glm::vec2 RectTransform::screenPosition() const {
    return ComputeUiLayout(gameObject()).origin;
}

glm::vec2 RectTransform::screenScale() const {
    return ComputeUiLayout(gameObject()).scale;
}

void RectTransform::SetScreenPosition(glm::vec2 pixels) {
    GameObject* parent = gameObject().parent();
    UiLayout parentLayout = parent ? ComputeUiLayout(*parent) : ScreenLayout();
    glm::vec2 scale = parentLayout.scale;
    glm::vec2 local = localPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // On an axis with zero scale no local value can reach the pixel, so the current one stays.
        if (scale[axis] != 0.0f) {
            local[axis] = (pixels[axis] - parentLayout.origin[axis]) / scale[axis];
        }
    }
    SetLocalPosition(local);
}

glm::vec2 RectTransform::localPosition() const {
    // Called for its side effect: it brings the Transform up to date before it is read.
    ComputeUiLayout(gameObject());
    return Xy(transform().localPosition());
}

void RectTransform::SetLocalPosition(glm::vec2 local) {
    glm::vec2 current = localPosition();
    anchoredPosition += local - current;
    ComputeUiLayout(gameObject());
}

void RectTransform::SetSize(glm::vec2 size) {
    GameObject* parent = gameObject().parent();
    Rect parentRect = parent ? ComputeUiLayout(*parent).rect : ScreenLayout().rect;
    // Inverts the anchor sizing: for 300 wide in a 1000 wide parent with anchors 0 and 1,
    // sizeDelta becomes -700.
    sizeDelta = size - (anchorMax - anchorMin) * parentRect.size();
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

}  // namespace engine
