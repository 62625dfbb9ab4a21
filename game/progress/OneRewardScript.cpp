/*
 * Shows one chest reward at a time and pays it out. Both ShowElement overloads first run
 * ResetCard, which stops the previous card's routines, then pick a layout by loot. Each layout
 * reads the old amount, pays the wallet or skin store, and starts a routine that only animates the
 * difference. Resources and boosts share StartCounter and CountResource, while skins draw a random
 * skin and use FillGauge. The routines read their values from shared members, so two cards must
 * never animate together.
 */
#include "game/progress/OneRewardScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/RecapRewardScript.h"
#include "game/progress/SavedKeys.h"
#include "game/progress/SkinsSettingsScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

// String-table entries of the card.
constexpr int kGems = 32;
constexpr int kGolds = 33;
constexpr int kShield = 43;
constexpr int kSleep = 44;
constexpr int kSpeed = 45;
constexpr int kQuantity = 46;
constexpr int kYourGold = 47;
constexpr int kYourGems = 48;
constexpr int kBoost = 52;
constexpr int kResource = 53;

// The card pops up first; the counting waits for it.
constexpr double kCountDelay = 1.3;
// The whole count takes about this long, whatever the gain.
constexpr float kCountDuration = 0.5f;
// The first chest's skin card fills one skin at once.
constexpr int kFirstChestCards = 10;
constexpr float kSkinIconSize = 250.0f;

// Fails the build when a skin is added to a rarity enum without a name, or the reverse. It
// compares counts only, so the order of the names must still be kept by hand. SIZE_ENUM must stay
// last, because its value serves as the count.
template <typename E>
constexpr bool NamesEveryValue() {
    return engine::EnumNames<E>::names.size() == static_cast<size_t>(E::SIZE_ENUM);
}
static_assert(NamesEveryValue<OneRewardScript::skinsNormal>() &&
              NamesEveryValue<OneRewardScript::skinsRare>() &&
              NamesEveryValue<OneRewardScript::skinsEpic>());

// Draws a position in the rarity's list, then finds the store's skin by name, because the rarity
// enums number their skins separately from the store.
template <typename E>
SkinsSettingsScript::Skins DrawFrom() {
    const int pick = engine::Random::Range(0, static_cast<int>(E::SIZE_ENUM));
    // The rarity lists name skins of the store, so the lookup always finds one.
    return SkinsSettingsScript::FromName(engine::EnumNames<E>::names[static_cast<size_t>(pick)])
        .value_or(SkinsSettingsScript::Skins::Render_Bonnet);
}

// Like the two setters below, accepts an empty reference and does nothing, so a card laid out
// without some of its parts still works.
template <typename T>
void SetActive(const engine::Ref<T>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) {
        label->text = std::move(text);
    }
}

void SetSprite(const engine::Ref<engine::Image>& image, std::string_view sprite) {
    if (image) {
        image->SetSprite(std::string(sprite));
    }
}

// Gives an empty reference when the object is not in the scene; the layouts then skip whatever
// depends on it.
template <typename T>
engine::Ref<T> FindComponent(std::string_view objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    return object ? engine::Ref<T>(object->GetComponent<T>()) : engine::Ref<T>();
}

}  // namespace

// Any loot other than epic or rare draws from the normal list, so callers must make sure that it
// is a skin.
SkinsSettingsScript::Skins OneRewardScript::DrawSkin(loot rarity) {
    if (rarity == loot::skins_epic) {
        return DrawFrom<skinsEpic>();
    }
    return rarity == loot::skins_rare ? DrawFrom<skinsRare>() : DrawFrom<skinsNormal>();
}

void OneRewardScript::Awake() {
    animator_ = GetComponent<engine::Animator>();
    wallet_ = FindComponent<GameSettingsScript>("GameSettings");
    skinStore_ = FindComponent<SkinsSettingsScript>("SkinsSettings");
}

// Falls back to white when the list is too short for the index.
glm::vec4 OneRewardScript::Color(size_t index) const {
    return index < color.size() ? color[index] : glm::vec4(1.0f);
}

void OneRewardScript::ResetCard() {
    if (animator_) {
        animator_->Play("PopUpCard", -1, 0.0f);
    }
    // A routine left over from the last card would go on writing its numbers into the new one,
    // because both use the same labels and members.
    StopRoutine(counterRoutine_);
    StopRoutine(gaugeRoutine_);
    counterRoutine_ = 0;
    gaugeRoutine_ = 0;
    // CountResource adds to this value, so a count that began with the last one's time would run
    // too fast from its first step.
    animationTime = 0.0f;
    SetActive(upgradeAvailable, false);
    SetActive(resourceCard, false);
    SetActive(resourcesGO, false);
    SetActive(bonusBoostCard, false);
    SetActive(sliderGO, false);
    if (arrowProgress) {
        arrowProgress->color = Color(5);
    }
    if (progressImg) {
        progressImg->color = Color(5);
    }
    for (const auto& star : allStars) {
        SetActive(star, false);
    }
}

// Other loot still resets the card, which leaves it without a layout, and nothing is paid.
void OneRewardScript::ShowElement(loot currLoot, int quantity) {
    ResetCard();
    switch (currLoot) {
        case loot::gold:
        case loot::emerald:
            ResourceFormat(currLoot, quantity);
            break;
        case loot::shield:
        case loot::sleep:
        case loot::speed:
            BoostFormat(currLoot, quantity);
            break;
        default:
            // Lives, power-up cards and skins are not shown this way.
            break;
    }
}

void OneRewardScript::ShowElement(loot currLoot, int quantity, RecapRewardScript* recapRewards) {
    ResetCard();
    // Both members must be set before SkinsFormat, which reads them instead of taking parameters.
    myRecap = recapRewards;
    skinsQuantity = quantity;
    if (currLoot == loot::skins_normal || currLoot == loot::skins_rare ||
        currLoot == loot::skins_epic) {
        SkinsFormat(currLoot);
    }
}

void OneRewardScript::HideReward() {
    if (animator_) {
        animator_->Play("RemoveReward", -1, 0.0f);
    }
}

void OneRewardScript::ResourceFormat(loot currLoot, int quantity) {
    const bool gold = currLoot == loot::gold;
    SetActive(bonusBoostCard, false);
    SetActive(sliderGO, false);
    SetActive(resourceCard, true);
    SetActive(resourcesGO, true);
    SetSprite(iconResources, gold ? "coin" : "emerald");
    SetSprite(iconCard, gold ? "coin" : "emerald");

    SetText(nameItem, LanguageScript::get_string(gold ? kGolds : kGems));
    SetText(kindText, LanguageScript::get_string(kResource));
    if (kindText) {
        kindText->color = Color(1);
    }
    SetText(levelText, LanguageScript::get_string(gold ? kYourGold : kYourGems) + " :");
    if (levelText) {
        levelText->color = Color(2);
    }
    // Without a wallet the card keeps its labels and icons, but nothing is paid and no count
    // starts.
    if (!wallet_) {
        return;
    }
    // Read before paying, since the counter starts from the old amount.
    const int current = gold ? wallet_->MyGold() : wallet_->MyDiamond();
    // Paid now: the counting below only shows it.
    if (gold) {
        wallet_->MyGold(current + quantity);
    } else {
        wallet_->MyDiamond(current + quantity);
    }
    StartCounter(current, quantity);
}

void OneRewardScript::BoostFormat(loot currLoot, int quantity) {
    SetActive(bonusBoostCard, true);
    SetActive(resourcesGO, true);
    // Indexes the names by enum value, so the names of loot must follow the enum's order: shield
    // is value 6 and takes names[6]. The name doubles as the sprite's name.
    const std::string_view sprite = engine::EnumNames<loot>::names[static_cast<size_t>(currLoot)];
    SetSprite(cardBB, sprite);
    SetSprite(iconResources, sprite);

    const int name = currLoot == loot::shield ? kShield : currLoot == loot::sleep ? kSleep : kSpeed;
    SetText(nameItem, LanguageScript::get_string(name));
    SetText(kindText, LanguageScript::get_string(kBoost));
    if (kindText) {
        kindText->color = Color(3);
    }
    SetText(levelText, LanguageScript::get_string(kQuantity) + " :");
    if (levelText) {
        levelText->color = Color(2);
    }
    if (!wallet_) {
        return;
    }
    int current = 0;
    switch (currLoot) {
        case loot::shield:
            current = wallet_->MyShield();
            wallet_->MyShield(current + quantity);
            break;
        case loot::sleep:
            current = wallet_->MySleep();
            wallet_->MySleep(current + quantity);
            break;
        // Stands for speed, the only other loot that ShowElement sends here.
        default:
            current = wallet_->MySpeed();
            wallet_->MySpeed(current + quantity);
            break;
    }
    StartCounter(current, quantity);
}

// Takes the amount before payment: with 120 and a gain of 50, the card shows 120 and "+50", then
// counts up to 170.
void OneRewardScript::StartCounter(int current, int quantity) {
    SetText(resourcesText, std::to_string(current));
    SetText(numericText, fmt::format("+{}", quantity));
    startResource = static_cast<float>(current);
    endResource = static_cast<float>(current + quantity);
    counterRoutine_ = StartRoutine(CountResource());
}

void OneRewardScript::SkinsFormat(loot currLoot) {
    // Replaces the caller's quantity once: moving the saved value from 1 to 2 keeps later chests
    // from getting it. This has to come before the recap and the store read skinsQuantity, so that
    // both get the same number.
    if (engine::PlayerPrefs::GetInt(SavedKeys::kFirstTuto.name,
                                    SavedKeys::kFirstTuto.defaultValue) == 1) {
        skinsQuantity = kFirstChestCards;
        engine::PlayerPrefs::SetInt(SavedKeys::kFirstTuto.name, 2);
    }
    SetActive(sliderGO, true);
    if (kindText) {
        kindText->color = Color(1);
    }
    if (levelText) {
        levelText->color = Color(6);
    }
    SetActive(bonusBoostCard, false);
    SetActive(resourceCard, true);
    SetActive(resourcesGO, false);
    if (iconCard) {
        iconCard->transform().SetLocalPosition(glm::vec3(0.0f));
        if (auto* rect = iconCard->GetComponent<engine::RectTransform>()) {
            rect->sizeDelta = glm::vec2(kSkinIconSize);
        }
    }
    // ResetCard leaves the texts alone, so the name from an earlier gold or boost card has to be
    // cleared here.
    SetText(nameItem, "");
    SetText(kindText, LanguageScript::get_string(kResource));

    const SkinsSettingsScript::Skins skin = DrawSkin(currLoot);
    const std::string_view name = SkinsSettingsScript::Name(skin);
    SetSprite(iconCard, name);
    // Without the store, the rarity comes from the distance to skins_normal: rare is 10 - 9 = 1
    // and epic 11 - 9 = 2, matching the order of allStars.
    const int stars = skinStore_
                          ? skinStore_->SkinsToStars(skin)
                          : static_cast<int>(currLoot) - static_cast<int>(loot::skins_normal);
    if (myRecap) {
        myRecap->PreparSkins(name, stars, skinsQuantity);
    }

    SetText(levelText, "");
    // Must be read before LootCard below; the slider shows this old count until FillGauge moves
    // it.
    const int current = skinStore_ ? skinStore_->GetValueSkins(skin) : 0;
    SetText(resourcesText, std::to_string(current));
    SetText(sliderText, fmt::format("{}/{}", current, SkinsSettingsScript::kMaxCards));
    if (slider) {
        slider->SetMaxValue(static_cast<float>(SkinsSettingsScript::kMaxCards));
        slider->SetValue(static_cast<float>(current));
    }
    // Paid now: the gauge below only shows it.
    if (skinStore_) {
        skinStore_->LootCard(skin, skinsQuantity);
    }
    gaugeSkin_ = static_cast<int>(skin);
    gaugeRoutine_ = StartRoutine(FillGauge());
    SetText(numericText, fmt::format("+{}", skinsQuantity));
    // ResetCard has hidden all markers, so at most one is lit; an index outside the list lights
    // none.
    if (stars >= 0 && static_cast<size_t>(stars) < allStars.size()) {
        SetActive(allStars[static_cast<size_t>(stars)], true);
    }
}

// Moves the gauge in one step after the delay. Without a store it adds the gain to the slider's
// value, then caps the sum: 4 plus 3 gives 7, while 9 plus 3 gives 12 and shows as 10.
engine::Routine OneRewardScript::FillGauge() {
    co_await engine::Wait(kCountDelay);
    // The gauge shows what the store holds: a skin at 9 that gets more reads 10/10, not 9/10.
    int cards = slider ? static_cast<int>(slider->value()) + skinsQuantity : skinsQuantity;
    if (skinStore_ && gaugeSkin_ >= 0) {
        cards = skinStore_->GetValueSkins(static_cast<SkinsSettingsScript::Skins>(gaugeSkin_));
    }
    cards = std::min(cards, SkinsSettingsScript::kMaxCards);
    if (slider) {
        slider->SetValue(static_cast<float>(cards));
    }
    SetText(sliderText, fmt::format("{}/{}", cards, SkinsSettingsScript::kMaxCards));
    if (progressAnim) {
        progressAnim->Play("sliderPulse", -1, 0.0f);
    }
}

engine::Routine OneRewardScript::CountResource() {
    co_await engine::Wait(kCountDelay);
    const float gain = endResource - startResource;
    // A gain of zero would divide by zero; it gets no wait and the loop below never runs, so the
    // label keeps the starting amount.
    const double step = gain > 0.0f ? kCountDuration / gain : 0.0;
    while (startResource < endResource) {
        animationTime += engine::Time::deltaTime();
        // A fraction of what is left, not of the whole gain, because startResource moves forward
        // on each pass. From 100 to 110 with t at 0.05, the value is 100.5, cut to 100 and raised
        // to 101; with t at 0.1 the next is 101.9, which becomes 102.
        const float t = std::clamp(animationTime, 0.0f, 1.0f);
        int value = static_cast<int>(startResource + (endResource - startResource) * t);
        // Every step shows at least one more.
        if (value == static_cast<int>(startResource)) {
            value += 1;
        }
        // Jumps to the end once at most one is left, so the loop finishes on the exact total: on
        // the way to 110, a value of 109 is shown as 110.
        startResource = endResource - static_cast<float>(value) <= 1.0f ? endResource
                                                                        : static_cast<float>(value);
        SetText(resourcesText, std::to_string(static_cast<int>(startResource)));
        if (resourcesAnim) {
            resourcesAnim->Play("pulseBackgroundReward", -1, 0.0f);
        }
        co_await engine::Wait(step);
    }
}

}  // namespace game
