#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/UiBehaviour.h"

#include <array>
#include <vector>

namespace engine {

class RectTransform;

// Which way a slider fills.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

// A value between a minimum and a maximum, shown by stretching a fill and placing a handle;
// gauges and timers use it, and a pointer can drag it when it is interactable.
class Slider : public UiBehaviour {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    bool isInteractable = true;
    // Stretched along the slider's axis up to the value; the handle is placed at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::vector<PersistentCall> onValueChanged;
    Event<float> valueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Always within the bounds, whatever was stored.
    float value() const;
    // 0 at the minimum, 1 at the maximum; 0 when both bounds are equal.
    float normalizedValue() const;

    // Each of these clamps the value and notifies when it changes.
    void SetValue(float value);
    void SetNormalizedValue(float normalized);
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    // Sets the value without calling the bindings or the event.
    void SetValueWithoutNotify(float value);

    bool interactable() const override { return isInteractable; }
    bool receivesPresses() const override { return true; }
    bool receivesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    void Awake() override;

private:
    friend void RegisterUiTypes();

    float Clamp(float value) const;
    // Stores the clamped value; notifies when it differs from `previous`.
    void Apply(float value, bool notify, float previous);
    void UpdateVisuals();
    void SetFromPointer(const PointerEvent& event);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
