#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class RectTransform;

// A view onto content larger than itself, scrolled by dragging or by setting the normalized
// position: (0, 0) shows the content's bottom left, (1, 1) its top right. Content is kept
// within its bounds (no elastic overshoot, no inertia).
class ScrollRect : public UiBehaviour {
public:
    Ref<RectTransform> content;
    // The visible window; its own rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Bound like a button's clicks; receivers with a 2-vector operation get the position.
    std::vector<PersistentCall> onValueChanged;
    Event<glm::vec2> valueChanged;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    bool receivesDrags() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

private:
    const RectTransform* view() const;
};

}  // namespace engine
