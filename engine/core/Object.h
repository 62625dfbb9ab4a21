#pragma once

#include <memory>

namespace engine {

// Shared between an object and the handles that point at it; cleared when the object dies.
struct ObjectAnchor {
    class Object* target = nullptr;
};

// Base of GameObject and Component: gives them a lifetime anchor that Ref<T> handles watch.
class Object {
public:
    Object() : anchor_(std::make_shared<ObjectAnchor>()) { anchor_->target = this; }
    virtual ~Object() { anchor_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectAnchor>& anchor() const { return anchor_; }

    // True from the moment Destroy is called on it (or on an ancestor) until it is freed.
    bool markedForDestroy() const { return markedForDestroy_; }

protected:
    friend class Runtime;
    bool markedForDestroy_ = false;

private:
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace engine
