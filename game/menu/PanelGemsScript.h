#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The gems pop-up of a level: what a boost offer shows when the gems are lacking. The back key
// closes it.
class PanelGemsScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainGO;
    engine::Ref<engine::Animator> animator;

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Close();

private:
    bool IsOpen() const;
};

}  // namespace game
