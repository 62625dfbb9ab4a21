// Loads the input as an input script file and checks what a replay relies on.

#include "engine/data/ContentError.h"
#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Kind = engine::InputScript::Kind;

void CheckScript(const engine::InputScript& script) {
    // Starting at 1 makes the first comparison refuse frame 0. Equal frames pass, so 1, 1, 4 is in
    // order and 1, 4, 3 is not.
    std::uint64_t previous = 1;
    for (const engine::InputScript::Action& a : script.actions()) {
        fuzz::Check(a.frame >= previous, "actions in frame order, from frame 1");
        previous = a.frame;
        fuzz::Check(a.pointer >= 0, "pointer ids from 0");
        switch (a.kind) {
            case Kind::ButtonDown:
            case Kind::ButtonUp:
            case Kind::Click:
                fuzz::Check(!a.name.empty(), "a button or click names its object");
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                fuzz::Check(a.key != engine::KeyCode::None, "a key action names a key");
                break;
            default:
                break;
        }
    }
    // back() is reached only when there are actions; an empty script must report 0.
    fuzz::Check(script.lastFrame() == (script.empty() ? 0 : script.actions().back().frame),
                "the last frame is the last action's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so that one folder serves the whole process and each input overwrites the same
    // input.json.
    static fuzz::FuzzFolder folder;
    const std::string path =
        folder.Write("input.json", std::string_view(reinterpret_cast<const char*>(data), size))
            .string();
    try {
        // ContentError is the accepted way to refuse a bad file. Any other exception leaves this
        // function and ends the run as a finding.
        CheckScript(engine::InputScript::Load(path));
    } catch (const engine::ContentError&) {
    }
    return 0;
}
