/*
 * Process-wide table of callables keyed by name and then by exact type: the Register template
 * fills it through Add, and Find reads it.
 */
#include "engine/ui/Vec2Operations.h"

#include "engine/core/Component.h"

namespace engine {

Vec2Operations& Vec2Operations::Instance() {
    static Vec2Operations instance;
    return instance;
}

void Vec2Operations::Add(std::type_index type, std::string name, Call call) {
    calls_[std::move(name)].insert_or_assign(type, std::move(call));
}

const Vec2Operations::Call* Vec2Operations::Find(const Component& component,
                                                 std::string_view name) const {
    auto byName = calls_.find(name);
    if (byName == calls_.end()) {
        return nullptr;
    }
    // typeid yields the object's dynamic type, so an operation registered for a base class is not
    // found here.
    auto it = byName->second.find(std::type_index(typeid(component)));
    return it == byName->second.end() ? nullptr : &it->second;
}

}  // namespace engine
