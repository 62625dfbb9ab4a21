#pragma once

#include "engine/input/InputCodes.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Input recorded or written for a headless run, stamped with frame numbers, so that a run can
// be replayed exactly. JSON: {"events": [{"frame": 10, "joystick": [0, 1]}, ...]} where each
// event has a "frame" (1 is the first frame) and one action:
//   "joystick": [x, y] holds the stick from that frame on, null lets it go;
//   "buttonDown" / "buttonUp": a touch button's name or object path;
//   "back": true presses the back key for one frame;
//   "click": an object path, clicked as a tap would;
//   "keyDown" / "keyUp": a key name ("Space", "W", "Escape"...);
//   "pointerDown" / "pointerMove" / "pointerUp": [x, y] in pixels from the bottom left, with
//   an optional "pointer" id (0 for the first finger, the default).
class InputScript {
public:
    enum class Kind {
        Joystick,
        JoystickRelease,
        ButtonDown,
        ButtonUp,
        Back,
        Click,
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp
    };
    struct Action {
        uint64_t frame = 0;
        Kind kind = Kind::Back;
        glm::vec2 vector{0.0f};
        std::string name;
        KeyCode key = KeyCode::None;
        int pointer = 0;
    };
    // The highest "pointer" id a script may use: more fingers than any screen tracks.
    static constexpr uint64_t kMaxPointer = 255;

    // Throws ContentError naming `source` and the event at fault.
    static InputScript Parse(const nlohmann::json& json, const std::string& source = "input");
    static InputScript Load(const std::string& path);

    // In frame order; actions of one frame keep the order of the file.
    const std::vector<Action>& actions() const { return actions_; }
    void Add(Action action);
    bool empty() const { return actions_.empty(); }
    uint64_t lastFrame() const { return actions_.empty() ? 0 : actions_.back().frame; }

private:
    static InputScript ParseEvents(const nlohmann::json& json, const std::string& source);

    std::vector<Action> actions_;
};

}  // namespace engine
