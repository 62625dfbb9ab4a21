#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// The engine kinds that systems look for among an object's components on every frame: a bit
// test finds them where a type test per component would cost more than the work itself. A
// class with a role sets it in its constructor and names itself as the role's owner, so that
// GetComponent of exactly that class uses the bit (its subclasses carry the bit too).
enum ComponentRole : uint32_t {
    kRoleCollider = 1u << 0,
    kRoleMover = 1u << 1,
    kRoleRigidbody = 1u << 2,
    kRoleMeshRenderer = 1u << 3,
    kRoleCanvas = 1u << 4,
    kRoleRectTransform = 1u << 5,
    kRoleUiBehaviour = 1u << 6,
    kRoleGraphic = 1u << 7,
};

// True when T declares a role of its own (not only one inherited from a base).
template <typename T>
constexpr bool OwnsRole() {
    if constexpr (requires { typename T::RoleOwner; }) {
        return std::is_same_v<typename T::RoleOwner, std::remove_const_t<T>>;
    } else {
        return false;
    }
}

}  // namespace engine
