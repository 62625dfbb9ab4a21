#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The rating prompt the map shows after a world is won: rate now, later (asked again) or never.
// The back key counts as "later".
class PanelRateScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainGO;
    engine::Ref<engine::Text> description;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Rate();
    void Later();
    // The "never" button.
    void Close();
    void CloseAppli();

private:
    bool IsOpen() const;
    void Hide();
};

}  // namespace game
