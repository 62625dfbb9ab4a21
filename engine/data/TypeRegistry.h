#pragma once

#include "engine/core/StringHash.h"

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
class LoadContext;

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
    TypeInfo* Add(std::string name, std::type_index type);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>, StringHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::vector<GlobalReader> globals_;
};

}  // namespace engine
