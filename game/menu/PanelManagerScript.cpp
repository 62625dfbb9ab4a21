#include "game/menu/PanelManagerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace game {

// Each scene with a panel stack gives the back key back: a results screen of the scene before
// may have switched it off.
void PanelManagerScript::Awake() {
    alwaysHide = false;
}

void PanelManagerScript::Update() {
    if (alwaysHide || !engine::Input::backKeyDown()) {
        return;
    }
    // One press, one close-all, however many stacks a moment between scenes holds.
    uint64_t frame = engine::Time::frameCount();
    if (frame != handledFrame_) {
        handledFrame_ = frame;
        Escape();
    }
}

bool PanelManagerScript::Escape() {
    std::erase_if(panels_, [](const engine::Ref<engine::Component>& p) { return !p; });
    // Asked before the raise: the close operations hide what they close.
    bool taken = std::any_of(panels_.begin(), panels_.end(), [](const auto& panel) {
        return !panel->markedForDestroy() && panel->gameObject().activeInHierarchy();
    });
    // Every open panel closes at once, not only the topmost.
    OnEscape.Raise();
    if (!taken) {
        OnBackUnclaimed.Raise();
    }
    return taken;
}

void PanelManagerScript::Track(engine::Component* panel) {
    panels_.emplace_back(panel);
}

void PanelManagerScript::Untrack(engine::Component* panel) {
    auto it = std::find_if(panels_.begin(), panels_.end(),
                           [panel](const auto& p) { return p.get() == panel; });
    if (it != panels_.end()) {
        panels_.erase(it);
    }
}

void PanelManagerScript::ResetForTests() {
    open = false;
    alwaysHide = false;
    OnEscape.Clear();
    OnBackUnclaimed.Clear();
    panels_.clear();
    handledFrame_ = 0;
}

}  // namespace game
