#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// Which per-frame hooks a component type overrides; only those are called (per-frame work is
// opt-in, so a thousand components without Update cost nothing per frame).
enum ComponentHook : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

// A type that does not override a hook still names the base's member function.
template <typename T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        mask |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        mask |= kHookLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        mask |= kHookFixedUpdate;
    }
    return mask;
}

}  // namespace engine
