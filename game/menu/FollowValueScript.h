#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GameSettingsScript;

// A label that shows one of the wallet's values and follows its changes while enabled.
class FollowValueScript : public engine::Component {
public:
    enum class type { gold, diamond, life, stars, medalGold };

    type myType = type::gold;
    // Appended to the value ("/48").
    std::string addString;
    // With a target: once the value reaches it, the icon replaces the number.
    bool isTarget = false;
    int target = 0;
    engine::Ref<engine::GameObject> validIcon;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeText();

private:
    int Value() const;

    engine::Ref<engine::Text> label_;
    engine::Ref<GameSettingsScript> settings_;
    uint64_t token_ = 0;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::FollowValueScript::type> {
    static constexpr std::array names{"gold", "diamond", "life", "stars", "medalGold"};
};
}  // namespace engine
