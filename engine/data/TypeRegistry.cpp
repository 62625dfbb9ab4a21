/*
 * Holds the component types known to the engine and creates components from them. Add makes an
 * empty entry, which registration then fills with a factory, hooks, fields and operations; Create
 * and the lookups read it later. The name map owns the entries and the type map only points at
 * them.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/core/Component.h"

#include <stdexcept>

namespace engine {

std::unique_ptr<Component> TypeInfo::Create() const {
    std::unique_ptr<Component> component = factory_();
    // Set after the factory returns, so the component's constructor cannot rely on its type or
    // hooks. The component keeps a plain pointer, so this TypeInfo must outlive it.
    component->typeInfo_ = this;
    component->hooks_ = hooks_;
    return component;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo* TypeRegistry::Add(std::string name, std::type_index type) {
    // Keeping the first silently would hide two types fighting over one name, or a registration
    // function run twice; each entry point runs once, so a second name is a bug.
    if (byName_.contains(name)) {
        throw std::logic_error("type '" + name + "' is registered twice");
    }
    auto info = std::make_unique<TypeInfo>();
    info->name_ = name;
    // The pointer stays valid after the move and when the map grows, since the TypeInfo itself
    // stays in place on the heap.
    TypeInfo* raw = info.get();
    byName_.emplace(std::move(name), std::move(info));
    // emplace keeps an existing entry, so a type added under two names is found by type as the
    // first.
    byType_.emplace(type, raw);
    return raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void TypeRegistry::AddGlobal(std::string name, std::function<nlohmann::json()> read) {
    // A linear scan over a vector, which keeps the values in registration order.
    for (const GlobalReader& g : globals_) {
        if (g.name == name) {
            throw std::logic_error("class-wide value '" + name + "' is registered twice");
        }
    }
    globals_.push_back({std::move(name), std::move(read)});
}

}  // namespace engine
