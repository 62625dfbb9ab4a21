#pragma once

#include "engine/core/StringHash.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class Component;

// Operations by name that take a 2-vector (joystick moves, scroll positions). The type
// registry's operations carry only scalars and strings, so bindings that pass a vector look
// here first.
class Vec2Operations {
public:
    using Call = std::function<void(Component&, glm::vec2)>;

    static Vec2Operations& Instance();

    // Registers `method` of T under `name`; registering again replaces it.
    template <typename T, typename A>
    void Register(std::string name, void (T::*method)(A)) {
        Add(std::type_index(typeid(T)), std::move(name),
            [method](Component& c, glm::vec2 v) { (static_cast<T&>(c).*method)(v); });
    }

    // The operation of the component's own (most derived) type, or null.
    const Call* Find(const Component& component, std::string_view name) const;

private:
    void Add(std::type_index type, std::string name, Call call);

    // By name first so that lookups take a string_view without building a key.
    std::unordered_map<std::string, std::unordered_map<std::type_index, Call>, StringHash,
                       std::equal_to<>>
        calls_;
};

}  // namespace engine
