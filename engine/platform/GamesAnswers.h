#pragma once

#include "engine/core/Runtime.h"

#include <functional>
#include <vector>

namespace engine {

// Delivers the games service's answers on the main thread, at the start of a later frame of the
// running world. Answers belong to the world they were asked in: when it ends, those still
// pending are dropped, as a screen that is gone can no longer be answered.
class GamesAnswers : public RuntimeSystem {
public:
    explicit GamesAnswers(Runtime&) {}

    // Before the frame's updates, after input.
    int order() const override { return -50; }
    void BeginFrame() override;

    // Queues `answer` for the start of the frame `frames` (at least 1) frames from the current
    // one. Without a running world the answer is dropped.
    static void Post(std::function<void()> answer, int frames = 1);
    // Answers not yet delivered in the current world.
    static size_t Pending();

private:
    struct Entry {
        int framesLeft;
        std::function<void()> answer;
    };
    std::vector<Entry> pending_;
};

}  // namespace engine
