/*
 * Drives the activity of an object tree and the lifecycle hooks that follow from it. SetActive and
 * hierarchy changes lead to RefreshActivity, which updates the cached activeInHierarchy_,
 * activates or deactivates the components, then descends to the children. Until the object is
 * live, changes to name, tag and active flag are only stored and no hooks run. Messages reach
 * components through operations registered by name, and the static searches ask the current
 * Runtime.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    if (layer != layer_) {
        layer_ = layer;
        transform_.NoteChange();
    }
}

void GameObject::SetName(std::string name) {
    // A live object is renamed through the runtime, which also answers Find; before that there is
    // only the field to set. SetTag works the same way.
    if (live_ && runtime_) {
        runtime_->Rename(*this, std::move(name));
    } else {
        name_ = std::move(name);
    }
}

void GameObject::SetTag(std::string tag) {
    if (live_ && runtime_) {
        runtime_->Retag(*this, std::move(tag));
    } else {
        tag_ = std::move(tag);
    }
}

GameObject* GameObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

// Builds the path from the leaf upwards: "c", then "b/c", then "a/b/c".
std::string GameObject::path() const {
    std::string result = name_;
    for (const GameObject* p = parent(); p; p = p->parent()) {
        result = p->name_ + "/" + result;
    }
    return result;
}

const TypeInfo* GameObject::RegisteredType(const std::type_info& type) {
    return TypeRegistry::Instance().Find(std::type_index(type));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    if (!c->typeInfo_) {
        // typeid on the dereferenced pointer yields the most derived type, which matters when the
        // caller only held a Component pointer. The template overload has already filled this in
        // for registered types.
        c->typeInfo_ = TypeRegistry::Instance().Find(typeid(*c));
    }
    // A mask set by the template overload is kept; a component built elsewhere takes it from its
    // registered type.
    if (c->typeInfo_ && c->hooks_ == 0) {
        c->hooks_ = c->typeInfo_->hooks();
    }
    // Stored before any hook runs, so Awake can already find the component through GetComponent.
    // The raw pointer stays valid because only the unique_ptr moves.
    components_.push_back(std::move(component));
    if (live_ && runtime_) {
        runtime_->RegisterComponent(*c);
        // On an inactive object Awake waits until the object first becomes active.
        if (activeInHierarchy_ && !markedForDestroy_) {
            ActivateComponent(*c);
        }
    }
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    if (live_) {
        RefreshActivity();
    }
}

bool GameObject::ComputeActive() const {
    if (!live_ || !activeSelf_ || markedForDestroy_) {
        return false;
    }
    // Reads only the parent's cached flag instead of walking to the root, so a parent must be
    // refreshed before its children.
    const GameObject* p = parent();
    return p ? p->activeInHierarchy_ : true;
}

void GameObject::OnHierarchyChanged(bool /*wasActive*/) {
    if (live_) {
        RefreshActivity();
    }
}

void GameObject::RefreshActivity() {
    bool now = ComputeActive();
    if (now != activeInHierarchy_) {
        // Set before the hooks run, because ActivateComponent returns at once while this is false.
        activeInHierarchy_ = now;
        // Callbacks may add components or children: walk by index and re-check bounds.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (now) {
                ActivateComponent(c);
            } else {
                DeactivateComponent(c);
            }
            // Once a hook has destroyed the object, no further component is activated.
            // Deactivation carries on, so the remaining components still get their OnDisable.
            if (markedForDestroy_ && now) {
                break;
            }
        }
    }
    // Children follow even when this object's own state did not change (re-parenting).
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->gameObject().RefreshActivity();
    }
}

// Runs Awake once, even for a disabled component, then OnEnable if it is enabled, and queues Start
// until it has run. Repeated calls are harmless because each step checks its own flag.
void GameObject::ActivateComponent(Component& c) {
    if (c.markedForDestroy() || !activeInHierarchy_) {
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or deactivated the object, and then OnEnable must
        // not follow.
        if (c.markedForDestroy() || !activeInHierarchy_) {
            return;
        }
    }
    // Read after Awake, so a component that disables itself there gets no OnEnable.
    if (c.enabled_ && !c.enableDelivered_) {
        c.enableDelivered_ = true;
        c.OnEnable();
        if (!c.started_ && runtime_) {
            runtime_->QueueStart(c);
        }
    }
}

void GameObject::DeactivateComponent(Component& c) {
    if (runtime_) {
        // Deactivating the object stops its routines; disabling the component does not.
        runtime_->scheduler().StopAll(c);
    }
    // A component that never received OnEnable, for example a disabled one, gets no OnDisable
    // either.
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.OnDisable();
    }
}

void GameObject::Deliver(std::string_view operation, std::optional<int> argument) {
    OperationArgument arg;
    if (argument) {
        arg = *argument;
    }
    // Operations may add components, so the size is read again on each pass, and a component added
    // meanwhile receives the message too.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.markedForDestroy() || !c.typeInfo_) {
            continue;
        }
        if (const OperationInfo* op = c.typeInfo_->FindOperation(operation)) {
            op->call(c, arg);
        }
    }
}

void GameObject::SendMessage(std::string_view operation, std::optional<int> argument) {
    if (!activeInHierarchy_ || markedForDestroy_) {
        return;
    }
    Deliver(operation, argument);
}

void GameObject::BroadcastMessage(std::string_view operation, std::optional<int> argument) {
    if (!activeInHierarchy_ || markedForDestroy_) {
        return;
    }
    Deliver(operation, argument);
    // Receivers may re-parent or destroy children: take the list first.
    std::vector<Ref<GameObject>> children;
    // Taken after this object's own components have run, so children they added are included.
    for (Transform* child : transform_.children()) {
        children.emplace_back(&child->gameObject());
    }
    for (const Ref<GameObject>& child : children) {
        // The Ref tests false once its child is gone. An inactive child is turned away by its own
        // check, along with its whole subtree.
        if (child) {
            child->BroadcastMessage(operation, argument);
        }
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // Without a running world the searches find nothing: null here, an empty list from
    // FindGameObjectsWithTag.
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->FindAllWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace engine
