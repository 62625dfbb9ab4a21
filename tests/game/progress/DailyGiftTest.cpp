/*
 * Checks the seven-day gift calendar: when it opens, what each day pays, and how it carries on
 * after a restart. Tests move the clocks and then call Resume, because the calendar decides
 * whether to open when it wakes or when the app returns to the front. Its state, the last day and
 * the due time, lives in PlayerPrefs, so Restart can end the world and OpenMenu build a new
 * calendar on the same save. Most time changes move both clocks together; one test moves only the
 * device's, to show that the trusted clock decides.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/ManualDeviceClock.h"
#include "engine/platform/ManualTrustedClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/PanelManagerScript.h"
#include "game/progress/DailyGiftScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/SkinsSettingsScript.h"
#include "game/progress/Timestamp.h"
#include "tests/game/progress/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr double kFrame = 1.0 / 60.0;

// The menu's gift calendar built in code on clocks the test moves: the wallet, the panel
// manager and the calendar with its seven days' labels, highlights and marks.
class DailyGiftTest : public test::ProgressWorld {
protected:
    DailyGiftTest()
        : device(engine::Instant{}, "Europe/Paris"),
          trusted(engine::Instant{}),
          start(device.FromLocal({2026, 12, 20, 9, 0, 0})) {
        engine::Clocks::SetDevice(&device);
        engine::Clocks::SetTrusted(&trusted);
        device.Set(start);
        trusted.Set(start);
        engine::Application::SetSystemLanguage("English");
        LanguageScript().ChooseLanguage("English");
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        skins = engine::GameObject::Create("SkinsSettings")->AddComponent<SkinsSettingsScript>();
        engine::GameObject::Create("PanelManager")->AddComponent<PanelManagerScript>();
    }

    // The app starts again on what it saved.
    void Restart() {
        test::EndWorld(runtime);
        // These static flags outlive the ended world, so they are cleared to let the new services
        // start as in a fresh process. The calendar is not rebuilt here: call OpenMenu before
        // using gift again.
        GameSettingsScript::exist = false;
        SkinsSettingsScript::exist = false;
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        skins = engine::GameObject::Create("SkinsSettings")->AddComponent<SkinsSettingsScript>();
    }

    // The menu opens: the calendar wakes and looks before the first frame.
    void OpenMenu() {
        engine::GameObject* object = engine::GameObject::Create("DailyGift");
        // Inactive until its lists are filled, because the calendar looks at the time as soon as
        // it wakes.
        object->SetActive(false);
        gift = object->AddComponent<DailyGiftScript>();
        gift->mainGO = engine::GameObject::Create("panel");
        gift->mainGO->SetActive(false);
        for (int day = 0; day < DailyGiftScript::kDays; ++day) {
            gift->dayText.emplace_back(Make<engine::Text>("day"));
            gift->backgroundImage.emplace_back(Make<engine::Image>("highlight"));
            gift->gifts.emplace_back(engine::GameObject::Create("claimed"));
            gift->gifts.back()->SetActive(false);
        }
        // Six icons serve the three skin days. Day 2 uses numbers 0 and 3.
        for (int i = 0; i < 6; ++i) {
            gift->iconSkins.emplace_back(Make<engine::Image>("skin"));
        }
        object->SetActive(true);
        runtime.Step(kFrame);
    }

    // Both clocks move on, as time passing does.
    void Pass(std::chrono::system_clock::duration by) {
        device.Advance(by);
        trusted.Advance(by);
    }
    // The app comes back to the front.
    void Resume() {
        // Pausing and coming back is what makes the calendar look at the clocks again; moving them
        // alone opens nothing.
        gift->OnApplicationPause(true);
        gift->OnApplicationPause(false);
    }
    // Sets an exact Paris time in December 2026, where Pass moves on from the present one.
    void At(int day, int hour, int minute = 0, int second = 0) {
        const engine::Instant at = device.FromLocal({2026, 12, day, hour, minute, second});
        device.Set(at);
        trusted.Set(at);
    }

    template <typename T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    bool Open() const { return gift->mainGO->activeSelf(); }
    // The day labelled "TODAY", or -1.
    int Today() const {
        // Counts from 0, so day one is 0. Every call also checks the whole row: one "TODAY" with
        // its highlight on, and "DAY n" without a highlight elsewhere.
        int today = -1;
        for (int day = 0; day < DailyGiftScript::kDays; ++day) {
            if (gift->dayText[day]->text == "TODAY") {
                EXPECT_EQ(today, -1) << "two days are today";
                today = day;
                EXPECT_TRUE(gift->backgroundImage[day]->enabled());
            } else {
                EXPECT_EQ(gift->dayText[day]->text, "DAY " + std::to_string(day + 1));
                EXPECT_FALSE(gift->backgroundImage[day]->enabled());
            }
        }
        return today;
    }
    // The due time as a Paris date, so a test can compare it with midnight there.
    engine::LocalDateTime Due() const { return device.ToLocal(gift->timeReward()); }

    engine::ManualDeviceClock device;
    engine::ManualTrustedClock trusted;
    // Computed through device in the constructor. Members are initialised in the order they are
    // declared, so this must stay below device.
    engine::Instant start;
    GameSettingsScript* wallet = nullptr;
    SkinsSettingsScript* skins = nullptr;
    DailyGiftScript* gift = nullptr;
};

// The first start sets the due time to 09:20, twenty minutes after 09:00. The limit is inclusive:
// closed at 19 min 59 s, open at exactly 20 min.
TEST_F(DailyGiftTest, AFreshInstallWaitsTwentyMinutesThenOpensOnDayOne) {
    OpenMenu();
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firstDailyGift"), 1);
    EXPECT_EQ(gift->timeReward(), start + 20min);
    EXPECT_EQ(Timestamp::ReadTimestamp("timeReward", engine::Instant{}), start + 20min);

    Pass(19min + 59s);
    Resume();
    EXPECT_FALSE(Open());
    Pass(1s);
    Resume();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Today(), 0);
    EXPECT_EQ(gift->lastDay, 0);

    // A second start keeps the calendar where it is.
    Restart();
    OpenMenu();
    // The first-start key is already set, so the second start must read the saved time instead of
    // adding another twenty minutes.
    EXPECT_EQ(gift->timeReward(), start + 20min);
    EXPECT_TRUE(Open());
}

// The next gift is due at the next local midnight, here five and a half hours after the claim, not
// a full day later.
TEST_F(DailyGiftTest, AClaimAtHalfPastSixMakesTheNextGiftDueAtMidnight) {
    OpenMenu();
    At(20, 18, 30, 0);
    Resume();
    ASSERT_TRUE(Open());
    const int gold = wallet->MyGold();
    gift->ClaimReward();
    EXPECT_FALSE(Open());
    EXPECT_EQ(wallet->MyGold(), gold + 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastDayGift"), 1);
    EXPECT_EQ(Due(), (engine::LocalDateTime{2026, 12, 21, 0, 0, 0}));
    EXPECT_EQ(Timestamp::ReadTimestamp("timeReward", engine::Instant{}), gift->timeReward());
    // A second press of the claim button pays nothing more.
    gift->ClaimReward();
    EXPECT_EQ(wallet->MyGold(), gold + 100);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastDayGift"), 1);

    At(20, 23, 59, 59);
    Resume();
    EXPECT_FALSE(Open());
    At(21, 0, 0, 0);
    Resume();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Today(), 1);
    EXPECT_TRUE(gift->gifts[0]->activeSelf()) << "day 1 shows as claimed";
    // Day 2 is a normal skin's cards, shown on both of its icons.
    constexpr std::array<std::string_view, 5> normal{"Render_Bonnet", "Render_Hermit_Crab_Helmet",
                                                     "Render_Indiana_Jones", "Render_Jack_Sparrow",
                                                     "Render_One_Piece"};
    // The skin is drawn from a pool, so the test accepts any of the five names instead of a fixed
    // one.
    EXPECT_NE(std::find(normal.begin(), normal.end(), gift->skinsRef), normal.end())
        << gift->skinsRef;
    EXPECT_EQ(gift->iconSkins[0]->sprite, gift->skinsRef);
    EXPECT_EQ(gift->iconSkins[3]->sprite, gift->skinsRef);
    EXPECT_EQ(gift->iconSkins[1]->sprite, "");
}

// Lateness counts from the due time. With day index 2 waiting, 23 hours late still offers day 3,
// while 25 hours late goes back to index 0.
TEST_F(DailyGiftTest, MoreThanADayLateRestartsTheCalendarLessKeepsTheStreak) {
    const struct {
        std::chrono::hours late;
        int today;
    } cases[] = {{10h, 2}, {23h, 2}, {25h, 0}, {30h, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.late.count());
        // The save is written again for each case, because a restarted calendar stores 0 as its
        // last day and would spoil the next one.
        engine::PlayerPrefs::SetInt("firstDailyGift", 1);
        engine::PlayerPrefs::SetInt("LastDayGift", 2);
        Timestamp::WriteTimestamp("timeReward", start);
        trusted.Set(start + c.late);
        device.Set(start + c.late);
        Restart();
        OpenMenu();
        ASSERT_TRUE(Open());
        EXPECT_EQ(Today(), c.today);
        EXPECT_EQ(gift->lastDay, c.today);
        // The restart is saved when the calendar opens, without waiting for a claim.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LastDayGift"), c.today);
    }
}

TEST_F(DailyGiftTest, AWeekOfClaimsPaysEachDayAndDaySevenWrapsToDayOne) {
    OpenMenu();
    // Days 2, 3 and 6 fill a drawn skin's gauge: a normal, a rare and an epic one.
    const struct {
        int gold, gems, boosts, skinRarity;
    } week[] = {{100, 0, 0, -1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {1000, 0, 0, -1},
                {0, 20, 0, -1},  {0, 0, 0, 2}, {0, 0, 3, -1}};
    // Noon is past the first due time of 09:20. Each later noon is twelve hours after the midnight
    // when the gift fell due, so the streak never breaks.
    At(20, 12);
    for (int day = 0; day < DailyGiftScript::kDays; ++day) {
        SCOPED_TRACE(day);
        Resume();
        ASSERT_TRUE(Open());
        EXPECT_EQ(Today(), day);
        const int gold = wallet->MyGold(), gems = wallet->MyDiamond();
        const int shield = wallet->MyShield(), sleep = wallet->MySleep();
        const int speed = wallet->MySpeed();
        // Filled only on skin days; a rarity of -1 in the table means that the day gives no skin.
        std::optional<SkinsSettingsScript::Skins> skin;
        if (week[day].skinRarity >= 0) {
            // Taken before the claim, while the calendar still names the skin drawn for today.
            skin = SkinsSettingsScript::FromName(gift->skinsRef);
            ASSERT_TRUE(skin) << gift->skinsRef;
            EXPECT_EQ(skins->SkinsToStars(*skin), week[day].skinRarity);
            EXPECT_EQ(skins->GetValueSkins(*skin), 0);
        }
        gift->ClaimReward();
        if (skin) {
            EXPECT_EQ(skins->GetValueSkins(*skin), 10);
        }
        EXPECT_EQ(wallet->MyGold() - gold, week[day].gold);
        EXPECT_EQ(wallet->MyDiamond() - gems, week[day].gems);
        EXPECT_EQ(wallet->MyShield() - shield, week[day].boosts);
        EXPECT_EQ(wallet->MySleep() - sleep, week[day].boosts);
        EXPECT_EQ(wallet->MySpeed() - speed, week[day].boosts);
        At(21 + day, 12);
    }
    // The default of -1 tells a stored 0, the wrap after day seven, from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastDayGift", -1), 0);
    Resume();
    EXPECT_EQ(Today(), 0);
    for (const auto& mark : gift->gifts) {
        EXPECT_FALSE(mark->activeSelf()) << "a new round shows no day claimed";
    }
}

TEST_F(DailyGiftTest, TheTrustedClockRulesTheDeviceClockMovedForwardGivesNothing) {
    OpenMenu();
    At(20, 18, 30, 0);
    Resume();
    gift->ClaimReward();
    // The player sets the device's date two days on; trusted time has not moved.
    device.Advance(48h);
    // The next gift is due at midnight, but trusted time is still 18:30, so neither coming back
    // nor a restart may open the calendar.
    Resume();
    EXPECT_FALSE(Open());
    Restart();
    OpenMenu();
    EXPECT_FALSE(Open());
}

// Closing is not claiming: the last day stays 0, so the next look offers day one again.
TEST_F(DailyGiftTest, TheBackKeyClosesTheCalendarUnclaimedUntilTheNextLook) {
    OpenMenu();
    Pass(21min);
    Resume();
    ASSERT_TRUE(Open());
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_FALSE(Open());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastDayGift"), 0);
    Resume();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Today(), 0);
}

}  // namespace
}  // namespace game
