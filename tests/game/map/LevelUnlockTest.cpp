/*
 * Checks which levels the map opens, how it shows them and how a locked one is bought. Three saved
 * keys per level drive it: "newunlock_level_" for earned, "unlock_level_" for open and
 * "force_unlock_" for a bought boss. A test writes these keys, then builds the map, whose unlock
 * pass reads them as it comes up and stores its result at once, while a newly opened level changes
 * its look about half a second later. Building again over the same preferences stands for a later
 * visit.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/PanelManagerScript.h"
#include "game/menu/PanelRateScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/LevelUnlockManagerScript.h"
#include "game/progress/UnlockLevelScript.h"
#include "game/services/ABScript.h"
#include "game/services/GooglePlayGamesScript.h"
#include "tests/game/map/MapTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using engine::PlayerPrefs;

constexpr float kFrame = 0.02f;
constexpr int kPositions = 8;
// Two numbers for each boss, gold medals and then stars. Level 4 needs 2 medals and 6 stars; the
// second pair is for level 8.
const std::vector<int> kBossNeeds{2, 6, 4, 14};
// Given to the offer as its warning colour and compared with the price text when the gems do not
// suffice.
const glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};

// Joins prefix and level number, counted from 1: "unlock_level_" and 4 give "unlock_level_4".
// Positions in the lists below count from 0, so level 4 is position 3.
std::string Key(const char* prefix, int level) {
    return prefix + std::to_string(level);
}

// The menu's map built in code: eight levels (two worlds, bosses at 4 and 8), the wallet, the
// menu's controller, the offer panel and the unlock pass, which runs before the first frame.
class LevelUnlockTest : public test::MapWorld {
protected:
    LevelUnlockTest() { test::MenuSectionsProbe::Register(); }

    // Kept out of the constructor because the unlock pass runs while the map comes up: keys,
    // medals and stars have to be set before this call. Lists are filled by appending, so a second
    // call needs Clear first.
    void Build(bool withGamesService = true) {
        wallet = engine::GameObject::Create("GameSettings")->AddComponent<GameSettingsScript>();
        // The wallet recounts on the menu's load; the pass reads what it counted.
        wallet->medalGold = medals;
        wallet->stars = stars;
        // The test group is read from the store ("CHOOSEN").
        engine::GameObject::Create("AB")->AddComponent<ABScript>();
        if (withGamesService) {
            games = engine::GameObject::Create("GooglePlayGames")
                        ->AddComponent<GooglePlayGamesScript>();
        }
        menu = engine::GameObject::Create("MenuManager")->AddComponent<test::MenuSectionsProbe>();

        engine::GameObject* mapObject = engine::GameObject::Create("Map");
        // Inactive until its lists are complete. The pass walks them by position, so it must not
        // start while they are still being filled.
        mapObject->SetActive(false);
        map = mapObject->AddComponent<LevelUnlockManagerScript>();
        map->bossMM = kBossNeeds;
        for (int pos = 0; pos < kPositions; ++pos) {
            engine::GameObject* level = engine::GameObject::Create("Level", mapObject);
            icons.push_back(level->AddComponent<engine::Image>());
            // Levels start out locked: grey icon, dead button, hidden info. Whatever a test then
            // sees open was opened by the pass.
            icons.back()->grey = true;
            buttons.push_back(level->AddComponent<engine::Button>());
            buttons.back()->isInteractable = false;
            engine::GameObject* info = engine::GameObject::Create("info", level);
            info->SetActive(false);
            auto* animator = info->AddComponent<engine::Animator>();
            animator->SetController("infoLevel");
            infos.push_back(info);
            map->infoLevel.emplace_back(info);
            map->iconLevel.emplace_back(icons.back());
            map->buttonLevel.emplace_back(buttons.back());
            // The function takes a level number, hence the 1 added to the position. Notices and
            // gates hold one entry per boss, so index 0 is level 4 and index 1 is level 8.
            if (LevelUnlockManagerScript::IsBossLevel(pos + 1)) {
                engine::GameObject* notice = engine::GameObject::Create("notice", level);
                notices.push_back(notice);
                map->infoBoss.emplace_back(notice);
                engine::GameObject* gate = engine::GameObject::Create("unlock", level);
                gates.push_back(gate->AddComponent<engine::Animator>());
                gates.back()->SetController("bossUnlock");
                // Switched off at first, so an enabled gate animator shows that the boss was
                // opened in this visit.
                gates.back()->SetEnabled(false);
            }
            // Levels 1 and 2 have no offer, so the index in the offers is the position less 2.
            // Position 5, which is level 6, lands at index 3.
            if (pos >= 2) {
                engine::GameObject* offer = engine::GameObject::Create("offer", level);
                // The scene's own state of the offers, which a pass with one level open keeps.
                offer->SetActive(pos == 5);
                offers.push_back(offer);
                map->buttonsUnlock.emplace_back(offer);
            }
        }
        engine::GameObject* sound = engine::GameObject::Create("unlock_sound", mapObject);
        clip = sound->AddComponent<engine::AudioSource>();
        // Keeps the play count at 0 until an unlock plays the sound.
        clip->playOnAwake = false;
        map->clipUnlock = clip;

        engine::GameObject* offerObject = engine::GameObject::Create("UnlockOffer");
        offerObject->SetActive(false);
        offer = offerObject->AddComponent<UnlockLevelScript>();
        engine::GameObject* panel = engine::GameObject::Create("panel", offerObject);
        panel->SetActive(false);
        panel->AddComponent<engine::Animator>()->SetController("popUpPanel");
        offer->mainGO = panel;
        offer->textPrice = price =
            engine::GameObject::Create("price", panel)->AddComponent<engine::Text>();
        // Two signs that take each other's place: one for a video that can be watched, one for the
        // time spent waiting for it.
        offer->unlockGO = video = engine::GameObject::Create("video", panel);
        offer->loadGO = waiting = engine::GameObject::Create("video_wait", panel);
        offer->unlockManager = map;
        offer->redColor = kRed;

        // The rating prompt the pass asks for at its fixed points.
        engine::GameObject* rateObject = engine::GameObject::Create("PanelRate");
        rate = rateObject->AddComponent<PanelRateScript>();
        rate->mainGO = engine::GameObject::Create("main", rateObject);
        rate->mainGO->SetActive(false);
        map->panelRate = rateObject;

        // The map goes first because the offer holds a reference to it. The step afterwards runs
        // the first frame, so tests look at a map whose pass is done.
        mapObject->SetActive(true);
        offerObject->SetActive(true);
        Step();
    }

    // A later visit of the map: a world of its own on the same saved state.
    void Revisit(bool withGamesService = true) {
        // Also works before any Build, as tests that only loop over cases rely on. Preferences and
        // the medal and star counts outlive it.
        Clear();
        Build(withGamesService);
    }

    void Clear() {
        test::EndWorld(runtime);
        // Reset by hand because Build leaves it alone when no games service is wanted; it would
        // otherwise point into the world just ended.
        games = nullptr;
        // Build appends to these lists. Left uncleared, position 0 would still be an object of the
        // earlier visit.
        icons.clear();
        buttons.clear();
        infos.clear();
        notices.clear();
        gates.clear();
        offers.clear();
    }

    void Step() { runtime.Step(kFrame); }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Step();
        }
    }

    // Open and locked are checked on all three signs and are not opposites: a level whose icon is
    // lit but whose button is dead fails both.
    bool ShownOpen(int pos) const {
        return infos[pos]->activeSelf() && !icons[pos]->grey && buttons[pos]->isInteractable;
    }
    bool ShownLocked(int pos) const {
        return !infos[pos]->activeSelf() && icons[pos]->grey && !buttons[pos]->isInteractable;
    }
    engine::Animator* InfoAnimator(int pos) const {
        return infos[pos]->GetComponent<engine::Animator>();
    }
    std::vector<bool> OffersShown() const {
        std::vector<bool> shown;
        for (auto* o : offers) {
            shown.push_back(o->activeSelf());
        }
        return shown;
    }
    // Earned means that the player has won the right to the level; the pass still has to turn it
    // into an open one, and for a boss it may refuse.
    static void Earn(int level) { PlayerPrefs::SetInt(Key("newunlock_level_", level), 1); }
    // Marks the level as already open from an earlier visit, so the pass shows it without sound or
    // delay.
    static void Open(int level) { PlayerPrefs::SetInt(Key("unlock_level_", level), 1); }
    // A key never written reads as 0, the same as not earned, not open or not bought.
    static int Stored(const char* prefix, int level) {
        return PlayerPrefs::GetInt(Key(prefix, level), 0);
    }

    int medals = 0;
    int stars = 0;
    GameSettingsScript* wallet = nullptr;
    GooglePlayGamesScript* games = nullptr;
    test::MenuSectionsProbe* menu = nullptr;
    LevelUnlockManagerScript* map = nullptr;
    PanelRateScript* rate = nullptr;
    UnlockLevelScript* offer = nullptr;
    engine::AudioSource* clip = nullptr;
    engine::Text* price = nullptr;
    engine::GameObject* video = nullptr;
    engine::GameObject* waiting = nullptr;
    std::vector<engine::Image*> icons;
    std::vector<engine::Button*> buttons;
    std::vector<engine::GameObject*> infos;
    std::vector<engine::GameObject*> notices;
    std::vector<engine::Animator*> gates;
    std::vector<engine::GameObject*> offers;
};

TEST_F(LevelUnlockTest, FreshInstallOpensOnlyTheFirstLevel) {
    Build();
    // Nothing was stored beforehand: the pass itself writes the key for level 1.
    EXPECT_EQ(Stored("unlock_level_", 1), 1);
    EXPECT_TRUE(ShownOpen(0));
    for (int pos = 1; pos < kPositions; ++pos) {
        SCOPED_TRACE(pos);
        EXPECT_TRUE(ShownLocked(pos));
        EXPECT_EQ(Stored("unlock_level_", pos + 1), 0);
    }
    // With one level open the offers are left as the scene set them.
    EXPECT_EQ(OffersShown(), (std::vector<bool>{false, false, false, true, false, false}));
    Seconds(1.0);
    EXPECT_EQ(clip->playCount(), 0);
    EXPECT_TRUE(menu->mapPositions.empty());
}

TEST_F(LevelUnlockTest, AnEarnedLevelOpensWithItsAnimationOnceThenStaysOpen) {
    Earn(2);
    Build();
    // The key is stored during the pass, well before the level changes its look. Leaving the map
    // before the animation therefore loses nothing.
    EXPECT_EQ(Stored("unlock_level_", 2), 1);
    Seconds(0.4);
    // With the step inside Build this is 0.42 s in, still before the change; after the next 0.2 s
    // it is 0.62 s in and the level has opened.
    EXPECT_TRUE(ShownLocked(1));
    EXPECT_EQ(clip->playCount(), 0);
    Seconds(0.2);
    EXPECT_TRUE(ShownOpen(1));
    EXPECT_EQ(clip->playCount(), 1);
    EXPECT_EQ(map->lastPos, 1);
    EXPECT_TRUE(InfoAnimator(1)->enabled());
    EXPECT_EQ(InfoAnimator(1)->currentStateName(), "infoLevelSpawn");
    // The offer moves on to the level after the last open one.
    EXPECT_EQ(OffersShown(), (std::vector<bool>{true, false, false, false, false, false}));

    Revisit();
    EXPECT_TRUE(ShownOpen(1));
    // Already open on arrival, the level shows at once, with its animator off and no sound.
    EXPECT_FALSE(InfoAnimator(1)->enabled());
    Seconds(1.0);
    EXPECT_EQ(clip->playCount(), 0);
}

TEST_F(LevelUnlockTest, SeveralEarnedAtOnceAllOpenAndOnlyTheLastIsAnimated) {
    Earn(2);
    Earn(3);
    Earn(5);  // past a boss that stays shut: its gate does not stop the pass
    Build();
    Seconds(0.6);
    EXPECT_TRUE(ShownOpen(1));
    EXPECT_TRUE(ShownOpen(2));
    EXPECT_TRUE(ShownLocked(3));
    EXPECT_TRUE(ShownOpen(4));
    // The position of level 5, the highest one opened. It alone gets the animation, and the sound
    // plays once for the three levels together.
    EXPECT_EQ(map->lastPos, 4);
    EXPECT_FALSE(InfoAnimator(1)->enabled());
    EXPECT_FALSE(InfoAnimator(2)->enabled());
    EXPECT_EQ(InfoAnimator(4)->currentStateName(), "infoLevelSpawn");
    EXPECT_EQ(clip->playCount(), 1);
    for (int level : {2, 3, 5}) {
        EXPECT_EQ(Stored("unlock_level_", level), 1) << level;
    }
}

TEST_F(LevelUnlockTest, AnUnmetBossGateStaysLockedAndBuyingItFor24GemsOpensIt) {
    for (int level : {1, 2, 3}) {
        Open(level);
    }
    // Earned, but medals and stars are both 0 here against the 2 and 6 that the boss needs.
    Earn(4);
    Build();
    Seconds(0.6);
    EXPECT_TRUE(ShownLocked(3));
    EXPECT_TRUE(notices[0]->activeSelf());
    EXPECT_EQ(Stored("unlock_level_", 4), 0);
    // The offer shown is level 4's.
    EXPECT_EQ(OffersShown(), (std::vector<bool>{false, true, false, false, false, false}));

    offer->Show(4);
    EXPECT_EQ(price->text, "24");
    EXPECT_EQ(price->color, kRed);  // 10 gems at a fresh install
    // Called with a number, this sets the balance and does not add to it: 24 less the price leaves
    // the 0 checked below, where 10 plus 24 would leave 10.
    wallet->MyDiamond(24);
    // The price colour is worked out on showing, so the offer is shown again after the balance has
    // changed.
    offer->Show(4);
    EXPECT_EQ(price->color, glm::vec4(1.0f));
    offer->Buy();
    EXPECT_EQ(wallet->MyDiamond(), 0);
    EXPECT_FALSE(offer->mainGO->activeSelf());
    // This key lets the boss stay open on later visits although its counts are still not met; the
    // open key alone would not be enough.
    EXPECT_EQ(Stored("force_unlock_", 4), 1);
    EXPECT_EQ(Stored("unlock_level_", 4), 1);
    EXPECT_EQ(menu->gemShopOpened, 0);
    Seconds(0.6);
    EXPECT_TRUE(ShownOpen(3));
    EXPECT_FALSE(notices[0]->activeSelf());
    EXPECT_TRUE(gates[0]->enabled());
    EXPECT_EQ(analytics.Events(),
              (std::vector<engine::AnalyticsEvent>{{"emerald_unlock_boss", "level", 4}}));

    // Bought, it stays open without its medals and stars.
    Revisit();
    EXPECT_TRUE(ShownOpen(3));
    EXPECT_FALSE(notices[0]->activeSelf());
}

TEST_F(LevelUnlockTest, ABossOpensOnceItsMedalsAndStarsAreMetAndTheMapMovesToIt) {
    for (int level : {1, 2, 3}) {
        Open(level);
    }
    Earn(4);
    const struct {
        int medals;
        int stars;
        bool opens;
    } cases[] = {{1, 6, false}, {2, 5, false}, {2, 6, true}, {3, 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.medals << " medals, " << c.stars << " stars");
        // The pass stores this key when the boss opens, so it is removed to start each case from
        // an unopened boss. The earned key stays in place.
        PlayerPrefs::DeleteKey("unlock_level_4");
        medals = c.medals;
        stars = c.stars;
        Revisit();
        Seconds(0.6);
        EXPECT_EQ(ShownOpen(3), c.opens);
        EXPECT_EQ(Stored("unlock_level_", 4), c.opens ? 1 : 0);
        // The map is asked to move to position 3, which is level 4, and only when the boss opens
        // in this visit.
        EXPECT_EQ(menu->mapPositions, c.opens ? std::vector<int>{3} : std::vector<int>{});
    }
}

TEST_F(LevelUnlockTest, TheTestGroupOpensBossesWithoutRequirements) {
    // Read from the preferences when the map is built, so it has to be set before Build. Medals
    // and stars stay at 0, which leaves the group as the sole reason for the boss to open.
    PlayerPrefs::SetInt("CHOOSEN", 1);
    for (int level : {1, 2, 3}) {
        Open(level);
    }
    Earn(4);
    Build();
    Seconds(0.6);
    EXPECT_TRUE(ShownOpen(3));
    EXPECT_EQ(Stored("unlock_level_", 4), 1);
    // An open boss level is judged again on every visit: outside the group it needs its counts.
    PlayerPrefs::SetInt("CHOOSEN", 0);
    Revisit();
    EXPECT_TRUE(ShownLocked(3));
    PlayerPrefs::SetInt("CHOOSEN", 1);
    Revisit();
    EXPECT_TRUE(ShownOpen(3));
}

TEST_F(LevelUnlockTest, ANormalLevelCosts12GemsAndWithoutThemTheGemShopOpens) {
    Open(1);
    Open(2);
    const struct {
        int gems;
        bool bought;
    } cases[] = {{12, true}, {11, false}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems);
        // A purchase in one case would leave level 3 open in the next, so its three keys and the
        // recorded events are cleared each time.
        PlayerPrefs::DeleteKey("newunlock_level_3");
        PlayerPrefs::DeleteKey("unlock_level_3");
        PlayerPrefs::DeleteKey("force_unlock_3");
        analytics.Clear();
        Revisit();
        wallet->MyDiamond(c.gems);
        offer->Show(3);
        EXPECT_EQ(price->text, "12");
        EXPECT_TRUE(offer->mainGO->activeSelf());
        offer->Buy();
        EXPECT_FALSE(offer->mainGO->activeSelf());
        // The price comes off only on success: 12 leaves 0, 40 leaves 28, and 11 stays 11 while
        // the gem shop opens instead.
        EXPECT_EQ(wallet->MyDiamond(), c.bought ? c.gems - 12 : c.gems);
        EXPECT_EQ(menu->gemShopOpened, c.bought ? 0 : 1);
        EXPECT_EQ(Stored("newunlock_level_", 3), c.bought ? 1 : 0);
        // A bought level goes through the same delay as an earned one before it shows as open.
        Seconds(0.6);
        EXPECT_EQ(ShownOpen(2), c.bought);
        EXPECT_EQ(analytics.Events().size(), c.bought ? 1u : 0u);
    }
}

TEST_F(LevelUnlockTest, TheWorldsFirstLevelReportsItsAchievementOnlyAfterARatingLater) {
    // Without an earlier "later" neither the achievement nor the key changes. With it the key goes
    // to 0 even when no games service exists to take the achievement.
    const struct {
        int rateLater;
        bool games;
        std::vector<std::string> achievements;
        int freeRez;
    } cases[] = {{0, true, {}, 1}, {1, true, {"first_world"}, 0}, {1, false, {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rateLater " << c.rateLater << " games " << c.games);
        PlayerPrefs::DeleteAll();
        for (int level : {1, 2, 3, 4}) {
            Open(level);
        }
        // Keeps the boss at level 4 open without medals or stars, so the new world's first level
        // is the one thing that changes.
        PlayerPrefs::SetInt("force_unlock_4", 1);
        Earn(5);
        PlayerPrefs::SetInt("rateLater", c.rateLater);
        Revisit(c.games);
        EXPECT_EQ(Stored("unlock_level_", 5), 1);
        Step();  // the service's confirmation
        EXPECT_EQ(UnlockedAchievements(), c.achievements);
        // The default is 1, so a key that was never written reads as 1 here.
        EXPECT_EQ(PlayerPrefs::GetInt("freeRez", 1), c.freeRez);
    }
}

TEST_F(LevelUnlockTest, TheOfferShowsTheWaitingSignAndClosesOnTheBackKeyOfThePanelStack) {
    // The offer's back key goes through this manager's stack, so it has to exist before the offer
    // is shown.
    engine::GameObject::Create("PanelManager")->AddComponent<PanelManagerScript>();
    int unclaimed = 0;
    PanelManagerScript::OnBackUnclaimed.Subscribe([&unclaimed] { ++unclaimed; });
    Build();
    offer->Show(3);
    EXPECT_TRUE(waiting->activeSelf());
    EXPECT_FALSE(video->activeSelf());
    // No video is ready in this world, so the call must leave the waiting sign up and start
    // nothing.
    offer->LaunchVideo();
    EXPECT_TRUE(waiting->activeSelf());
    Seconds(1.2);  // it keeps looking for a video while open
    EXPECT_TRUE(offer->IsInvoking("CheckVideo"));

    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_FALSE(offer->mainGO->activeSelf());
    // Closing has to end the repeated check too, or it would go on behind a hidden panel. No level
    // is granted, since no video was watched.
    EXPECT_FALSE(offer->IsInvoking("CheckVideo"));
    EXPECT_EQ(Stored("newunlock_level_", 3), 0);
    // The offer took the press; closed, it no longer does, though its root stays active.
    EXPECT_EQ(unclaimed, 0);
    PressKey(engine::KeyCode::Escape, kFrame);
    EXPECT_EQ(unclaimed, 1);
}

TEST_F(LevelUnlockTest, OpeningLevelThreeAsksForARatingAndAWorldsEndAsksAgainOnlyAfterLater) {
    const struct {
        int opened;
        int rateLater;
        bool asked;
    } cases[] = {{3, 0, true}, {3, 1, true}, {5, 1, true}, {5, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.opened << " rateLater " << c.rateLater);
        PlayerPrefs::DeleteAll();
        // Opens the levels below the tested one, so that it is the only one newly opened in the
        // visit.
        for (int level = 1; level < c.opened; ++level) {
            Open(level);
        }
        PlayerPrefs::SetInt("force_unlock_4", 1);
        Earn(c.opened);
        PlayerPrefs::SetInt("rateLater", c.rateLater);
        Revisit();
        EXPECT_EQ(Stored("unlock_level_", c.opened), 1);
        EXPECT_EQ(rate->mainGO->activeSelf(), c.asked);
        // Shown, the prompt counts as answered until the player says "later".
        EXPECT_EQ(PlayerPrefs::GetInt("rateLater", -1), c.asked ? 0 : c.rateLater);
    }
}

}  // namespace
}  // namespace game
