#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/StringHash.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Animator;

// Advances every enabled animator once a frame, after Update, timed calls and routines and
// before LateUpdate, so that LateUpdate and the physics see this frame's poses.
class AnimatorSystem : public RuntimeSystem {
public:
    explicit AnimatorSystem(Runtime& runtime);

    // Ahead of the particle systems, whose emitters may ride animated transforms.
    int order() const override { return 0; }
    void AfterUpdate() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t animatorCount() const { return count_; }

    // True the first time `key` is reported in this world, so that a content mistake repeated
    // every frame (an unknown state, parameter or event receiver) logs one line.
    bool FirstReport(std::string_view key);

private:
    std::vector<Animator*> animators_;
    size_t count_ = 0;
    bool holes_ = false;
    std::unordered_set<std::string, StringHash, std::equal_to<>> reported_;
};

}  // namespace engine
