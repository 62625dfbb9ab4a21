/*
 * Loads the optional input script on construction, keeping a failure as text for ok() and error(),
 * and later moves the script into the runtime's input system.
 */
#include "host/InputDriver.h"

#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <exception>

namespace host {

InputDriver::InputDriver(const std::string& file) {
    if (file.empty()) {
        return;
    }
    try {
        script_ = std::make_unique<engine::InputScript>(engine::InputScript::Load(file));
    } catch (const engine::ContentError& e) {
        error_ = e.what();
    } catch (const std::exception& e) {
        // The text of a general exception need not name the file, so it is put in front.
        error_ = file + ": " + e.what();
    }
}

InputDriver::~InputDriver() = default;

void InputDriver::Attach(engine::Runtime& runtime) {
    if (script_) {
        // The input system applies each frame's events at the start of that frame.
        runtime.GetOrCreateSystem<engine::InputSystem>().SetScript(std::move(*script_));
        // Dropping the moved-from script makes a second Attach do nothing.
        script_.reset();
    }
}

}  // namespace host
