/*
 * Writes one wallet value into the text label on this object, on enabling and again at each
 * OnValueChange event. Awake finds the wallet by its object name, and the subscription lasts from
 * OnEnable to OnDisable because its callback captures this object.
 */
#include "game/menu/FollowValueScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/GameSettingsScript.h"

#include <fmt/format.h>

namespace game {

void FollowValueScript::Awake() {
    label_ = GetComponent<engine::Text>();
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
}

void FollowValueScript::OnEnable() {
    token_ = GameSettingsScript::OnValueChange.Subscribe([this] { ChangeText(); });
    // Changes made while unsubscribed were missed, so the label is brought up to date at once.
    ChangeText();
}

void FollowValueScript::OnDisable() {
    GameSettingsScript::OnValueChange.Unsubscribe(token_);
    token_ = 0;
}

int FollowValueScript::Value() const {
    if (!settings_) {
        return 0;
    }
    switch (myType) {
        case type::gold:
            return settings_->MyGold();
        case type::diamond:
            return settings_->MyDiamond();
        case type::life:
            return settings_->MyLife();
        case type::stars:
            return settings_->MyStars();
        case type::medalGold:
            return settings_->MyMedalGold();
    }
    return 0;
}

void FollowValueScript::ChangeText() {
    if (!label_) {
        return;
    }
    int value = Value();
    label_->text =
        addString.empty() ? fmt::format("{}", value) : fmt::format("{}{}", value, addString);
    // With target 48 and suffix "/48", a value of 47 reads "47/48", while 48 shows the icon and
    // empties the text.
    bool reached = isTarget && value >= target;
    if (validIcon) {
        validIcon->SetActive(reached);
    }
    if (reached) {
        label_->text.clear();
    }
}

}  // namespace game
