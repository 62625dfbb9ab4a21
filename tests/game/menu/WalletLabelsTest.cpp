#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menu/FollowValueScript.h"
#include "game/menu/NotificationMenuScript.h"
#include "game/progress/GameSettingsScript.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// The labels that follow the wallet: a value label with a target, and the upgrade badge.
class WalletLabelsTest : public test::GameTestFixture {
protected:
    WalletLabelsTest() {
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        wallet->levelUpRef = {2, 4, 6, 8, 10, 12, 14};
    }

    GameSettingsScript* wallet = nullptr;
};

TEST_F(WalletLabelsTest, AStarLabelCountsUpToNineAndShowsItsIconFromTen) {
    engine::GameObject* icon = engine::GameObject::Create("Valid");
    engine::GameObject* object = engine::GameObject::Create("Stars");
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    auto* label = object->AddComponent<FollowValueScript>();
    label->myType = FollowValueScript::type::stars;
    label->addString = "/10";
    label->isTarget = true;
    label->target = 10;
    label->validIcon = icon;
    object->SetActive(true);

    for (int stars : {0, 9, 10, 12}) {
        wallet->MyStars(stars);
        const bool reached = stars >= 10;
        EXPECT_EQ(text->text, reached ? "" : std::to_string(stars) + "/10") << stars;
        EXPECT_EQ(icon->activeSelf(), reached) << stars;
    }
    // Disabled, it stops following; enabled again, it catches up.
    object->SetActive(false);
    wallet->MyStars(3);
    EXPECT_EQ(text->text, "");
    object->SetActive(true);
    EXPECT_EQ(text->text, "3/10");
}

TEST_F(WalletLabelsTest, EachKindFollowsItsOwnValue) {
    struct Case {
        FollowValueScript::type kind;
        // A plain function rather than a member pointer: GCC's undefined-behaviour checks
        // misread a call through one made on a fixture's member.
        void (*set)(GameSettingsScript&, int);
        int value;
        const char* shown;
    };
    const Case cases[] = {
        {FollowValueScript::type::gold, [](GameSettingsScript& w, int v) { w.MyGold(v); }, 350,
         "350"},
        {FollowValueScript::type::diamond, [](GameSettingsScript& w, int v) { w.MyDiamond(v); }, 7,
         "7"},
        {FollowValueScript::type::life, [](GameSettingsScript& w, int v) { w.MyLife(v); }, 3, "10"},
        {FollowValueScript::type::medalGold, [](GameSettingsScript& w, int v) { w.MyMedalGold(v); },
         5, "5"},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Value");
        object->SetActive(false);
        auto* text = object->AddComponent<engine::Text>();
        object->AddComponent<FollowValueScript>()->myType = c.kind;
        object->SetActive(true);
        c.set(*wallet, c.value);
        EXPECT_EQ(text->text, c.shown) << c.shown;
    }
}

// Ready: enough cards for the next level and a level below the top one.
TEST_F(WalletLabelsTest, TheUpgradeBadgeCountsThePowerupsReadyAndHidesAtNone) {
    wallet->MyLevelSeagull(1);
    wallet->MyLevelTNT(1);
    wallet->MyLevelNitro(1);
    wallet->MySeagull(1);
    wallet->MyTNT(1);
    wallet->MyNitro(1);
    engine::GameObject* badge = engine::GameObject::Create("Badge");
    engine::GameObject* object = engine::GameObject::Create("UpgradeBadge");
    object->SetActive(false);
    auto* count = object->AddComponent<engine::Text>();
    auto* menu = object->AddComponent<NotificationMenuScript>();
    menu->notifCard = badge;
    menu->upgradeCards = count;
    object->SetActive(true);
    EXPECT_FALSE(badge->activeSelf());

    wallet->MySeagull(2);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(count->text, "1");
    wallet->MyTNT(5);
    wallet->MyNitro(2);
    EXPECT_EQ(count->text, "3");
    // At the top level the cards count for nothing.
    wallet->MyLevelNitro(8);
    wallet->MyNitro(200);
    EXPECT_EQ(count->text, "2");
    // One card short of the next level is not ready.
    wallet->MyLevelTNT(2);  // level 2 needs 2 + 4 cards in all
    EXPECT_EQ(count->text, "1");
    wallet->MyTNT(6);
    EXPECT_EQ(count->text, "2");
    wallet->MySeagull(0);
    wallet->MyTNT(0);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_EQ(menu->ReadyCount(), 0);
}

}  // namespace
}  // namespace game
