#include "game/level/LoopSpriteScript.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game {

void LoopSpriteScript::Start() {
    if (allSprite.empty() || !reference) {
        return;
    }
    StartRoutine(Loop());
}

namespace {

// A float delay lands a hair after the frame it means; this much early keeps it on that frame.
constexpr double kEarly = 1e-5;

}  // namespace

engine::Routine LoopSpriteScript::Loop() {
    // Kept on a schedule from the first picture, not from each wake: a wait ends on the first
    // frame at or after its time, and waiting `delai` from there would slip by up to a frame a
    // turn.
    double next = engine::Time::time();
    for (;;) {
        ShowNext();
        const double now = engine::Time::time();
        next = std::max(next + static_cast<double>(delai), now);
        co_await engine::Wait(std::max(0.0, next - now - kEarly));
    }
}

void LoopSpriteScript::ShowNext() {
    if (!reference) {
        return;
    }
    // A scene may set p out of range; start over rather than read past the list.
    if (p < 0 || p >= static_cast<int>(allSprite.size())) {
        p = 0;
    }
    reference->SetSprite(allSprite[static_cast<size_t>(p)]);
    p = (p + 1) % static_cast<int>(allSprite.size());
}

}  // namespace game
