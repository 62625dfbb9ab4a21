#include "host/InputDriver.h"

#include "engine/core/Runtime.h"
#include "engine/data/ContentError.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace host {

InputDriver::InputDriver(engine::Runtime& runtime, const std::string& file) {
    if (file.empty()) {
        return;
    }
    try {
        // The input system applies each frame's events at the start of that frame.
        runtime.GetOrCreateSystem<engine::InputSystem>().SetScript(engine::InputScript::Load(file));
    } catch (const engine::ContentError& e) {
        error_ = e.what();
    }
}

}  // namespace host
