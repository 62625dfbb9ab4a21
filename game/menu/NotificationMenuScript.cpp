/*
 * Counts the power-ups with enough cards for their next level and puts the number on a badge. The
 * count is taken again on enabling and at each wallet change while enabled. Awake must find the
 * wallet first: without it the count is 0 and the badge is hidden.
 */
#include "game/menu/NotificationMenuScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/progress/BonusSettingsScript.h"
#include "game/progress/GameSettingsScript.h"

#include <fmt/format.h>

namespace game {

void NotificationMenuScript::Awake() {
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings_ = wallet->GetComponent<GameSettingsScript>();
    }
}

void NotificationMenuScript::OnEnable() {
    token_ = GameSettingsScript::OnValueChange.Subscribe([this] { Refresh(); });
    Refresh();
}

void NotificationMenuScript::OnDisable() {
    GameSettingsScript::OnValueChange.Unsubscribe(token_);
    token_ = 0;
}

int NotificationMenuScript::ReadyCount() const {
    if (!settings_) {
        return 0;
    }
    const GameSettingsScript& wallet = *settings_;
    // A level with no requirement in the table (past its end) is never ready.
    auto ready = [&wallet](int cards, int level) {
        // needs[0] is the requirement at level 1: at level 3 the cards are compared with needs[2],
        // and an equal number is enough.
        const auto& needs = wallet.levelUpRef;
        return level >= 1 && level < BonusSettingsScript::maxLevel &&
               level - 1 < static_cast<int>(needs.size()) && cards >= needs[level - 1];
    };
    return int(ready(wallet.GetCurrentSeagull(), wallet.MyLevelSeagull())) +
           int(ready(wallet.GetCurrentTNT(), wallet.MyLevelTNT())) +
           int(ready(wallet.GetCurrentNitro(), wallet.MyLevelNitro()));
}

void NotificationMenuScript::Refresh() {
    const int count = ReadyCount();
    if (notifCard) {
        notifCard->SetActive(count > 0);
    }
    // At 0 the text keeps its old number, since the badge is hidden.
    if (count > 0 && upgradeCards) {
        upgradeCards->text = fmt::format("{}", count);
    }
}

}  // namespace game
