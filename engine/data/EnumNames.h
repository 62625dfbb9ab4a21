#pragma once

#include <array>
#include <type_traits>

namespace engine {

// Names of an enum's values in order, for enums stored by name. Specialise per enum:
//   template <> struct EnumNames<Kind> { static constexpr std::array names{"a", "b"}; };
template <typename E>
struct EnumNames;

template <typename E, typename = void>
struct HasEnumNames : std::false_type {};
template <typename E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

}  // namespace engine
