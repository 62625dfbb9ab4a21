/*
 * Turns controller JSON into an immutable state machine and shares the result between the
 * animators that name it. FromJson works in a fixed order, parameters, then states, then the
 * default state, then transitions, because each step resolves names into indices of what came
 * before. Whatever does not fit throws a ContentError, so a half-built controller never leaves the
 * function. Load puts a cache keyed by path in front of it, and the field codec calls Load while a
 * scene field is read. The Find methods answer with the same indices, or -1.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimConstants.h"
#include "engine/core/Application.h"
#include "engine/data/ContentError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadContext.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>

namespace engine {
namespace {

// Checks a JSON value's type before converting it and raises each failure as a ContentError
// carrying the file. It keeps only a reference to the file name, so it must not outlive the string
// it was built from.
struct ControllerParser {
    const std::string& file;

    [[noreturn]] void Fail(const std::string& where, const std::string& field,
                           const std::string& what) const {
        throw ContentError(file, where, field, what);
    }

    // A missing key counts as an empty list, so the callers' loops simply do not run; a key that
    // is present but not an array is an error. The result refers into root, which must stay alive
    // while it is used.
    const nlohmann::json& Array(const nlohmann::json& root, const char* key) const {
        // Static because it is returned by reference; a local would be gone by the time the caller
        // reads it.
        static const nlohmann::json empty = nlohmann::json::array();
        auto it = root.find(key);
        if (it == root.end()) {
            return empty;
        }
        if (!it->is_array()) {
            Fail("", key, "expected an array");
        }
        return *it;
    }

    // Callers pass a null value for a missing key, so an absent name, a name of the wrong type and
    // an empty name all end in the same error.
    std::string String(const nlohmann::json& j, const std::string& where,
                       const std::string& field) const {
        if (!j.is_string() || j.get<std::string>().empty()) {
            Fail(where, field, "expected a name, got " + JsonFile::Excerpt(j));
        }
        return j.get<std::string>();
    }

    float Number(const nlohmann::json& j, const std::string& where,
                 const std::string& field) const {
        if (!j.is_number()) {
            Fail(where, field, "expected a number, got " + JsonFile::Excerpt(j));
        }
        // A number can be valid JSON and still not fit a float, such as 1e39 against a maximum
        // near 3.4e38, so the range is tested before the conversion.
        if (!JsonFile::NumberFits<float>(j)) {
            Fail(where, field, "number out of range: " + JsonFile::Excerpt(j));
        }
        return j.get<float>();
    }

    bool Bool(const nlohmann::json& j, const std::string& where, const std::string& field) const {
        if (!j.is_boolean()) {
            Fail(where, field, "expected a boolean, got " + JsonFile::Excerpt(j));
        }
        return j.get<bool>();
    }
};

// An unknown text returns Float only as a filler; the caller has to look at known before using the
// result.
AnimatorParameterType ParameterTypeOf(const std::string& text, bool& known) {
    known = true;
    if (text == "float") {
        return AnimatorParameterType::Float;
    }
    if (text == "int") {
        return AnimatorParameterType::Int;
    }
    if (text == "bool") {
        return AnimatorParameterType::Bool;
    }
    if (text == "trigger") {
        return AnimatorParameterType::Trigger;
    }
    known = false;
    return AnimatorParameterType::Float;
}

}  // namespace

// Xors each byte into the running value and then multiplies, so the order of the characters
// matters. The result uses all 32 bits and is often negative, so its sign says nothing about
// whether a state exists.
int AnimatorController::StringToHash(std::string_view name) {
    // FNV-1a: the same value on every platform and build.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Whether char is signed depends on the platform. Without the cast a byte such as 0xC3
        // could be widened to 0xFFFFFFC3 and give another hash.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    int value = static_cast<int>(hash);
    // Moving 0 to 1 makes a name that hashes to 0 collide with one that hashes to 1; FromJson
    // refuses two such states in one controller.
    return value == 0 ? 1 : value;
}

// The map compares transparently, so a string_view is looked up without building a std::string.
int AnimatorController::FindState(std::string_view name) const {
    auto it = stateByName_.find(name);
    return it == stateByName_.end() ? -1 : it->second;
}

int AnimatorController::FindStateByHash(int hash) const {
    auto it = stateByHash_.find(hash);
    return it == stateByHash_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterByName_.find(name);
    return it == parameterByName_.end() ? -1 : it->second;
}

// Finds or creates the channel for a path and property. Curves of different states that drive the
// same pair get the same index, which lets their poses be blended channel by channel. For an empty
// controller, a first curve on "Arm" makes target 0 and channel 0, another property of "Arm" makes
// channel 1 on target 0, and the first pair again returns 0. Entries are only appended, so indices
// handed out earlier stay valid.
int AnimatorController::ChannelFor(const std::string& path, AnimatedProperty property) {
    int target = -1;
    // There is at most one match, since a path is appended only when this search fails.
    for (size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i] == path) {
            target = static_cast<int>(i);
        }
    }
    if (target < 0) {
        target = static_cast<int>(targets_.size());
        targets_.push_back(path);
    }
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].target == target && channels_[i].property == property) {
            return static_cast<int>(i);
        }
    }
    channels_.push_back({target, property});
    return static_cast<int>(channels_.size()) - 1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(
    const nlohmann::json& json, std::string name, const std::string& file,
    const std::string& contentRoot) {
    ControllerParser parse{file};
    if (!json.is_object()) {
        parse.Fail("", "", "a controller must be an object");
    }
    // Unknown keys are errors, so a misspelt section is reported instead of being ignored.
    for (const auto& [key, value] : json.items()) {
        if (key.starts_with('_')) {
            continue;  // a comment
        }
        if (key != "defaultState" && key != "parameters" && key != "states" &&
            key != "transitions") {
            parse.Fail("", key, "unknown controller key");
        }
    }
    // Filled through a mutable reference but returned as a pointer to const, so it can be shared
    // once it is complete.
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController& c = *controller;
    c.name_ = std::move(name);

    for (const nlohmann::json& p : parse.Array(json, "parameters")) {
        if (!p.is_object()) {
            parse.Fail("parameters", "", "expected an object, got " + JsonFile::Excerpt(p));
        }
        AnimatorParameter parameter;
        parameter.name = parse.String(p.value("name", nlohmann::json()), "parameters", "name");
        std::string where = "parameters/" + parameter.name;
        bool known = false;
        // The type is read ahead of the key loop because the check of "default" depends on it, and
        // the library's default object type iterates in sorted order, which puts "default" before
        // "type".
        auto type = p.find("type");
        if (type != p.end() && type->is_string()) {
            parameter.type = ParameterTypeOf(type->get<std::string>(), known);
        }
        if (!known) {
            parse.Fail(where, "type", "expected float, int, bool or trigger");
        }
        for (const auto& [key, value] : p.items()) {
            if (key.starts_with('_')) {
                continue;  // a comment
            }
            if (key == "default") {
                if (parameter.type == AnimatorParameterType::Bool ||
                    parameter.type == AnimatorParameterType::Trigger) {
                    // Every parameter type is stored as a float; flags become 1 or 0.
                    parameter.defaultValue = parse.Bool(value, where, "default") ? 1.0f : 0.0f;
                } else if (parameter.type == AnimatorParameterType::Int &&
                           !value.is_number_integer()) {
                    parse.Fail(where, "default",
                               "expected an integer, got " + JsonFile::Excerpt(value));
                } else {
                    parameter.defaultValue = parse.Number(value, where, "default");
                }
            } else if (key != "name" && key != "type") {
                parse.Fail(where, key, "unknown parameter key");
            }
        }
        // Tested before the insertion because emplace keeps the first entry silently, which would
        // leave the second parameter in the list but out of reach by name.
        if (c.parameterByName_.count(parameter.name)) {
            parse.Fail(where, "name", "duplicate parameter");
        }
        // The size before the push is the index of the new entry. The name is copied into the map
        // first, as the next line moves the parameter away.
        c.parameterByName_.emplace(parameter.name, static_cast<int>(c.parameters_.size()));
        c.parameters_.push_back(std::move(parameter));
    }

    const nlohmann::json& states = parse.Array(json, "states");
    // The default state index starts at 0, so there has to be a state 0.
    if (states.empty()) {
        parse.Fail("", "states", "a controller needs at least one state");
    }
    for (const nlohmann::json& s : states) {
        if (!s.is_object()) {
            parse.Fail("states", "", "expected an object, got " + JsonFile::Excerpt(s));
        }
        AnimatorState state;
        state.name = parse.String(s.value("name", nlohmann::json()), "states", "name");
        std::string where = "states/" + state.name;
        // Stays empty when the key is absent, which keeps "not given" apart from an explicit
        // false.
        std::optional<bool> loop;
        for (const auto& [key, value] : s.items()) {
            if (key.starts_with('_')) {
                continue;  // a comment
            }
            if (key == "name") {
                continue;
            }
            // A string loads a clip by name, an object is parsed in place and takes the state's
            // name, and null leaves the state without a clip.
            if (key == "clip") {
                if (value.is_string()) {
                    state.clip = AnimationClip::Load(contentRoot, value.get<std::string>());
                } else if (value.is_object()) {
                    state.clip = AnimationClip::FromJson(value, state.name, file, where);
                } else if (!value.is_null()) {
                    parse.Fail(where, "clip", "expected a clip name or an inline clip");
                }
            } else if (key == "speed") {
                state.speed = parse.Number(value, where, "speed");
            } else if (key == "loop") {
                loop = parse.Bool(value, where, "loop");
            } else if (key == "speedParameter") {
                std::string parameter = parse.String(value, where, "speedParameter");
                // Resolved to an index here, which is why the parameters must already be parsed.
                state.speedParameter = c.FindParameter(parameter);
                if (state.speedParameter < 0 ||
                    c.parameters_[state.speedParameter].type != AnimatorParameterType::Float) {
                    parse.Fail(where, "speedParameter", "no float parameter '" + parameter + "'");
                }
            } else {
                parse.Fail(where, key, "unknown state key");
            }
        }
        // Decided after all keys are read, so their order does not matter. An explicit false beats
        // a looping clip; with neither key nor clip the state does not loop.
        state.loop = loop.value_or(state.clip ? state.clip->loop() : false);
        state.length = state.clip ? state.clip->length() : anim::kEmptyStateLength;
        state.hash = StringToHash(state.name);
        if (c.stateByName_.count(state.name)) {
            parse.Fail(where, "name", "duplicate state");
        }
        // FindStateByHash could reach only one of two such states. Equal names also share a hash,
        // so the duplicate test comes first to give the clearer message.
        if (c.stateByHash_.count(state.hash)) {
            parse.Fail(where, "name", "two state names share a hash; rename one");
        }
        // Entry i of curveChannels belongs to curve i of the clip; the two lists must keep the
        // same order and length.
        if (state.clip) {
            for (const AnimationCurve& curve : state.clip->curves()) {
                state.curveChannels.push_back(c.ChannelFor(curve.path, curve.property));
            }
        }
        int index = static_cast<int>(c.states_.size());
        c.stateByName_.emplace(state.name, index);
        c.stateByHash_.emplace(state.hash, index);
        c.states_.push_back(std::move(state));
    }
    // Gives every state a list, even if it stays empty, because transitionsFrom indexes without a
    // check.
    c.fromState_.resize(c.states_.size());

    if (auto it = json.find("defaultState"); it != json.end()) {
        std::string state = parse.String(*it, "", "defaultState");
        c.defaultState_ = c.FindState(state);
        if (c.defaultState_ < 0) {
            parse.Fail("", "defaultState", "no state '" + state + "'");
        }
    }

    for (const nlohmann::json& t : parse.Array(json, "transitions")) {
        if (!t.is_object()) {
            parse.Fail("transitions", "", "expected an object, got " + JsonFile::Excerpt(t));
        }
        AnimatorTransition transition;
        std::string from = parse.String(t.value("from", nlohmann::json()), "transitions", "from");
        std::string to = parse.String(t.value("to", nlohmann::json()), "transitions", "to");
        std::string where = "transitions/" + from + "->" + to;
        if (from != "*") {
            transition.from = c.FindState(from);
            // This test also keeps a misspelt source from turning into an any-state transition,
            // since a failed lookup and kAnyState are both -1.
            if (transition.from < 0) {
                parse.Fail(where, "from", "no state '" + from + "'");
            }
        }
        transition.to = c.FindState(to);
        if (transition.to < 0) {
            parse.Fail(where, "to", "no state '" + to + "'");
        }
        for (const auto& [key, value] : t.items()) {
            if (key.starts_with('_')) {
                continue;  // a comment
            }
            if (key == "from" || key == "to") {
                continue;
            }
            if (key == "duration") {
                // A negative duration becomes 0, an immediate switch.
                transition.duration = std::max(0.0f, parse.Number(value, where, key));
            } else if (key == "offset") {
                transition.offset = parse.Number(value, where, key);
            } else if (key == "exitTime") {
                // The flag records that the key was given, so an exit time of 0 differs from none.
                transition.hasExitTime = true;
                transition.exitTime = parse.Number(value, where, key);
            } else if (key == "canTransitionToSelf") {
                transition.canTransitionToSelf = parse.Bool(value, where, key);
            } else if (key == "conditions") {
                if (!value.is_array()) {
                    parse.Fail(where, key, "expected an array");
                }
                for (const nlohmann::json& k : value) {
                    if (!k.is_object()) {
                        parse.Fail(where, key, "expected an object, got " + JsonFile::Excerpt(k));
                    }
                    std::string name =
                        parse.String(k.value("param", nlohmann::json()), where, "conditions.param");
                    AnimatorCondition condition;
                    condition.parameter = c.FindParameter(name);
                    if (condition.parameter < 0) {
                        parse.Fail(where, "conditions.param", "no parameter '" + name + "'");
                    }
                    AnimatorParameterType type = c.parameters_[condition.parameter].type;
                    const bool flag = type == AnimatorParameterType::Bool ||
                                      type == AnimatorParameterType::Trigger;
                    // The name lookup above proved that "param" is present, so size 1 means
                    // nothing else is there and size 2 means exactly one test. Extra keys, even
                    // ones starting with an underscore, fall through to the error. With a float
                    // speedWalk, {"param": "speedWalk", "greater": 0.1} gives Greater with
                    // threshold 0.1; the same test on a bool is refused.
                    if (k.size() == 1 && type == AnimatorParameterType::Trigger) {
                        condition.mode = AnimatorConditionMode::If;
                    } else if (k.size() == 2 && k.contains("is") && flag) {
                        condition.mode = parse.Bool(k["is"], where, "conditions.is")
                                             ? AnimatorConditionMode::If
                                             : AnimatorConditionMode::IfNot;
                    } else if (k.size() == 2 && k.contains("greater") && !flag) {
                        condition.mode = AnimatorConditionMode::Greater;
                        condition.threshold = parse.Number(k["greater"], where, "conditions");
                    } else if (k.size() == 2 && k.contains("less") && !flag) {
                        condition.mode = AnimatorConditionMode::Less;
                        condition.threshold = parse.Number(k["less"], where, "conditions");
                    } else if (k.size() == 2 && k.contains("equals") &&
                               type == AnimatorParameterType::Int) {
                        condition.mode = AnimatorConditionMode::Equals;
                        condition.threshold = parse.Number(k["equals"], where, "conditions");
                    } else if (k.size() == 2 && k.contains("notEquals") &&
                               type == AnimatorParameterType::Int) {
                        condition.mode = AnimatorConditionMode::NotEqual;
                        condition.threshold = parse.Number(k["notEquals"], where, "conditions");
                    } else {
                        parse.Fail(where, "conditions",
                                   "a condition on '" + name +
                                       "' does not fit its type: " + JsonFile::Excerpt(k));
                    }
                    transition.conditions.push_back(condition);
                }
            } else {
                parse.Fail(where, key, "unknown transition key");
            }
        }
        if (transition.conditions.empty() && !transition.hasExitTime) {
            // It would fire every frame and pin the machine in its target.
            parse.Fail(where, "conditions", "a transition needs conditions or an exit time");
        }
        int index = static_cast<int>(c.transitions_.size());
        // kAnyState is negative and must not be used as an index into fromState_.
        if (transition.from == AnimatorTransition::kAnyState) {
            c.anyState_.push_back(index);
        } else {
            c.fromState_[transition.from].push_back(index);
        }
        c.transitions_.push_back(std::move(transition));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& contentRoot,
                                                                   const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    std::string path = contentRoot + "/anim/" + name + ".json";
    // Held through the parse, so a second thread asking for the same path waits and then gets the
    // cached controller. The mutex is not recursive: nothing called from FromJson may come back to
    // this function.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const AnimatorController> controller;
    try {
        // Library exceptions are rewrapped below with the path; a ContentError passes through
        // unchanged. Either way the cache is not touched, so a failed path is read again on the
        // next call.
        controller = FromJson(JsonFile::Read(path), name, path, contentRoot);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(path, "", "", std::string("bad value: ") + e.what());
    }
    cache.emplace(path, controller);
    return controller;
}

void FieldCodec<AnimatorControllerRef>::Load(AnimatorControllerRef& out, const nlohmann::json& j,
                                             LoadContext& ctx) {
    // The type is tested before get, which throws for a value that is not a string. A null or
    // empty name clears both the name and the asset.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = {};
        return;
    }
    if (!j.is_string()) {
        ctx.Fail("expected a controller name, got " + JsonFile::Excerpt(j));
    }
    out.name = j.get<std::string>();
    try {
        out.asset = AnimatorController::Load(Application::contentPath(), out.name);
    } catch (const ContentError& e) {
        ctx.Fail(e.what());
    }
}

// Only the name is written; Load finds the asset again from it.
nlohmann::json FieldCodec<AnimatorControllerRef>::Save(const AnimatorControllerRef& ref) {
    return ref.name;
}

}  // namespace engine
