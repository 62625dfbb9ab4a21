/*
 * Describes the two touch controls to the shared type registry, pairing each name string with a
 * pointer to the member it stands for.
 */
#include "engine/input/Register.h"

#include "engine/data/TypeBuilder.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RegisterInputTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    // The strings are separate from the members, so renaming a member in C++ leaves its registered
    // name as it was.
    registry.Register<TouchJoystick>("TouchJoystick")
        .Field("baseRect", &TouchJoystick::baseRect)
        .Field("knobRect", &TouchJoystick::knobRect)
        .Field("radius", &TouchJoystick::radius)
        .Field("floating", &TouchJoystick::floating)
        .Field("deadZone", &TouchJoystick::deadZone)
        .Field("onMoveStart", &TouchJoystick::onMoveStart)
        .Field("onMove", &TouchJoystick::onMove)
        .Field("onMoveEnd", &TouchJoystick::onMoveEnd);
    // The PersistentCall lists are registered; the Event members beside them are not.
    registry.Register<TouchButton>("TouchButton")
        .Field("buttonName", &TouchButton::buttonName)
        .Field("onDown", &TouchButton::onDown)
        .Field("onUp", &TouchButton::onUp)
        .Field("onTouchStart", &TouchButton::onTouchStart);
}

}  // namespace engine
