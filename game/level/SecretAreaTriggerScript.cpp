/*
 * Counts a level's secret areas as the player finds them and keeps the result in the player prefs.
 * Awake loads the level's saved count into a static shared by the areas; the first touch by
 * "Tirlo" raises it if this area's own saved flag is still 0, shows the banner with the count,
 * reports to the level data and saves the count. HideSecret takes the banner down three seconds
 * later.
 */
#include "game/level/SecretAreaTriggerScript.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/i18n/LanguageReferenceScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/SavedKeys.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr int kAreasPerLevel = 2;
constexpr int kFoundEntry = 29;
constexpr double kShowFor = 3.0;

}  // namespace

void SecretAreaTriggerScript::Awake() {
    if (engine::GameObject* o = engine::GameObject::Find("LevelData")) {
        levelData_ = o->GetComponent<LevelDataScript>();
    }
    if (secretGO) {
        label_ = secretGO->GetComponentInChildren<engine::Text>(true);
    }
    // Has to follow the LevelData lookup, since Level() reads levelData_. Loading here also
    // replaces a count left in the static by another level.
    nbrSecretDiscover = engine::PlayerPrefs::GetInt(SavedKeys::SecretLevelCount(Level()),
                                                    SavedKeys::kSecretLevelCountDefault);
}

void SecretAreaTriggerScript::OnTriggerEnter(engine::Collider& other) {
    if (once || !other.CompareTag("Player") || other.gameObject().name() != "Tirlo") {
        return;
    }
    once = true;
    const std::string found = SavedKeys::SecretLevelArea(Level(), value);
    // The saved flag keeps an area from counting twice across plays. With one area known, finding
    // the other takes the count from 1 to 2 and the caption ends in 2/2; touching a known area
    // leaves the count alone.
    if (nbrSecretDiscover != kAreasPerLevel &&
        engine::PlayerPrefs::GetInt(found, SavedKeys::kSecretLevelAreaDefault) == 0) {
        nbrSecretDiscover += 1;
        engine::PlayerPrefs::SetInt(found, 1);
    }
    // Shown before the count is written: a caption on the banner that fills itself from the
    // string table as it wakes is filled first, so the count written next stays.
    if (secretGO) {
        secretGO->SetActive(true);
        Invoke("HideSecret", kShowFor);
    }
    if (label_) {
        if (auto* caption = label_->gameObject().GetComponent<LanguageReferenceScript>()) {
            caption->Fill();
        }
        text_ = LanguageScript::ToUpper(fmt::format("{} {}/{}",
                                                    LanguageScript::GetLowerString(kFoundEntry),
                                                    nbrSecretDiscover, kAreasPerLevel));
        label_->text = text_;
    }
    // The mission wants two finds in one play; with both areas known, either one meets it.
    if (levelData_) {
        levelData_->FindSecretArea();
        if (nbrSecretDiscover == kAreasPerLevel) {
            levelData_->FindSecretArea();
        }
    }
    engine::PlayerPrefs::SetInt(SavedKeys::SecretLevelCount(Level()), nbrSecretDiscover);
}

void SecretAreaTriggerScript::HideSecret() {
    if (secretGO) {
        secretGO->SetActive(false);
    }
}

int SecretAreaTriggerScript::Level() const {
    // Without level data, or with a level of 0 or less, the static idlevel picks the keys.
    return levelData_ && levelData_->level > 0 ? levelData_->level : LevelDataScript::idlevel;
}

}  // namespace game
