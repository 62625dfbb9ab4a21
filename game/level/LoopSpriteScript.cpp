#include "game/level/LoopSpriteScript.h"

#include "engine/ui/Image.h"

namespace game {

void LoopSpriteScript::Start() {
    if (allSprite.empty() || !reference) {
        return;
    }
    StartRoutine(Loop());
}

engine::Routine LoopSpriteScript::Loop() {
    for (;;) {
        ShowNext();
        co_await engine::Wait(delai);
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
