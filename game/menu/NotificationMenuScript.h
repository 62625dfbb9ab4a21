#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;

// The upgrade tab's badge: how many of the glider, TNT and nitro have the cards for their next
// level, hidden when none has.
class NotificationMenuScript : public engine::Component {
public:
    engine::Ref<engine::Text> upgradeCards;
    engine::Ref<engine::GameObject> notifCard;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();
    // The power-ups ready to level up.
    int ReadyCount() const;

private:
    engine::Ref<GameSettingsScript> settings_;
    uint64_t token_ = 0;
};

}  // namespace game
