/*
 * Reads a JSON input script into a list of actions sorted by frame, refusing the whole script at
 * the first bad event. Load() reads the file and hands it to Parse(), which wraps ParseEvents() so
 * that JSON library errors also come out as ContentError. ParseEvents() checks the outer shape,
 * turns each event into one Action and sorts once at the end. Add() keeps the same order for
 * actions inserted later, which lastFrame() and playback with a forward-moving cursor depend on.
 */
#include "engine/input/InputScript.h"

#include "engine/data/ContentError.h"
#include "engine/data/EnumNames.h"
#include "engine/data/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {

// The index counts from 0, so the third event is reported as events[2]. Being noreturn, it lets
// KeyOf() end without a return value.
[[noreturn]] void Fail(const std::string& source, size_t index, const std::string& what) {
    throw ContentError(source, "", "events[" + std::to_string(index) + "]", what);
}

glm::vec2 VectorOf(const nlohmann::json& j, const std::string& source, size_t index) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        Fail(source, index, "expected [x, y], got " + JsonFile::Excerpt(j));
    }
    // Tested before the conversion, so a number too large for a float is reported with its event.
    if (!JsonFile::NumberFits<float>(j[0]) || !JsonFile::NumberFits<float>(j[1])) {
        Fail(source, index, "[x, y] out of range: " + JsonFile::Excerpt(j));
    }
    return {j[0].get<float>(), j[1].get<float>()};
}

KeyCode KeyOf(const nlohmann::json& j, const std::string& source, size_t index) {
    if (j.is_string()) {
        const auto& names = EnumNames<KeyCode>::names;
        // The names stand in enum order, so the index is the key's value: "W" is found at 1.
        // Starting at 1 leaves out "None", which a script cannot press.
        for (size_t i = 1; i < names.size(); ++i) {
            if (j.get<std::string>() == names[i]) {
                return static_cast<KeyCode>(i);
            }
        }
    }
    Fail(source, index, "unknown key " + JsonFile::Excerpt(j));
}

std::string NameOf(const nlohmann::json& j, const std::string& source, size_t index) {
    if (!j.is_string() || j.get<std::string>().empty()) {
        Fail(source, index, "expected a name or an object path, got " + JsonFile::Excerpt(j));
    }
    return j.get<std::string>();
}

}  // namespace

InputScript InputScript::Parse(const nlohmann::json& json, const std::string& source) {
    try {
        return ParseEvents(json, source);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(source, "", "", std::string("bad input script: ") + e.what());
    }
}

InputScript InputScript::ParseEvents(const nlohmann::json& json, const std::string& source) {
    const nlohmann::json* events = &json;
    // A bare list is accepted as well as an object holding one.
    if (json.is_object()) {
        auto it = json.find("events");
        // Besides "events", only comments (keys starting with an underscore), as in scenes.
        bool onlyComments = true;
        for (const auto& [key, value] : json.items()) {
            onlyComments = onlyComments && (key == "events" || (!key.empty() && key[0] == '_'));
        }
        if (it == json.end() || !onlyComments) {
            throw ContentError(source, "", "", "expected {\"events\": [...]}");
        }
        // Points into the caller's JSON rather than copying the list.
        events = &*it;
    }
    if (!events->is_array()) {
        throw ContentError(source, "", "events", "expected a list of events");
    }
    InputScript script;
    for (size_t i = 0; i < events->size(); ++i) {
        const nlohmann::json& e = (*events)[i];
        if (!e.is_object()) {
            Fail(source, i, "expected an object");
        }
        auto frame = e.find("frame");
        // The type test comes before the value is read, and refuses negative numbers, fractions
        // and strings. Frame 0 is refused because frames count from 1.
        if (frame == e.end() || !frame->is_number_unsigned() || frame->get<uint64_t>() == 0) {
            Fail(source, i, "\"frame\" must be a frame number from 1");
        }
        Action action;
        action.frame = frame->get<uint64_t>();
        // Counts the keys that name an action; "frame" and "pointer" only qualify one and are
        // skipped before the count.
        int actions = 0;
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& value = it.value();
            if (key == "frame") {
                continue;
            }
            if (key == "pointer") {
                // Checked before narrowing, so that a huge id cannot wrap to a valid one.
                if (!value.is_number_unsigned() || value.get<uint64_t>() > kMaxPointer) {
                    Fail(source, i,
                         "\"pointer\" must be a finger number from 0 to " +
                             std::to_string(kMaxPointer));
                }
                action.pointer = static_cast<int>(value.get<uint64_t>());
                continue;
            }
            ++actions;
            if (key == "joystick") {
                if (value.is_null()) {
                    action.kind = Kind::JoystickRelease;
                } else {
                    action.kind = Kind::Joystick;
                    action.vector = VectorOf(value, source, i);
                }
            } else if (key == "buttonDown" || key == "buttonUp") {
                action.kind = key == "buttonDown" ? Kind::ButtonDown : Kind::ButtonUp;
                action.name = NameOf(value, source, i);
            } else if (key == "back") {
                // Compared as JSON, so 1 and "true" are refused along with false.
                if (value != true) {
                    Fail(source, i, "\"back\" takes true");
                }
                action.kind = Kind::Back;
            } else if (key == "click") {
                action.kind = Kind::Click;
                action.name = NameOf(value, source, i);
            } else if (key == "keyDown" || key == "keyUp") {
                action.kind = key == "keyDown" ? Kind::KeyDown : Kind::KeyUp;
                action.key = KeyOf(value, source, i);
            } else if (key == "pointerDown" || key == "pointerMove" || key == "pointerUp") {
                action.kind = key == "pointerDown"   ? Kind::PointerDown
                              : key == "pointerMove" ? Kind::PointerMove
                                                     : Kind::PointerUp;
                action.vector = VectorOf(value, source, i);
            } else {
                Fail(source, i, "unknown action \"" + key + "\"");
            }
        }
        // An event with only "frame" and "pointer" counts 0 and one with both "click" and "back"
        // counts 2; both are refused, since an Action holds a single kind.
        if (actions != 1) {
            Fail(source, i, "each event takes exactly one action");
        }
        script.actions_.push_back(std::move(action));
    }
    // Sorted once (inserting each in place is quadratic for a long script out of order); stable,
    // so the actions of one frame keep the order of the file.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const Action& a, const Action& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    // The path doubles as the source name in errors. The file is read before Parse() is entered,
    // so an exception from Read() does not pass through its catch.
    return Parse(JsonFile::Read(path), path);
}

void InputScript::Add(Action action) {
    // Stable: after every action of the same frame already there.
    auto at = std::upper_bound(actions_.begin(), actions_.end(), action.frame,
                               [](uint64_t frame, const Action& a) { return frame < a.frame; });
    // With frames 3, 5, 5, 8 in the list, a new action for frame 5 goes in at index 3, just before
    // the 8.
    actions_.insert(at, std::move(action));
}

}  // namespace engine
