#pragma once

#include "engine/core/ComponentHooks.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>

namespace engine {

// Fluent registration of one type's fields and operations. Only registration code includes this
// header: it brings in the JSON library and every field codec.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo* info) : info_(info) {}

    // A member of T or of a base it inherits (`&Derived::baseMember` names the base's member).
    template <typename V, typename B>
    requires std::is_base_of_v<B, T> TypeBuilder& Field(std::string name, V B::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.load = [member](Component& c, const nlohmann::json& value, LoadContext& context) {
            FieldCodec<V>::Load(static_cast<T&>(c).*member, value, context);
        };
        field.save = [member](const Component& c) {
            return FieldCodec<V>::Save(static_cast<const T&>(c).*member);
        };
        info_->fields_.push_back(std::move(field));
        return *this;
    }

    // An operation callable by name: a member function taking nothing, or one int, float,
    // bool or string argument. A missing argument passes the type's default.
    template <typename R, typename B, typename... A>
    requires std::is_base_of_v<B, T> TypeBuilder& Operation(std::string name,
                                                            R (B::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        OperationInfo op;
        op.name = name;
        op.call = [method](Component& c, const OperationArgument& argument) {
            T& self = static_cast<T&>(c);
            if constexpr (sizeof...(A) == 0) {
                (void)argument;
                (self.*method)();
            } else {
                using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
                (self.*method)(ArgumentAs<Arg>(argument));
            }
        };
        info_->operations_.emplace(std::move(name), std::move(op));
        return *this;
    }

    // The type's running state for the state dump, beside its fields.
    TypeBuilder& State(nlohmann::json (*read)(const T&)) {
        info_->state_ = [read](const Component& c) { return read(static_cast<const T&>(c)); };
        return *this;
    }

private:
    template <typename Arg>
    static Arg ArgumentAs(const OperationArgument& argument) {
        if (const Arg* exact = std::get_if<Arg>(&argument)) {
            return *exact;
        }
        if constexpr (std::is_arithmetic_v<Arg>) {
            if (const int* i = std::get_if<int>(&argument)) {
                return static_cast<Arg>(*i);
            }
            if (const float* f = std::get_if<float>(&argument)) {
                return static_cast<Arg>(*f);
            }
            if (const bool* b = std::get_if<bool>(&argument)) {
                return static_cast<Arg>(*b);
            }
        }
        return Arg{};
    }

    TypeInfo* info_;
};

template <typename T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    TypeInfo* info = Add(std::move(name), std::type_index(typeid(T)));
    info->factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info->hooks_ = HookMaskOf<T>();
    return TypeBuilder<T>(info);
}

}  // namespace engine
