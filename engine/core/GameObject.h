#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentHooks.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Runtime;
class TypeInfo;

// A named thing in a scene: a transform, a tag, a physics layer, an active flag and components.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // Creates an object in the running world (active at once, under `parent` when given).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // A new layer is journalled like a move, so the physics world re-reads the object.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    // "Root/child/grandchild": the names from the root down.
    std::string path() const;

    template <typename T>
    T* AddComponent();
    // Takes ownership of an already constructed component (the loader's path).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component of this object that registered it (enabled
    // or not). Inactive objects receive nothing. BroadcastMessage also reaches all descendants.
    void SendMessage(std::string_view operation, std::optional<int> argument = std::nullopt);
    void BroadcastMessage(std::string_view operation, std::optional<int> argument = std::nullopt);

    // Active objects only.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // True once the object belongs to the running world (not while a scene is being built).
    bool live() const { return live_; }
    uint64_t creationIndex() const { return creationIndex_; }

private:
    friend class Transform;
    friend class Runtime;
    friend class Component;

    void OnHierarchyChanged(bool wasActive);
    void RefreshActivity();
    bool ComputeActive() const;
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void Deliver(std::string_view operation, std::optional<int> argument);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    // The registered type of `type`, or null; kept out of line so that adding a component
    // needs no registry here.
    static const TypeInfo* RegisteredType(const std::type_info& type);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool dontDestroyOnLoad_ = false;
    uint64_t creationIndex_ = 0;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    Runtime* runtime_ = nullptr;
};

template <typename T>
T* GameObject::AddComponent() {
    auto component = std::make_unique<T>();
    component->hooks_ = HookMaskOf<T>();
    component->typeInfo_ = RegisteredType(typeid(T));
    return static_cast<T*>(AddComponent(std::move(component)));
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->markedForDestroy()) {
            continue;
        }
        if constexpr (OwnsRole<T>()) {
            if (c->HasRole(T::kRole)) {
                return static_cast<T*>(c.get());
            }
        } else if (T* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) {
        return nullptr;
    }
    if (T* t = GetComponent<T>()) {
        return t;
    }
    for (Transform* child : transform_.children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return t;
        }
    }
    return nullptr;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) {
        return;
    }
    for (const auto& c : components_) {
        if (c->markedForDestroy()) {
            continue;
        }
        if constexpr (OwnsRole<T>()) {
            if (c->HasRole(T::kRole)) {
                out.push_back(static_cast<T*>(c.get()));
            }
        } else if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    for (Transform* child : transform_.children()) {
        child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent()) {
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace engine
