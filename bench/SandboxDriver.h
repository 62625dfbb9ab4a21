#pragma once

#include <memory>

namespace engine {
class Runtime;
}
namespace game {
class PlayerController;
}

namespace bench {

// The sandbox loaded into a world of its own, with the player running back and forth on the
// run-up and jumping every so often: the steady frame of a level. Optional copies of its still
// content (objects that hold nothing but colliders and renderers) are set out far off.
class SandboxDriver {
public:
    // `stillCopies` extra copies, each this far along x from the last.
    static constexpr float kCopySpacing = 1500.0f;

    explicit SandboxDriver(int stillCopies = 0);
    ~SandboxDriver();

    // One frame of 1/60 s with the player's input for it.
    void Frame();
    // Enough frames for every pool, buffer and settling list to reach its steady state.
    void WarmUp();
    engine::Runtime& runtime() { return *runtime_; }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    game::PlayerController* player_ = nullptr;
    int frame_ = 0;
};

}  // namespace bench
