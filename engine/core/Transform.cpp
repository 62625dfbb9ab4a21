/*
 * Stores position, rotation and scale relative to the parent and derives world values by walking
 * up the parent chain. Setters write the local values and then call NoteChange, which takes a new
 * version, marks cached world matrices dirty down the tree and tells the journal. The matrix is
 * rebuilt lazily, on the next read. SetParent rewires the tree, keeps the world pose if asked, and
 * lets the owner react last.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TransformJournal.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform::~Transform() {
    TransformJournal::Forget(*this);
}

void Transform::NoteChange() {
    version_ = ++versions_;
    MarkWorldDirty();
    TransformJournal::Note(*this);
}

void Transform::MarkWorldDirty() {
    // A dirty transform has dirty descendants, because rebuilding a child's matrix first rebuilds
    // its parent's. The walk can therefore stop here, and repeated moves between reads stay cheap.
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (Transform* child : children_) {
        child->MarkWorldDirty();
    }
}

uint64_t Transform::worldStamp() const {
    // Brings the matrix up to date first, since the stamp advances on a rebuild: two moves with no
    // read between them give one new stamp.
    localToWorldMatrix();
    return worldStamp_;
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    NoteChange();
}

glm::vec3 Transform::localEulerAngles() const {
    return MathUtil::ToEuler(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = MathUtil::Euler(degrees);
    NoteChange();
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // The rightmost factor applies first: scale, then rotation, then translation. With scale
        // 2, no rotation and position (1,0,0), the point (1,0,0) lands at (3,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
        worldStamp_ = ++worldStamps_;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Needs a nonzero scale on every axis up the chain, because a flattened matrix has no inverse.
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    if (!parent_) {
        return localPosition_;
    }
    // The local position is a point in the parent's space, so this transform's own matrix need not
    // be rebuilt.
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    NoteChange();
}

glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    glm::quat q = glm::normalize(world);
    // Undoes the parent's rotation on the left, the reverse of the product in rotation().
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    NoteChange();
}

glm::vec3 Transform::eulerAngles() const {
    return MathUtil::ToEuler(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(MathUtil::Euler(degrees));
}

// Multiplies scales per axis and ignores rotation, so it is only approximate when a rotated child
// sits under an unevenly scaled parent. Parent (2,1,1) and child (3,1,1) give (6,1,1).
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Applies rotation alone, so unlike TransformPoint the result keeps its length and ignores
// position and scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the transform's own axes; normalizing stops rounding
    // error from building up over many calls.
    localRotation_ = glm::normalize(localRotation_ * MathUtil::Euler(degrees));
    NoteChange();
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - position();
    // Compares squared length, so a target closer than about 1e-6 units gives no usable direction
    // and the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(MathUtil::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) {
        return;
    }
    // A parent may not become a child of its own descendant.
    if (newParent && newParent->IsChildOf(*this)) {
        return;
    }
    // World values and the active state depend on the current parent, so they are captured before
    // the link changes.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        parent_->DetachChild(this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    // Without this branch the local values stay as they are, and the object takes on a new world
    // pose under the new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale per axis: world scale 6 under a parent of 2 becomes
        // local 3.
        localScale_ = worldScale / parentScale;
    }
    // Needed even after the setters above, because the scale was written after their notes; it
    // also comes before the owner reacts, so no stale matrix is read.
    NoteChange();
    owner_->OnHierarchyChanged(wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Descends one name per path part, taking the first child that matches and not trying later
// siblings of the same name. Empty parts are skipped, so "a//b" equals "a/b", and an empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here, so each root reports 0.
    if (!parent_) {
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Keeps the order of the remaining children and leaves the child's parent_ alone; SetParent
// overwrites it right after.
void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace engine
