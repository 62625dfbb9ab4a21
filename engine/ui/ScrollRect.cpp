/*
 * Scrolls a content rectangle behind a view rectangle by moving the content's anchoredPosition.
 * The position is not stored: it is worked out from the two screen rectangles at each call, so
 * content moved by other code is picked up too. Every setter and the drag handler end in
 * SetNormalizedPosition, which does the moving and the notifying.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

const RectTransform* ScrollRect::view() const {
    if (viewport) {
        return viewport.get();
    }
    return GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* v = view();
    if (!content || !v) {
        return glm::vec2(0.0f);
    }
    Rect viewRect = v->screenRect();
    Rect contentRect = content->screenRect();
    // How far the content exceeds the view on each axis. Zero or less means nothing to scroll, and
    // that axis reports 0, which also avoids dividing by zero.
    glm::vec2 hidden = contentRect.size() - viewRect.size();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (hidden[axis] > 0.0f) {
            // With the view starting at 0 and 100 wide, and content from -50 to 250, hidden is 200
            // and the result is (0 + 50) / 200 = 0.25.
            result[axis] =
                std::clamp((viewRect.min[axis] - contentRect.min[axis]) / hidden[axis], 0.0f, 1.0f);
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    const RectTransform* v = view();
    if (!content || !v) {
        return;
    }
    // Read before the content moves, to tell below whether anything changed.
    glm::vec2 before = normalizedPosition();
    Rect viewRect = v->screenRect();
    Rect contentRect = content->screenRect();
    // Floored at zero, so content smaller than the view is lined up with the view's lower left
    // edge.
    glm::vec2 hidden = glm::max(contentRect.size() - viewRect.size(), glm::vec2(0.0f));
    glm::vec2 clamped = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
    glm::vec2 wantedMin = viewRect.min - hidden * clamped;
    glm::vec2 screenDelta = wantedMin - contentRect.min;
    if (!horizontal) {
        screenDelta.x = 0.0f;
    }
    if (!vertical) {
        screenDelta.y = 0.0f;
    }
    // The content moves in its parent's units.
    GameObject* parent = content->gameObject().parent();
    // The delta is in screen pixels while anchoredPosition is in the parent's units: 50 pixels
    // under a parent scale of 2 are 25 units.
    glm::vec2 parentScale = parent ? ComputeUiLayout(*parent).scale : glm::vec2(1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (parentScale[axis] != 0.0f) {
            content->anchoredPosition[axis] += screenDelta[axis] / parentScale[axis];
        }
    }
    // Measured again instead of taken from the request, since a locked axis or the clamp may have
    // kept the content where it was.
    glm::vec2 after = normalizedPosition();
    if (after != before) {
        InvokeAll(onValueChanged, after);
        valueChanged.Raise(after);
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    const RectTransform* v = view();
    if (!content || !v) {
        return;
    }
    glm::vec2 hidden = content->screenRect().size() - v->screenRect().size();
    glm::vec2 position = normalizedPosition();
    // Dragging the content right shows more of its left side.
    for (int axis = 0; axis < 2; ++axis) {
        if (hidden[axis] > 0.0f) {
            // With 200 pixels hidden, a drag of 20 to the right lowers the position by 0.1, which
            // moves the content by those same 20 pixels.
            position[axis] -= event.delta[axis] / hidden[axis];
        }
    }
    SetNormalizedPosition(position);
}

}  // namespace engine
