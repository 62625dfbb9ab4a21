/*
 * Turns the screen size into a pixels-per-unit scale and a size in canvas units, and tells root
 * canvases from nested ones that take their own sorting turn. The scale is cached in mutable
 * members, so const getters write to the object. Being enabled is what puts a canvas in the
 * UiSystem.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // At least one pixel, since the logarithm of a zero-sized window would not be finite.
    float w = static_cast<float>(std::max(1, Application::screenWidth()));
    float h = static_cast<float>(std::max(1, Application::screenHeight()));
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Every element's layout asks; the logarithms are worked out again only when a value
    // they come from has changed.
    ScaleInputs inputs{w, h, referenceResolution, match};
    if (inputs == scaleInputs_) {
        return scale_;
    }
    // Blending in log space keeps the scale symmetric between wide and tall screens.
    float logWidth = std::log2(w / referenceResolution.x);
    float logHeight = std::log2(h / referenceResolution.y);
    scaleInputs_ = inputs;
    // With match 0.5, a 1920x2160 screen over a 1920x1080 reference has logarithms 0 and 1, giving
    // 2^0.5, about 1.41.
    scale_ = std::exp2(logWidth + (logHeight - logWidth) * match);
    return scale_;
}

glm::vec2 Canvas::size() const {
    glm::vec2 screen(static_cast<float>(Application::screenWidth()),
                     static_cast<float>(Application::screenHeight()));
    return screen / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    GameObject* parent = gameObject().parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

bool Canvas::sortsApart() const {
    if (!overrideSorting || isRootCanvas()) {
        return false;
    }
    for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->enabled()) {
            return false;
        }
    }
    return true;
}

void Canvas::OnEnable() {
    Runtime::Current().GetOrCreateSystem<UiSystem>().Add(*this);
}

void Canvas::OnDisable() {
    // Looks the system up without creating it, so disabling never brings up a new UiSystem.
    if (UiSystem* ui = Runtime::Current().FindSystem<UiSystem>()) {
        ui->Remove(*this);
    }
}

}  // namespace engine
