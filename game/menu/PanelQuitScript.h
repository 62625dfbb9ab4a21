#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {

// The exit confirmation of the menu: opens on a back-key press that no pop-up took, and a
// second press closes it again.
class PanelQuitScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainGO;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Close();
    void CloseAppli();
    bool IsOpen() const;

private:
    uint64_t token_ = 0;
};

}  // namespace game
