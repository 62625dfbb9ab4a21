#pragma once

#include "engine/core/ComponentHooks.h"
#include "engine/data/FieldCodec.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;

// The argument of an operation called by name: none, an int, a float, a bool or a string.
using OperationArgument = std::variant<std::monostate, int, float, bool, std::string>;

struct OperationInfo {
    std::string name;
    std::function<void(Component&, const OperationArgument&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
    std::function<nlohmann::json(const Component&)> save;
};

// What a component shows in the state dump beside its fields: its running state, read-only.
using StateReader = std::function<nlohmann::json(const Component&)>;

// A class-wide value shown in the state dump under its name ("ABScript.exist"), read-only.
struct GlobalReader {
    std::string name;
    std::function<nlohmann::json()> read;
};

// A component type known by name: its factory, scene fields and operations callable by name.
class TypeInfo {
public:
    const std::string& name() const { return name_; }
    // A new component of this type, with its hooks and type set.
    std::unique_ptr<Component> Create() const;
    uint32_t hooks() const { return hooks_; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const OperationInfo* FindOperation(std::string_view name) const;
    // Empty when the type shows nothing beyond its fields.
    const StateReader& state() const { return state_; }

private:
    template <typename T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    std::function<std::unique_ptr<Component>()> factory_;
    uint32_t hooks_ = 0;
    std::vector<FieldInfo> fields_;
    std::unordered_map<std::string, OperationInfo, StringHash, std::equal_to<>> operations_;
    StateReader state_;
};

template <typename T>
class TypeBuilder;

// Every component type registers here once, from one explicit function per folder.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // Registers T under `name`; registering a name twice throws std::logic_error naming it.
    template <typename T>
    TypeBuilder<T> Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

    // A class-wide value for the state dump; a name added twice throws, as Register does.
    void AddGlobal(std::string name, std::function<nlohmann::json()> read);
    const std::vector<GlobalReader>& globals() const { return globals_; }

private:
    TypeInfo* Add(std::string name, std::type_index type, bool& isNew);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<GlobalReader> globals_;
};

// Fluent registration of one type's fields and operations.
template <typename T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo* info, bool active) : info_(info), active_(active) {}

    template <typename V>
    TypeBuilder& Field(std::string name, V T::*member) {
        if (!active_) {
            return *this;
        }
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
    template <typename R, typename... A>
    TypeBuilder& Operation(std::string name, R (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        if (!active_) {
            return *this;
        }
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
        if (active_) {
            info_->state_ = [read](const Component& c) { return read(static_cast<const T&>(c)); };
        }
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
    bool active_;
};

template <typename T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    bool isNew = false;
    TypeInfo* info = Add(std::move(name), std::type_index(typeid(T)), isNew);
    if (isNew) {
        info->factory_ = [] {
            auto component = std::make_unique<T>();
            return std::unique_ptr<Component>(std::move(component));
        };
        info->hooks_ = HookMaskOf<T>();
    }
    return TypeBuilder<T>(info, isNew);
}

}  // namespace engine
