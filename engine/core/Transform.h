#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a GameObject, relative to its parent. y is up and +z is
// forward; Euler angles are degrees applied z, then x, then y.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        NoteChange();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        NoteChange();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The world scale, ignoring any skew that rotated non-uniform parents produce.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(const glm::vec3& degrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by a path of child names separated by '/', any activity.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;

    // Rises past every earlier value whenever this transform is set or reparented: a
    // transform whose chain up to the root still has the versions it had has not moved.
    uint64_t version() const { return version_; }
    // Rises past every earlier value whenever the world matrix is worked out anew (after a
    // change of this transform or of one above it): a cache of something placed by the
    // matrix stays good while this stays the same.
    uint64_t worldStamp() const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class TransformJournal;
    void DetachChild(Transform* child);
    void NoteChange();
    void MarkWorldDirty();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // The world matrix, worked out when asked for after a change. A dirty transform has only
    // dirty descendants, so a change stops marking where it meets one.
    mutable glm::mat4 world_{1.0f};
    mutable uint64_t worldStamp_ = 0;
    mutable bool worldDirty_ = true;
    // This transform's latest entry in the change journal, or -1.
    int journalSlot_ = -1;
    uint64_t version_ = 0;
    static inline uint64_t versions_ = 0;
    static inline uint64_t worldStamps_ = 0;
};

}  // namespace engine
