/*
 * Keeps a number between two bounds and shows it through the anchors of a fill and a handle.
 * Setters and pointer input all lead to Apply, which clamps, stores, updates the visuals and then
 * notifies if asked to. Pointer positions are first turned into a fraction of the slider's screen
 * rectangle.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The bounds may be given in either order, so they are sorted first: std::clamp needs lo <= hi. A
// NaN would pass through the clamp, so it becomes the lower bound.
float Slider::Clamp(float value) const {
    float lo = std::min(minValue_, maxValue_);
    float hi = std::max(minValue_, maxValue_);
    if (std::isnan(value)) {
        value = lo;
    }
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::value() const {
    return Clamp(value_);
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) {
        return 0.0f;
    }
    // Also works with reversed bounds: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

// The value is stored and shown before anyone is told, so receivers already see the new state. The
// caller supplies the previous value because a bound may have changed by now.
void Slider::Apply(float value, bool notify, float previous) {
    value_ = Clamp(value);
    UpdateVisuals();
    if (notify && value_ != previous) {
        InvokeAll(onValueChanged);
        valueChanged.Raise(value_);
    }
}

void Slider::SetValue(float value) {
    Apply(value, true, this->value());
}

void Slider::SetValueWithoutNotify(float value) {
    Apply(value, false, this->value());
}

void Slider::SetNormalizedValue(float normalized) {
    Apply(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f), true, value());
}

void Slider::SetMinValue(float minValue) {
    // Read before the bound changes, or value() would already be clamped to the new one and the
    // change missed. With value 2, raising the minimum to 5 stores 5 and notifies.
    float previous = value();
    minValue_ = minValue;
    Apply(previous, true, previous);
}

void Slider::SetMaxValue(float maxValue) {
    float previous = value();
    maxValue_ = maxValue;
    Apply(previous, true, previous);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // Only the anchors on the slider's own axis are written; those across it keep their values.
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        // At n = 0.3 a reversed fill spans 0.7 to 1 and the handle sits at 0.7.
        fill->anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1.0f - n : n;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    // Checked here because the UI system hands over drags without asking whether the element is
    // interactable.
    if (!isInteractable) {
        return;
    }
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    Rect r = rt->screenRect();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    float extent = r.size()[axis];
    if (extent <= 0.0f) {
        return;
    }
    // A pointer at 150 on a slider starting at 100 and 200 long gives 0.25, or 0.75 when reversed.
    // Dragging past an end goes outside 0 to 1, which SetNormalizedValue clamps.
    float t = (event.position[axis] - r.min[axis]) / extent;
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::Awake() {
    // Brings a raw value from the registered fields within bounds and places the fill and handle,
    // without notifying.
    Apply(value_, false, value_);
}

}  // namespace engine
