/*
 * Turns a level's saved best time into a medal picture. Start settles the level first, since both
 * the record's key and the medal times depend on it, and then lets MedalReferenceScript::Judge
 * pick the medal. Without a record or medal times the image keeps the look it already has.
 */
#include "game/progress/MedalMenuScript.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/progress/MapEntryLevel.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/SavedKeys.h"

#include <array>

namespace game {

namespace {

constexpr const char* kPlainIcon = "icon_gold";
constexpr size_t kNoMedalColour = 0;
constexpr size_t kMedalColour = 1;
constexpr std::array<const char*, 3> kMedalSprites{"medaille bois", "medaille fer", "icon_gold"};

}  // namespace

void MedalMenuScript::Start() {
    // After the entries have woken: an entry may set its level as it wakes.
    if (worldMenu) {
        MapEntryLevel::Read(*worldMenu, level);
    }
    if (!medalReference) {
        if (engine::GameObject* holder = engine::GameObject::Find("MedalReference")) {
            medalReference = holder->GetComponent<MedalReferenceScript>();
        }
    }
    const float best =
        engine::PlayerPrefs::GetFloat(SavedKeys::BestRecord(level), SavedKeys::kBestRecordDefault);
    // The default doubles as the mark for no record, so the exact comparison is intended.
    if (!myImage || best == SavedKeys::kBestRecordDefault) {
        return;
    }
    const std::vector<int>* times = medalReference ? medalReference->GetTimer(level) : nullptr;
    if (!times) {
        return;
    }
    if (kMedalColour < colors.size()) {
        myImage->color = colors[kMedalColour];
    }
    // Judge returns 1 to 3, so gold, 3, takes sprite index 2.
    const int medal = MedalReferenceScript::Judge(best, *times);
    myImage->SetSprite(kMedalSprites[static_cast<size_t>(medal - 1)]);
}

// Changes only the picture; the saved record stays.
void MedalMenuScript::GreyImage() {
    if (!myImage) {
        return;
    }
    myImage->SetSprite(kPlainIcon);
    if (kNoMedalColour < colors.size()) {
        myImage->color = colors[kNoMedalColour];
    }
}

}  // namespace game
