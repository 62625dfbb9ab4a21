/*
 * Writes one power-up's upgrade level into the text on its own object, when enabled and again on
 * wallet changes until disabled; both routes go through ChangeLevel, which rereads the level and
 * keeps no copy.
 */
#include "game/powerups/LevelTextBonusScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/GameSettingsScript.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr int kLevelEntry = 7;

}  // namespace

void LevelTextBonusScript::Awake() {
    // Looked up only here: if no wallet is found and none was set beforehand, ChangeLevel leaves
    // the text untouched.
    if (engine::GameObject* wallet = engine::GameObject::Find("GameSettings")) {
        settings = wallet->GetComponent<GameSettingsScript>();
    }
    myText = GetComponent<engine::Text>();
}

void LevelTextBonusScript::OnEnable() {
    GameSettingsScript::OnValueChange.Subscribe(this, &LevelTextBonusScript::ChangeLevel);
    // Changes announced while the label was disabled did not reach it, so it catches up here.
    ChangeLevel();
}

void LevelTextBonusScript::OnDisable() {
    GameSettingsScript::OnValueChange.Unsubscribe(this, &LevelTextBonusScript::ChangeLevel);
}

void LevelTextBonusScript::ChangeLevel() {
    if (!myText || !settings) {
        return;
    }
    int level = 0;
    // A bonus value added without a case here would show level 0.
    switch (currBonus) {
        case bonus::fly:
            level = settings->MyLevelSeagull();
            break;
        case bonus::tnt:
            level = settings->MyLevelTNT();
            break;
        case bonus::nitro:
            level = settings->MyLevelNitro();
            break;
    }
    // Upper-cased whole, by the language's rules, as the entry alone would be.
    myText->text = LanguageScript::ToUpper(
        fmt::format("{} {}", LanguageScript::GetLowerString(kLevelEntry), level));
}

}  // namespace game
