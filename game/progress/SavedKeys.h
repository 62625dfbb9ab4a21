#pragma once

#include <string>
#include <string_view>

namespace game {

// A stored value's key and the default its readers use when the key is missing.
template <typename T>
struct SavedKey {
    std::string_view name;
    T defaultValue;
};

// Every key of the two preference stores, with its default: the one catalogue of what the game
// remembers between runs. Keys built from numbers and names come from the functions below, so
// every writer and reader spells them alike (decimal, no padding).
class SavedKeys {
public:
    // Obscured store: the wallet's ints, read once by the wallet and written by its setters.
    static constexpr SavedKey<int> kMyGold{"mygold", 200};
    static constexpr SavedKey<int> kMyDiamond{"mydiamond", 10};
    static constexpr SavedKey<int> kMyLife{"mylife", 20};
    static constexpr SavedKey<int> kMySeagull{"mySeagull", 1};
    static constexpr SavedKey<int> kMyTNT{"myTNT", 1};
    static constexpr SavedKey<int> kMyNitro{"myNitro", 1};
    static constexpr SavedKey<int> kNbrShield{"nbrShield", 3};
    static constexpr SavedKey<int> kNbrRemoveMonster{"nbrRemoveMonster", 3};
    static constexpr SavedKey<int> kNbrSpeed{"nbrSpeed", 3};
    static constexpr SavedKey<int> kLevelSeagull{"levelSeagull", 5};
    static constexpr SavedKey<int> kLevelTNT{"levelTNT", 5};
    static constexpr SavedKey<int> kLevelNitro{"levelNitro", 4};
    // Written on every change of the star total, never read: the stars are recounted.
    static constexpr SavedKey<int> kStars{"stars", 0};
    // Whatever a caller asks, a write of lives stores this.
    static constexpr int kLifeWritten = 10;

    // Plain store, level progress: keys built from a level number.
    static std::string UnlockLevel(int level);     // "unlock_level_" + level, 1: open on the map
    static std::string NewUnlockLevel(int level);  // "newunlock_level_" + level, 1: earned
    static std::string ForceUnlock(int level);     // "force_unlock_" + level, 1: bought
    static std::string MissionSlot(int level, int slot);      // "level_" + level + "_" + slot
    static std::string BestRecord(int level);                 // "best_record" + level, seconds
    static std::string LevelEmerald(int level, int emerald);  // level + "level" + emerald
    static std::string CollectibleStar(int star);             // "stars_" + star
    // How many of a level's secret areas were found: "SecretLevel" + level.
    static std::string SecretLevelCount(int level);
    // One secret area of a level found: "SecretLevel" + level + "_" + area. The separator keeps
    // this family apart from the counts ("SecretLevel" + 1 + 1 would be the count of level 11).
    static std::string SecretLevelArea(int level, int area);
    static constexpr int kUnlockLevelDefault = 0;
    static constexpr int kNewUnlockLevelDefault = 0;
    static constexpr int kForceUnlockDefault = 0;
    static constexpr int kMissionSlotDefault = 0;
    static constexpr float kBestRecordDefault = -1.0f;  // never finished outside a challenge
    static constexpr int kLevelEmeraldDefault = 0;
    static constexpr int kCollectibleStarDefault = 0;
    static constexpr int kSecretLevelCountDefault = 0;
    static constexpr int kSecretLevelAreaDefault = 0;
    static constexpr SavedKey<int> kLastLevelLaunch{"LastLevelLaunch", 0};

    // Plain store, rewards and clocks.
    static constexpr SavedKey<int> kTutoFinish{"tutoFinish", 0};
    static constexpr SavedKey<int> kFirstTuto{"firstTuto", 0};
    static constexpr SavedKey<int> kFreeRez{"freeRez", 1};
    static constexpr SavedKey<int> kLastDayGift{"LastDayGift", 0};
    static constexpr SavedKey<int> kFirstDailyGift{"firstDailyGift", 0};
    static constexpr SavedKey<int> kNewDayChallenge{"newDayChallenge", 1};
    static constexpr SavedKey<int> kLastChallenge{"lastChallenge", -1};
    static constexpr SavedKey<int> kRewardWood{"rewardWood", 0};
    static constexpr SavedKey<int> kRewardIron{"rewardIron", 0};
    static constexpr SavedKey<int> kRewardGold{"rewardGold", 0};
    static constexpr SavedKey<int> kNotifChallenge{"notifChallenge", 0};
    static constexpr SavedKey<int> kUseBoostChallenge{"useBoostChallenge", 0};
    // Timestamps (see Timestamp): no default of their own, the reader passes one.
    static constexpr std::string_view kLifeValue = "lifeValue";
    static constexpr std::string_view kTimeReward = "timeReward";
    static constexpr std::string_view kCardTime = "cardTime";
    static constexpr std::string_view kPromoStart = "promoStart";

    // Plain store, skins and shops.
    static constexpr SavedKey<std::string_view> kSkinsSelected{"skins_selected",
                                                               "Render_Base_Skin"};
    static std::string SkinsValue(std::string_view skin);     // "skins_value_" + skin, 0 to 10
    static std::string SkinsUnlocked(std::string_view skin);  // "skins_unlocked_" + skin
    static constexpr int kSkinsValueDefault = 0;
    static constexpr int kSkinsValueMax = 10;
    static constexpr int kSkinsUnlockedDefault = 0;
    // Only this value unlocks a skin; any other reads as locked.
    static constexpr int kSkinUnlockedValue = 42;
    static std::string Cards(std::string_view slot);  // "cards_" + a, b or c: cards for sale
    static std::string Card(std::string_view slot);   // "card_" + a, b or c: the slot's draw
    static constexpr int kCardsDefault = 3;
    static constexpr int kCardDefault = -1;  // the shop has never been filled
    static constexpr SavedKey<std::string_view> kFirstCard{"firstCard", "fly"};
    static constexpr SavedKey<std::string_view> kSecondCard{"secondCard", "fly"};
    static constexpr SavedKey<std::string_view> kThirdCard{"thirdCard", "fly"};
    static constexpr SavedKey<int> kNotifShop{"notifShop", 0};
    static constexpr SavedKey<int> kPromoShowed{"promoShowed", 0};
    static constexpr SavedKey<int> kHideOngletPromo{"hideOngletPromo", 0};

    // Plain store, settings, tutorials and services. Three switches say the opposite of their
    // names: "30fps" 1 is 60 frames per second, "mute" 1 is sound on, "personalAds" 0 allows
    // personalised ads.
    static constexpr SavedKey<int> k30fps{"30fps", 1};
    static constexpr SavedKey<int> kMute{"mute", 1};
    static constexpr SavedKey<int> kNotifSetting{"notifSetting", 1};
    static constexpr SavedKey<int> kSoundEffect{"soundEffect", 1};
    static constexpr SavedKey<int> kNotificationIdDay1{"notificationID_day1", -1};
    static constexpr SavedKey<int> kNotificationIdDay3{"notificationID_day3", -1};
    static constexpr SavedKey<int> kNotificationIdDay7{"notificationID_day7", -1};
    static constexpr SavedKey<int> kRateLater{"rateLater", 0};
    static constexpr SavedKey<int> kFirstTimePlaneur{"FirstTimePlaneur", 0};
    static constexpr SavedKey<int> kFirstTimeTnt{"FirstTimeTnt", 0};
    static constexpr SavedKey<int> kFirstTimeNitro{"FirstTimeNitro", 0};
    static constexpr SavedKey<int> kTutolevel2{"tutolevel2", 0};
    static constexpr SavedKey<int> kABTEST{"ABTEST", 0};
    static constexpr SavedKey<int> kCHOOSEN{"CHOOSEN", 0};
    static constexpr SavedKey<int> kPersonalAds{"personalAds", 0};
    static constexpr SavedKey<int> kCancelGooglePlay{"CancelGooglePlay", 0};
    static constexpr SavedKey<int> kPrivacyCheckAccept{"PRIVACY_CHECK_ACCEPT_KEY", 0};
    static constexpr SavedKey<int> kIsZanbo{"isZanbo", 0};
    // 0 hides the ghosts of recorded runs in levels.
    static constexpr SavedKey<int> kShowGhost{"showGhost", 1};
    // An achievement already reported: the key is the games service's identifier itself.
    static constexpr int kAchievementDefault = 0;

    // Level numbers the game uses: 1 to 16, with a boss every fourth level.
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 16;
    static constexpr int kMissionSlots = 3;
};

}  // namespace game
