#pragma once

#include "engine/core/Ref.h"
#include "engine/data/FieldCodecFwd.h"
#include "engine/data/TypeRegistry.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A binding set in a scene: an operation called by name on every component of a target object
// that has it, with an optional fixed argument. Buttons, scroll views and touch controls keep
// lists of them. The target is called even while inactive, as a direct call would be.
struct PersistentCall {
    // Built in on every target: SetActive(bool or int) switches the target object itself.
    static constexpr const char* kSetActive = "SetActive";

    Ref<GameObject> target;
    std::string operation;
    // None, int, float, bool or string.
    OperationArgument argument;

    // Calls the operation with the fixed argument; returns how many receivers it reached.
    int Invoke() const;
    // Receivers registered with a 2-vector operation of that name get `value`; the others get
    // the fixed argument.
    int Invoke(glm::vec2 value) const;

    // Whether some component of `object` (or the built-in) answers to `operation`.
    static bool HasReceiver(const GameObject& object, std::string_view operation);
};

// Calls every binding of a list in order.
void InvokeAll(const std::vector<PersistentCall>& calls);
void InvokeAll(const std::vector<PersistentCall>& calls, glm::vec2 value);

// {"target": "Canvas/Panel", "operation": "Open", "int": 3}; the argument key is one of "int",
// "float", "bool", "string", or absent. A target path that names no receiver of the operation
// is a content error.
template <>
struct FieldCodec<PersistentCall> {
    static void Load(PersistentCall& out, const nlohmann::json& j, LoadContext& ctx);
    static nlohmann::json Save(const PersistentCall& call);
};

}  // namespace engine
