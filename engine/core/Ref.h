#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

// A handle to a GameObject or Component that reads as empty once its target is destroyed,
// so `if (panel)` is the safe test. Kept across frames instead of raw pointers.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            anchor_ = static_cast<const Object*>(target)->anchor();
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (!anchor_ || !anchor_->target) {
            return nullptr;
        }
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { anchor_.reset(); }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace engine
