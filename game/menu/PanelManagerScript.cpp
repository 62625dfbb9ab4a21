#include "game/menu/PanelManagerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/GamesOverlay.h"

#include <algorithm>
#include <utility>

namespace game {

// Each scene with a panel stack gives the back key back: a results screen of the scene before
// may have switched it off.
void PanelManagerScript::Awake() {
    alwaysHide = false;
}

void PanelManagerScript::Update() {
    // The games service's own screen takes the key first, as a system screen would.
    if (alwaysHide || !engine::Input::backKeyDown() || engine::GamesOverlay::HoldsBackKey()) {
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
    std::erase_if(panels_, [](const Panel& p) { return !p.component; });
    // Asked before the raise: the close operations hide what they close.
    bool taken = std::any_of(panels_.begin(), panels_.end(), [](const Panel& p) {
        const engine::Component& panel = *p.component;
        return !panel.markedForDestroy() && panel.gameObject().activeInHierarchy() &&
               (!p.showing || p.showing(panel));
    });
    // Every open panel closes at once, not only the topmost.
    OnEscape.Raise();
    if (!taken) {
        OnBackUnclaimed.Raise();
    }
    return taken;
}

void PanelManagerScript::Track(engine::Component* panel, Showing showing) {
    panels_.push_back({engine::Ref<engine::Component>(panel), std::move(showing)});
}

void PanelManagerScript::Untrack(engine::Component* panel) {
    auto it = std::find_if(panels_.begin(), panels_.end(),
                           [panel](const Panel& p) { return p.component.get() == panel; });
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
