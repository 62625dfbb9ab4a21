/*
 * Binds the UI component types to the names the type registry knows them by. Each Register call
 * opens a builder for one component, and the chained Field and Operation calls attach member
 * pointers to it. Operations that take a 2-vector go to a separate table, Vec2Operations, at the
 * end. Both tables are reached through their Instance accessors, so the function returns nothing.
 */
#include "engine/ui/Register.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Vec2Operations.h"

namespace engine {

// Fields of Graphic are named through the derived type, as the builder expects.
void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The strings are the outside names and are independent of the C++ ones: renaming a member
    // leaves them alone, while changing a string changes the name the registry holds.
    registry.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("navigation", &Canvas::navigation);
    // Only the five layout inputs are listed. The record of what was last written to the Transform
    // stays out, so a new element starts unsynced and its anchoredPosition wins at the first
    // layout.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // An inherited member's address has the base class's pointer type, hence the casts for color
    // and raycastTarget.
    registry.Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("color", static_cast<glm::vec4 Text::*>(&Text::color))
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("font", &Text::font)
        .Field("raycastTarget", static_cast<bool Text::*>(&Text::raycastTarget));
    registry.Register<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", static_cast<glm::vec4 Image::*>(&Image::color))
        .Field("grey", &Image::grey)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", static_cast<bool Image::*>(&Image::raycastTarget))
        .Operation("SetSprite", &Image::SetSprite);
    registry.Register<RawImage>("RawImage")
        .Field("texture", &RawImage::texture)
        .Field("color", static_cast<glm::vec4 RawImage::*>(&RawImage::color))
        .Field("raycastTarget", static_cast<bool RawImage::*>(&RawImage::raycastTarget));
    // The bounds and the value bind to the private members, which is why Slider names this
    // function a friend. No setter runs on this path, so a raw value may lie outside the bounds
    // until Awake clamps it; value() clamps on reading meanwhile.
    registry.Register<Slider>("Slider")
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("value", &Slider::value_)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::isInteractable)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue);
    registry.Register<Button>("Button")
        .Field("interactable", &Button::isInteractable)
        .Field("navigable", &Button::navigable)
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click)
        .Operation("SetInteractable", &Button::SetInteractable);
    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Operation("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Operation("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
    // This setter takes both axes at once, unlike the two single-axis operations above.
    Vec2Operations::Instance().Register("SetNormalizedPosition",
                                        &ScrollRect::SetNormalizedPosition);
}

}  // namespace engine
