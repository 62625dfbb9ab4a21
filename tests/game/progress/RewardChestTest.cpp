/*
 * Drives the reward chest from the first tap to the exit and checks what it pays, shows, plays and
 * stores. SetUp builds the services, one card and three tiles; MakeChest then adds the chest and
 * wires them to it. A tap goes through PopUpRewards: the first opens the chest, later ones show a
 * card each, and the one after the last card starts the recap. Cards pay the wallet or the skins
 * at once and the pictures catch up over the following frames, so tests read some values right
 * after a call and others after Step. Some tests use the card or a tile alone, without a chest.
 */
#include "game/progress/RewardChestScript.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/prefs/ObscuredPrefs.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelDataScript.h"
#include "game/i18n/LanguageScript.h"
#include "game/menu/SoundsScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/OneRewardScript.h"
#include "game/progress/PanelEndScript.h"
#include "game/progress/RecapRewardScript.h"
#include "game/progress/SkinsSettingsScript.h"
#include "game/services/AdsManagerScript.h"
#include "tests/game/progress/ProgressTestSupport.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/ScriptedAdService.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using Skins = SkinsSettingsScript::Skins;
using Loot = OneRewardScript::loot;
constexpr double kFrame = 1.0 / 60.0;

// One recap tile with its three blocks.
struct Tile {
    // Two members share a name: script->quantity is the number the tile was given, while quantity
    // below is the text that shows it.
    RecapRewardScript* script = nullptr;
    engine::GameObject* resource = nullptr;
    engine::GameObject* boost = nullptr;
    engine::GameObject* skin = nullptr;
    engine::Text* quantity = nullptr;
    engine::Image* resourceIcon = nullptr;
    engine::Image* boostIcon = nullptr;
    engine::Image* skinIcon = nullptr;
};

// The services a chest finds by name, a reward card and three recap tiles laid out in code, and
// the chest over them; the sounds go to a recording backend.
class RewardChestTest : public test::ProgressWorld {
protected:
    // Interstitials are always there to show, and close at once.
    void SetUp() override {
        // The time scale is global, so it is set here and put back in TearDown, whatever a test
        // does to it.
        engine::Time::SetTimeScale(1.0f);
        adService.interstitialLoads = engine::ScriptedAdService::Answer::Fill;
        adService.closesShownAds = true;
        engine::Ads::SetService(&adService);
        engine::Application::SetSystemLanguage("English");
        LanguageScript().ChooseLanguage("English");
        runtime.GetOrCreateSystem<engine::AudioSystem>().SetBackend(sound);
        // A fresh wallet holds 200 gold and three of each boost, the figures the tests count from.
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        skins = engine::GameObject::Create("SkinsSettings")->AddComponent<SkinsSettingsScript>();
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManagerScript>();
        auto* sounds = engine::GameObject::Create("SoundsManager")->AddComponent<SoundsScript>();
        // Clips are placed by index, from chest_open at 6 to reward_gold at 13, so an entry added
        // or dropped shifts those after it.
        sounds->hitSound = {"",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "chest_open",
                            "reward_card",
                            "reward_rare",
                            "reward_tap",
                            "reward_gem",
                            "medal_won",
                            "",
                            "reward_gold"};
        // Levels 1 to 4 pay 5 to 24 gold, the range the wood chest test expects.
        LevelDataScript::idlevel = 3;
        BuildCard();
        for (int i = 0; i < 3; ++i) {
            tiles.push_back(BuildTile(i));
        }
        chestObject = engine::GameObject::Create("PanelEnd");
        loading = Child(chestObject, "loading");
        // Hidden from the start, so a test that finds it active knows an exit button showed it.
        loading->SetActive(false);
        chestImage = Child(chestObject, "chest")->AddComponent<engine::Image>();
        cardsLeft = Child(chestObject, "cards")->AddComponent<engine::Text>();
        recapTitle = Child(chestObject, "title")->AddComponent<engine::Text>();
    }

    void TearDown() override {
        // The world ends first, while the ad service is still set. The service is a member of this
        // fixture, so its pointer must be withdrawn before the fixture goes.
        test::EndWorld(runtime);
        engine::Time::SetTimeScale(1.0f);
        engine::Ads::SetService(nullptr);
    }

    // Counts the ads shown; the load requests are not included.
    size_t InterstitialsShown() const {
        return adService.CallsOf("show", engine::AdFormat::Interstitial).size();
    }

    // The chest on the results screen, made when the test has set what it reads at creation.
    RewardChestScript* MakeChest(bool withResults = false) {
        if (withResults) {
            // Added to the chest's own object and ahead of the chest, so it is already there when
            // the chest starts. Without the flag, results stays null.
            results = chestObject->AddComponent<PanelEndScript>();
        }
        chest = chestObject->AddComponent<RewardChestScript>();
        // The fields are filled before the first frame runs, so the chest's first update sees them
        // all set.
        chest->rewardScript = card;
        chest->chestImg = chestImage;
        chest->nbrRewardText = cardsLeft;
        chest->recatText = recapTitle;
        chest->loadingPanel = loading;
        for (const Tile& t : tiles) {
            // The order matters: the first card goes to tile 0, the second to tile 1.
            chest->recapReward.emplace_back(t.script);
        }
        Step(kFrame);
        // Forgets what the first frame played, so Heard starts with the test's own actions.
        sound->ClearRecords();
        return chest;
    }

    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* child = engine::GameObject::Create(name);
        child->transform().SetParent(&parent->transform());
        return child;
    }
    template <typename T>
    static T* Part(engine::GameObject* parent, const std::string& name) {
        return Child(parent, name)->AddComponent<T>();
    }

    // Lays out just the parts the card script writes to. The blocks it switches on and off are
    // also kept by name, so tests can ask which of them are showing.
    void BuildCard() {
        engine::GameObject* o = engine::GameObject::Create("card");
        card = o->AddComponent<OneRewardScript>();
        card->nameItem = Part<engine::Text>(o, "name");
        card->kindText = Part<engine::Text>(o, "kind");
        card->levelText = Part<engine::Text>(o, "label");
        card->numericText = Part<engine::Text>(o, "gain");
        card->resourcesText = Part<engine::Text>(o, "value");
        card->sliderText = Part<engine::Text>(o, "count");
        card->slider = Part<engine::Slider>(o, "gauge");
        card->cardBB = Part<engine::Image>(o, "boost_picture");
        card->iconResources = Part<engine::Image>(o, "icon");
        engine::GameObject* icon = Child(o, "picture");
        icon->AddComponent<engine::RectTransform>();
        card->iconCard = icon->AddComponent<engine::Image>();
        for (const char* block : {"resource", "boost", "counter", "gauge_block", "upgrade"}) {
            blocks[block] = Child(o, block);
        }
        card->resourceCard = blocks["resource"];
        card->bonusBoostCard = blocks["boost"];
        card->resourcesGO = blocks["counter"];
        card->sliderGO = blocks["gauge_block"];
        card->upgradeAvailable = blocks["upgrade"];
        for (int i = 0; i < 3; ++i) {
            card->allStars.emplace_back(Child(o, "rarity_" + std::to_string(i)));
        }
    }

    Tile BuildTile(int index) {
        engine::GameObject* o = engine::GameObject::Create("tile_" + std::to_string(index));
        // Tiles start at x = -250, 0 and 250, the places for three. A chest with fewer cards moves
        // the ones it uses.
        o->transform().SetLocalPosition({-250.0f + 250.0f * index, -149.0f, 32.0f});
        Tile t;
        t.script = o->AddComponent<RecapRewardScript>();
        t.resource = Child(o, "resource");
        t.boost = Child(o, "boost");
        t.skin = Child(o, "skin");
        // Hidden here, so a block found active was switched on by the script.
        for (engine::GameObject* block : {t.resource, t.boost, t.skin}) {
            block->SetActive(false);
        }
        t.quantity = Part<engine::Text>(o, "quantity");
        t.resourceIcon = Part<engine::Image>(o, "resource_icon");
        t.boostIcon = Part<engine::Image>(o, "boost_icon");
        t.skinIcon = Part<engine::Image>(o, "skin_icon");
        t.script->resourceGo = t.resource;
        t.script->BBGo = t.boost;
        t.script->skins = t.skin;
        t.script->TextQuantity = t.quantity;
        t.script->iconResource = t.resourceIcon;
        t.script->BBimage = t.boostIcon;
        t.script->iconSkins = t.skinIcon;
        for (int i = 0; i < 3; ++i) {
            // The index is the rarity: 0 normal, 1 rare, 2 epic. Unlike the blocks, the stars are
            // not hidden here.
            t.script->starsSkins.emplace_back(Child(o, "star_" + std::to_string(i)));
        }
        return t;
    }

    void Step(double seconds) {
        // Runs whole frames until the time is covered: 0.35 s gives 21 and 1.0 s gives 60. The
        // small tolerance keeps rounding in the running sum from adding a frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
            runtime.Step(kFrame);
        }
    }

    // Clips started since the last ClearRecords, in the order they began; other kinds of record
    // are left out.
    std::vector<std::string> Heard() const {
        std::vector<std::string> clips;
        for (const auto& r : sound->records()) {
            if (r.kind == engine::test::RecordingAudioBackend::Kind::Start) {
                clips.push_back(r.clip);
            }
        }
        return clips;
    }

    // Opens the chest and taps through every card to the recap.
    void OpenAndTapThrough() {
        // With a gold chest the opening shows the first card and leaves 2, two taps bring that to
        // 0, and the last tap starts the recap. With a wood chest the loop does not run at all.
        chest->PopUpRewards();
        Step(1.0);
        while (chest->nbrReward > 0) {
            chest->PopUpRewards();
            Step(0.5);
        }
        chest->PopUpRewards();
    }

    engine::ScriptedAdService adService;
    std::shared_ptr<engine::test::RecordingAudioBackend> sound =
        std::make_shared<engine::test::RecordingAudioBackend>();
    GameSettingsScript* wallet = nullptr;
    SkinsSettingsScript* skins = nullptr;
    AdsManagerScript* ads = nullptr;
    OneRewardScript* card = nullptr;
    // Filled by BuildCard under the names resource, boost, counter, gauge_block and upgrade.
    std::map<std::string, engine::GameObject*> blocks;
    std::vector<Tile> tiles;
    engine::GameObject* chestObject = nullptr;
    engine::GameObject* loading = nullptr;
    engine::Image* chestImage = nullptr;
    engine::Text* cardsLeft = nullptr;
    engine::Text* recapTitle = nullptr;
    PanelEndScript* results = nullptr;
    RewardChestScript* chest = nullptr;
};

TEST_F(RewardChestTest, AWoodChestPaysOneGoldCardAndCentresItsOneTile) {
    // This picks the chest: 1 is wood with one card, 2 iron with two, 3 gold with three. It is
    // static and outlives a test, so a test that depends on it sets it before MakeChest.
    PanelEndScript::medalRef = 1;
    MakeChest();
    chest->PopUpRewards();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"chest_open"}));
    EXPECT_EQ(chest->nbrReward, 1);
    // The lone tile moves from x = -250 to the middle as soon as the chest is tapped, before its
    // card is shown.
    EXPECT_EQ(tiles[0].script->transform().localPosition(), glm::vec3(0.0f, -149.0f, 32.0f));
    Step(0.75);
    EXPECT_EQ(chestImage->sprite, "wood_open");
    // The card's three sounds follow without a second tap, because the opening shows the first
    // card itself.
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"chest_open", "reward_tap", "reward_card", "reward_gold"}));
    EXPECT_EQ(cardsLeft->text, "0");
    const int gold = tiles[0].script->quantity;
    EXPECT_GE(gold, 5);
    EXPECT_LT(gold, 25);
    // The gold is in the wallet while the card is still up; the recap only repeats the amount.
    EXPECT_EQ(wallet->MyGold(), 200 + gold);
    EXPECT_EQ(card->nameItem->text, "GOLDS");
    EXPECT_EQ(card->numericText->text, "+" + std::to_string(gold));

    chest->PopUpRewards();
    // Below zero means the recap has begun; 0 only means that no cards are left.
    EXPECT_EQ(chest->nbrReward, -1);
    EXPECT_EQ(recapTitle->text, "YOU GOT :");
    Step(1.0);
    EXPECT_EQ(tiles[0].quantity->text, "+" + std::to_string(gold));
    EXPECT_TRUE(tiles[0].resource->activeSelf());
    EXPECT_EQ(tiles[0].resourceIcon->sprite, "coin");
    // The other tiles stay unrevealed.
    EXPECT_EQ(tiles[1].quantity->text, "");
    EXPECT_EQ(tiles[2].quantity->text, "");
    // Checked again after the recap, which must not pay a second time.
    EXPECT_EQ(wallet->MyGold(), 200 + gold);
}

TEST_F(RewardChestTest, AnIronChestSetsItsTwoTilesApartAndRevealsThemInTurn) {
    PanelEndScript::medalRef = 2;
    MakeChest();
    chest->PopUpRewards();
    // Two tiles stand 250 apart around the middle, hence -125 and 125; height and depth stay as
    // built.
    EXPECT_EQ(tiles[0].script->transform().localPosition(), glm::vec3(-125.0f, -149.0f, 32.0f));
    EXPECT_EQ(tiles[1].script->transform().localPosition(), glm::vec3(125.0f, -149.0f, 32.0f));
    Step(1.0);
    EXPECT_EQ(chestImage->sprite, "iron_open");
    chest->PopUpRewards();
    Step(0.5);
    // No card is left, so this tap starts the recap. It reveals the first tile within the call and
    // the second within the next 0.35 s.
    chest->PopUpRewards();
    EXPECT_NE(tiles[0].quantity->text, "");
    EXPECT_EQ(tiles[1].quantity->text, "");
    Step(0.35);
    EXPECT_NE(tiles[1].quantity->text, "");
    EXPECT_EQ(tiles[2].quantity->text, "");
}

TEST_F(RewardChestTest, TapsDuringTheOpeningShowTheNextCardsAtOnce) {
    PanelEndScript::medalRef = 3;
    MakeChest();
    chest->PopUpRewards();
    chest->PopUpRewards();
    chest->PopUpRewards();
    // The first tap only opened the chest, so three taps make two cards, and one of the three
    // remains for the opening.
    EXPECT_EQ(chest->pos, 2);
    EXPECT_EQ(chest->nbrReward, 1);
    // The opening shows its own card when it is done.
    Step(0.75);
    EXPECT_EQ(chest->pos, 3);
    EXPECT_EQ(chest->nbrReward, 0);
    EXPECT_EQ(chestImage->sprite, "gold_open");
}

TEST_F(RewardChestTest, TapsAfterTheRecapDoNothing) {
    PanelEndScript::medalRef = 3;
    MakeChest();
    OpenAndTapThrough();
    // Lets the reveals and the delayed interstitial pass before the figures are taken, so that
    // nothing late is blamed on the extra taps.
    Step(2.0);
    const int gold = wallet->MyGold();
    const int gems = wallet->MyDiamond();
    const size_t heard = Heard().size();
    for (int i = 0; i < 3; ++i) {
        chest->PopUpRewards();
        Step(0.2);
    }
    EXPECT_EQ(chest->nbrReward, -1);
    EXPECT_EQ(chest->pos, 3);
    EXPECT_EQ(wallet->MyGold(), gold);
    EXPECT_EQ(wallet->MyDiamond(), gems);
    EXPECT_EQ(Heard().size(), heard);
}

TEST_F(RewardChestTest, TheFirstChestAfterTheTutorialFillsANormalSkinWithItsSecondCard) {
    // Must be stored before the chest is made. The value 1 marks the first chest after the
    // tutorial, and showing the second card moves it on to 2.
    engine::PlayerPrefs::SetInt("firstTuto", 1);
    PanelEndScript::medalRef = 3;
    MakeChest();
    chest->PopUpRewards();
    Step(1.0);
    // Drops the sounds of the opening and the first card, leaving those of the second.
    sound->ClearRecords();
    chest->PopUpRewards();
    // The chest's enum says skin_normal where the card's own says skins_normal; they are separate
    // types.
    EXPECT_EQ(chest->secondLoot, RewardChestScript::loot::skin_normal);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"reward_tap", "reward_card", "reward_card"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firstTuto"), 2);
    const Tile& tile = tiles[1];
    EXPECT_TRUE(tile.script->isSkins);
    // Ten fills the gauge in one go, whereas RewardDraw::SkinCards gives a normal skin four at
    // most.
    EXPECT_EQ(tile.script->quantity, 10);
    // The icon's sprite carries the skin's own name, which lets the test find out which skin was
    // drawn.
    const auto skin = SkinsSettingsScript::FromName(tile.skinIcon->sprite);
    ASSERT_TRUE(skin.has_value()) << tile.skinIcon->sprite;
    EXPECT_EQ(skins->SkinsToStars(*skin), 0);
    EXPECT_EQ(skins->GetValueSkins(*skin), 10);
    EXPECT_EQ(card->numericText->text, "+10");
}

TEST_F(RewardChestTest, TheInterstitialComesOneAndAHalfSecondsAfterTheRecap) {
    PanelEndScript::medalRef = 1;
    MakeChest();
    OpenAndTapThrough();
    // The checks stand on both sides of the delay, at 1.4 s and 1.6 s after the recap tap.
    Step(1.4);
    EXPECT_EQ(InterstitialsShown(), 0u);
    Step(0.2);
    EXPECT_EQ(InterstitialsShown(), 1u);
}

TEST_F(RewardChestTest, TheTutorialsOwnFinishIsSparedTheInterstitial) {
    PanelEndScript::medalRef = 1;
    MakeChest(true);
    // The results component exists only once MakeChest has run, and the flag has to be set before
    // the recap.
    results->tuto = true;
    OpenAndTapThrough();
    // Twice the usual 1.5 s delay, so an ad that was merely late would still be caught.
    Step(3.0);
    EXPECT_EQ(InterstitialsShown(), 0u);
}

TEST_F(RewardChestTest, TheResultsScreenPlaysTheMedalSoundAfterItOpens) {
    MakeChest(true);
    // Nothing is tapped here: the sound comes by itself between 1.3 s and 1.5 s after the first
    // frame.
    Step(1.3);
    EXPECT_TRUE(Heard().empty());
    Step(0.2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"medal_won"}));
}

TEST_F(RewardChestTest, AChallengeRunHasNoChestAndItsMenuExitShowsAnAdAtOnce) {
    // Set before the chest is made. The tap is then ignored: onlyOnce stays false, no card is
    // shown and the wallet keeps its 200.
    wallet->challenge = true;
    PanelEndScript::medalRef = 3;
    MakeChest();
    chest->PopUpRewards();
    Step(1.0);
    EXPECT_FALSE(chest->onlyOnce);
    EXPECT_EQ(chest->pos, 0);
    EXPECT_EQ(wallet->MyGold(), 200);
    chest->MenuButton();
    // No frame runs between the press and this check, so the ad has to be shown inside MenuButton
    // itself.
    EXPECT_EQ(InterstitialsShown(), 1u);
    EXPECT_TRUE(loading->activeSelf());
}

TEST_F(RewardChestTest, ASecondExitPressDoesNothing) {
    MakeChest();
    chest->RepeatLevel();
    EXPECT_TRUE(chest->buttonMenuOnce);
    EXPECT_TRUE(loading->activeSelf());
    // Hides the cover and turns the challenge on, so that a second press, if it were obeyed, would
    // show itself by the cover or by an ad.
    loading->SetActive(false);
    wallet->challenge = true;
    chest->MenuButton();
    chest->RepeatLevel();
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(InterstitialsShown(), 0u);
}

TEST_F(RewardChestTest, AKillDuringTheAnimationsKeepsWhatWasPaid) {
    engine::PlayerPrefs::SetInt("firstTuto", 1);
    PanelEndScript::medalRef = 3;
    MakeChest();
    chest->PopUpRewards();
    Step(0.75);
    chest->PopUpRewards();
    // Mid-count: the counters still show the old values when the app dies.
    Step(0.1);
    // Copied out now, because the wallet and the tile go with the world.
    const int gold = wallet->MyGold();
    const std::string skin = tiles[1].skinIcon->sprite;
    // Makes sure the chest paid something; otherwise the comparison after the restart could pass
    // on the starting 200.
    ASSERT_GT(gold, 200);

    // TearDown ends the world once more after this, so EndWorld has to bear a second call.
    test::EndWorld(runtime);
    // The old store is gone before the folder is opened again, so the values below come from what
    // was saved. The new one must be made current, since the prefs calls name no store.
    store.reset();
    store = engine::PrefsStore::OpenInFolder(dataFolder.Path(), GLUBBARA_CONTENT_DIR);
    engine::PrefsStore::SetCurrent(store.get());
    EXPECT_EQ(engine::ObscuredPrefs::GetInt("mygold", 0), gold);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("skins_value_" + skin, 0), 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("firstTuto", 0), 2);
}

TEST_F(RewardChestTest, AGoldCardCountsFromTheOldAmountToTheNewInStepsOfAtLeastOne) {
    // With an argument MyGold sets the sum, without one it reads it.
    wallet->MyGold(300);
    card->ShowElement(Loot::gold, 24);
    // Paid before anything moves.
    EXPECT_EQ(wallet->MyGold(), 324);
    // The counter begins at the old sum although the wallet already holds 324, and it still shows
    // 300 after 1.25 s.
    EXPECT_EQ(card->resourcesText->text, "300");
    EXPECT_EQ(card->numericText->text, "+24");
    EXPECT_EQ(card->levelText->text, "YOUR GOLD :");
    EXPECT_TRUE(blocks["resource"]->activeSelf());
    EXPECT_TRUE(blocks["counter"]->activeSelf());
    EXPECT_FALSE(blocks["gauge_block"]->activeSelf());
    Step(1.25);
    EXPECT_EQ(card->resourcesText->text, "300");

    std::vector<int> shown{300};
    // Reads the counter after each frame and keeps only the changes; 240 frames give it four
    // seconds to arrive.
    for (int frame = 0; frame < 240 && shown.back() != 324; ++frame) {
        runtime.Step(kFrame);
        const int now = std::stoi(card->resourcesText->text);
        if (now != shown.back()) {
            shown.push_back(now);
        }
    }
    ASSERT_EQ(shown.back(), 324);
    // More than two values means at least one was shown between 300 and 324.
    EXPECT_GT(shown.size(), 2u) << "it counts, not jumps";
    for (size_t i = 1; i < shown.size(); ++i) {
        // Repeats were not recorded, so this fails only if the counter ever runs backwards.
        EXPECT_GE(shown[i] - shown[i - 1], 1) << i;
    }
}

TEST_F(RewardChestTest, ABoostCardPaysOneIntoItsStock) {
    struct Case {
        Loot kind;
        const char* sprite;
        const char* name;
    };
    for (const Case& c :
         {Case{Loot::shield, "shield", "SHIELD"}, Case{Loot::sleep, "sleep", "SLEEP"},
          Case{Loot::speed, "speed", "SPEED"}}) {
        // The same card is used three times, so it also has to replace the picture and name of the
        // boost before.
        card->ShowElement(c.kind, 1);
        EXPECT_EQ(card->cardBB->sprite, c.sprite);
        EXPECT_EQ(card->nameItem->text, c.name);
        EXPECT_EQ(card->kindText->text, "BOOST");
        // The stock before the gain; the wallet below has 4 of each.
        EXPECT_EQ(card->resourcesText->text, "3");
        EXPECT_TRUE(blocks["boost"]->activeSelf());
        EXPECT_FALSE(blocks["resource"]->activeSelf());
    }
    EXPECT_EQ(wallet->MyShield(), 4);
    EXPECT_EQ(wallet->MySleep(), 4);
    EXPECT_EQ(wallet->MySpeed(), 4);
}

TEST_F(RewardChestTest, ASkinCardOnAFullSkinShowsItsGainAndStaysAtTen) {
    // These are the five normal skins. The draw is random, so all of them are filled and whichever
    // comes up is full.
    for (Skins s :
         {Skins::Render_Bonnet, Skins::Render_Hermit_Crab_Helmet, Skins::Render_Indiana_Jones,
          Skins::Render_Jack_Sparrow, Skins::Render_One_Piece}) {
        skins->LootCard(s, 10);
    }
    card->ShowElement(Loot::skins_normal, 3, tiles[0].script);
    // The card and the tile give the full gain of 3, though the stored value stays at 10.
    EXPECT_EQ(card->numericText->text, "+3");
    EXPECT_EQ(card->sliderText->text, "10/10");
    EXPECT_TRUE(blocks["gauge_block"]->activeSelf());
    EXPECT_TRUE(card->allStars[0]->activeSelf());
    Step(1.5);
    EXPECT_EQ(card->sliderText->text, "10/10");
    const auto skin = SkinsSettingsScript::FromName(tiles[0].skinIcon->sprite);
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skins->GetValueSkins(*skin), 10);
    EXPECT_EQ(tiles[0].script->quantity, 3);
}

TEST_F(RewardChestTest, TheGaugeShowsWhatTheStoreHoldsEvenFromNine) {
    for (Skins s :
         {Skins::Render_Bonnet, Skins::Render_Hermit_Crab_Helmet, Skins::Render_Indiana_Jones,
          Skins::Render_Jack_Sparrow, Skins::Render_One_Piece}) {
        skins->LootCard(s, 9);
    }
    card->ShowElement(Loot::skins_normal, 3, tiles[0].script);
    // The gauge starts from the stored 9. Adding 3 would make 12, but the store stops at 10 and
    // the gauge must end there too.
    EXPECT_EQ(card->sliderText->text, "9/10");
    EXPECT_EQ(card->resourcesText->text, "9");
    Step(1.4);
    EXPECT_EQ(card->sliderText->text, "10/10");
    // The slider works in cards, from the count itself, not as a fraction of 1.
    EXPECT_FLOAT_EQ(card->slider->value(), 10.0f);
}

TEST_F(RewardChestTest, EachRarityDrawsItsOwnSkinsEvenlyAndNeverTheBase) {
    struct Case {
        Loot rarity;
        int stars;
        size_t count;
    };
    for (const Case& c : {Case{Loot::skins_normal, 0, 5}, Case{Loot::skins_rare, 1, 9},
                          Case{Loot::skins_epic, 2, 6}}) {
        std::map<Skins, int> drawn;
        // 3000 draws for each skin of the rarity: 15000 for the five normal ones, where each
        // should take 0.20 of them, give or take 0.01.
        const int draws = 3000 * static_cast<int>(c.count);
        for (int i = 0; i < draws; ++i) {
            ++drawn[OneRewardScript::DrawSkin(c.rarity)];
        }
        // With the right number of different skins and the right stars on each, none is left out
        // and none comes from another rarity.
        EXPECT_EQ(drawn.size(), c.count);
        EXPECT_EQ(drawn.count(Skins::Render_Base_Skin), 0u);
        for (const auto& [skin, n] : drawn) {
            EXPECT_EQ(skins->SkinsToStars(skin), c.stars) << SkinsSettingsScript::Name(skin);
            EXPECT_NEAR(n / static_cast<double>(draws), 1.0 / c.count, 0.01)
                << SkinsSettingsScript::Name(skin);
        }
    }
}

TEST_F(RewardChestTest, ARecapTileShowsTheBlockOfItsKind) {
    struct Case {
        RecapRewardScript::loot kind;
        bool resource;
        const char* sprite;
    };
    const Case cases[] = {{RecapRewardScript::loot::gold, true, "coin"},
                          {RecapRewardScript::loot::emerald, true, "emerald"},
                          {RecapRewardScript::loot::shield, false, "shield"},
                          {RecapRewardScript::loot::sleep, false, "sleep"},
                          {RecapRewardScript::loot::speed, false, "speed"}};
    for (const Case& c : cases) {
        // A new tile for each case, so no block or picture is left from the one before.
        Tile t = BuildTile(0);
        t.script->Prepar(c.kind, 2);
        t.script->Show();
        EXPECT_EQ(t.quantity->text, "+2");
        EXPECT_EQ(t.resource->activeSelf(), c.resource);
        EXPECT_EQ(t.boost->activeSelf(), !c.resource);
        EXPECT_FALSE(t.skin->activeSelf());
        EXPECT_EQ((c.resource ? t.resourceIcon : t.boostIcon)->sprite, c.sprite);
    }
    Tile t = BuildTile(0);
    // Switched on beforehand to show that Show hides a block that does not belong to the skin.
    t.boost->SetActive(true);
    // The arguments are the skin's name, its rarity and the number of cards: 2 lights the third
    // star, 1 becomes "+1".
    t.script->PreparSkins("Render_Crown", 2, 1);
    t.script->Show();
    EXPECT_EQ(t.quantity->text, "+1");
    EXPECT_TRUE(t.skin->activeSelf());
    EXPECT_FALSE(t.boost->activeSelf());
    EXPECT_FALSE(t.resource->activeSelf());
    EXPECT_EQ(t.skinIcon->sprite, "Render_Crown");
    EXPECT_TRUE(t.script->starsSkins[2]->activeSelf());
    // BuildTile left the stars alone, so it is the script that hides those of other rarities.
    EXPECT_FALSE(t.script->starsSkins[0]->activeSelf());
}

}  // namespace
}  // namespace game
