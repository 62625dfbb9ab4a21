/*
 * Checks what happens between the character's death and its return: a wait of two seconds of game
 * time, the choice of a respawn point, one interstitial, the "Rez" event and the tutorial arrow.
 * The fixture assembles a small level in code and steps the runtime in frames of 0.02 s. A test
 * calls BuildLevel first, because it fills the pointers the other helpers use, then Die, then Run
 * with lengths that stop just before and just after the expected moment. Tests that loop over
 * cases end the world and empty the respawn list before they build the next level.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Ads.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/LevelDataScript.h"
#include "game/core/PlayerController.h"
#include "game/i18n/LanguageScript.h"
#include "game/progress/GameSettingsScript.h"
#include "game/progress/MissionsLevelScript.h"
#include "game/screens/PanelRezScript.h"
#include "game/services/AdsManagerScript.h"
#include "tests/game/progress/ProgressTestSupport.h"
#include "tests/support/ScriptedAdService.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game::test {
namespace {

// A respawn point to build: where it is, the index of an earlier point to nest it under (any
// depth counts), and whether it carries the mesh renderer that makes it a respawn point.
struct Point {
    // Not explicit, so the tables below can write a point as a bare list: {{0, 0, 10}, 0} is a
    // point at z 10 nested under the first one.
    Point(glm::vec3 at, std::optional<int> parent = std::nullopt, bool withRenderer = true)
        : position(at), under(parent), renderer(withRenderer) {}
    glm::vec3 position;
    // Index into `respawns` at the time this point is built, so the parent must stand earlier in
    // the list. A point that named itself or a later one would read past the end of the vector.
    std::optional<int> under;
    bool renderer;
};

// A level in code: the level state and its partners, the real player controller on "Tirlo"
// (no capsule: it stays where it is put), the revive panel with its animators, and respawn
// points under "AllRespawn".
class Revive : public ProgressWorld {
protected:
    // Ads are always there to show, and close at once.
    Revive() {
        // The time scale is static and outlives a test. It is set here and again in the
        // destructor, so a test that ends with time stopped does not stop the next one.
        engine::Time::SetTimeScale(1.0f);
        adService.interstitialLoads = engine::ScriptedAdService::Answer::Fill;
        adService.closesShownAds = true;
        engine::Ads::SetService(&adService);
    }
    ~Revive() override {
        engine::Time::SetTimeScale(1.0f);
        // The service is a member of this fixture, so the engine's pointer to it is cleared before
        // the member is destroyed.
        engine::Ads::SetService(nullptr);
    }

    size_t InterstitialsShown() const {
        return adService.CallsOf("show", engine::AdFormat::Interstitial).size();
    }

    // `points` empty with `allRespawn` false: a level without the "AllRespawn" object.
    void BuildLevel(int level, const std::vector<Point>& points, bool allRespawn = true) {
        wallet = Make<GameSettingsScript>("GameSettings");
        missions = Make<MissionsLevelScript>("Missions");
        ads = Make<AdsManagerScript>("AdsManager");
        start = engine::GameObject::Create("Respawn");
        start->transform().SetPosition(kStart);

        tirlo = engine::GameObject::Create("Tirlo");
        tirlo->SetTag("Player");
        tirlo->transform().SetPosition(kDeathPlace);
        player = tirlo->AddComponent<PlayerController>();

        if (allRespawn) {
            engine::GameObject* root = engine::GameObject::Create("AllRespawn");
            for (const Point& p : points) {
                // `respawns` grows in step with this loop, so an index in `points` and the same
                // index in `respawns` mean the same point.
                engine::GameObject* parent = p.under ? respawns[*p.under] : root;
                engine::GameObject* point =
                    engine::GameObject::Create("rez_" + std::to_string(respawns.size()), parent);
                // Taken as a world position even under a parent: the nested case further down
                // expects (0, 0, 10) for a point whose parent stands at z 50.
                point->transform().SetPosition(p.position);
                if (p.renderer) {
                    point->AddComponent<engine::MeshRenderer>();
                }
                // Points without a renderer are stored too; leaving them out would shift the
                // indices that `under` relies on.
                respawns.push_back(point);
            }
        }

        engine::GameObject* panelRoot = engine::GameObject::Create("Panel_rez_content");
        panelAnim = panelRoot->AddComponent<engine::Animator>();
        ASSERT_TRUE(panelAnim->SetController("popUpPanel"));
        engine::GameObject* arrow = engine::GameObject::Create("arrow_rez");
        arrowAnim = arrow->AddComponent<engine::Animator>();
        // Two empty states are enough here, as the arrow test plays one and asks by name which one
        // is current after the revive.
        arrowAnim->SetController(engine::AnimatorController::FromJson(
            nlohmann::json::parse(R"({"states": [{"name": "arrowTutoShow"},
                                                 {"name": "arrowTutoHide"}]})"),
            "arrowTuto", "arrowTuto.json", GLUBBARA_CONTENT_DIR));

        // Inactive until its scene fields are set, as the loader does.
        engine::GameObject* holder = engine::GameObject::Create("Panel_rez");
        holder->SetActive(false);
        rez = holder->AddComponent<PanelRezScript>();
        rez->mainGO = panelRoot;
        rez->arrowHelpAnim = arrowAnim;
        holder->SetActive(true);

        engine::GameObject* dataHolder = engine::GameObject::Create("LevelData");
        // Same order as for the revive panel: the level number is written while the holder is
        // inactive, so it is in place when the object is switched on.
        dataHolder->SetActive(false);
        levelData = dataHolder->AddComponent<LevelDataScript>();
        levelData->level = level;
        dataHolder->SetActive(true);

        // Five frames, so the new level has been stepped before the test touches it.
        Run(0.1);
    }

    template <typename T>
    T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    // Steps until game time has moved on by `seconds`, rounded up to whole frames: 0.12 s takes
    // six. The 1e-9 keeps rounding in the summed time from adding a frame. Game time must be
    // running, because at time scale 0 the end would never be reached; Frames serves that case.
    void Run(double seconds) {
        double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-9) {
            runtime.Step(kFrame);
        }
    }
    // Frames of real time, whatever the time scale.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(kFrame);
        }
    }

    // Returns void because ASSERT_TRUE needs it. The check also catches a hit that did not kill,
    // which would make the later "nothing happened yet" checks meaningless.
    void Die() {
        player->hit(true, "KillBox");
        ASSERT_TRUE(player->dead);
    }

    glm::vec3 position() const { return tirlo->transform().position(); }

    // Keeps the order in which the events were recorded, so comparing the whole list finds a
    // missing event as well as a repeated one.
    std::vector<engine::AnalyticsEvent> RezEvents() const {
        std::vector<engine::AnalyticsEvent> out;
        for (const engine::AnalyticsEvent& e : analytics.Events()) {
            if (e.name == "Rez") {
                out.push_back(e);
            }
        }
        return out;
    }

    static constexpr double kFrame = 0.02;
    static constexpr glm::vec3 kStart{0.0f, 0.0f, -5.0f};
    // About 40.1 from the first point of kAlong, 6.4 from the second and 40.2 from the third, so
    // the second wins clearly and small changes of position do not alter the choice.
    static constexpr glm::vec3 kDeathPlace{0.0f, -3.0f, 40.0f};

    engine::ScriptedAdService adService;
    GameSettingsScript* wallet = nullptr;
    MissionsLevelScript* missions = nullptr;
    AdsManagerScript* ads = nullptr;
    engine::GameObject* start = nullptr;
    engine::GameObject* tirlo = nullptr;
    PlayerController* player = nullptr;
    // BuildLevel assigns the pointers around this anew but appends to this list. After EndWorld it
    // must be cleared by hand, or old pointers would stay in front and indices would be wrong.
    std::vector<engine::GameObject*> respawns;
    engine::Animator* panelAnim = nullptr;
    engine::Animator* arrowAnim = nullptr;
    PanelRezScript* rez = nullptr;
    LevelDataScript* levelData = nullptr;
};

// Three points along the level; the middle one is nearest to the death place.
const std::vector<Point> kAlong = {{{0, 0, 0}}, {{0, 1, 35}}, {{0, 1, 80}}};

TEST_F(Revive, TheCharacterComesBackTwoSecondsAfterItsDeathAtTheNearestPoint) {
    BuildLevel(3, kAlong);
    EXPECT_EQ(panelAnim->currentStateName(), "hidePanel");  // hidden before the first frame
    // Moves the panel out of its hidden state, so that finding "hidePanel" after the revive shows
    // that the revive put it back.
    panelAnim->Play("popUpPanelUpgrade");
    int gems = wallet->MyDiamond();

    Die();
    EXPECT_TRUE(rez->waiting);
    Run(1.9);
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(position(), kDeathPlace);
    EXPECT_EQ(InterstitialsShown(), 0u);
    EXPECT_TRUE(RezEvents().empty());

    // 1.9 s and 0.12 s make 2.02 s since the death: past the two seconds, but short of the further
    // tenth after which the character counts as alive.
    Run(0.12);
    EXPECT_EQ(position(), respawns[1]->transform().position());
    EXPECT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(RezEvents(), (std::vector<engine::AnalyticsEvent>{{"Rez", "level", "3"}}));
    EXPECT_EQ(panelAnim->currentStateName(), "hidePanel");
    EXPECT_EQ(wallet->MyDiamond(), gems);
    EXPECT_FALSE(rez->waiting);
    // The controller shows the character a tenth later.
    EXPECT_TRUE(player->dead);
    // Now 2.14 s after the death, beyond the 2.1 s at which `dead` is cleared.
    Run(0.12);
    EXPECT_FALSE(player->dead);

    // Nothing else was left scheduled.
    Run(3.0);
    EXPECT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(position(), respawns[1]->transform().position());
}

TEST_F(Revive, ThePointIsTheNearestToWhereTheCharacterLiesWhenTheTwoSecondsAreUp) {
    BuildLevel(3, kAlong);
    Die();
    Run(1.0);
    // Carried on (sinking, on a platform) after the death.
    tirlo->transform().SetPosition({0, 0, 75});
    // 2.1 s in all. From z 75 the point at z 80 is about 5.1 away and the one at z 35 about 40, so
    // a choice made at the moment of death would give the wrong point.
    Run(1.1);
    EXPECT_EQ(position(), respawns[2]->transform().position());
}

TEST_F(Revive, NearestRespawnPointRules) {
    struct Case {
        const char* what;
        std::vector<Point> points;
        glm::vec3 from;
        glm::vec3 expected;
    };
    // The ties are exact. (0, 0, 10) and (0, 0, -10) both lie 10 from the origin, so a comparison
    // that accepted equal distances would return the later one. The two nested points tie in the
    // same way, which makes their result depend on the collection order.
    const std::vector<Case> cases = {
        {"a later point strictly nearer wins",
         {{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 20}}},
         {0, 0, 12},
         {0, 0, 10}},
        {"on a tie the first collected stays",
         {{{0, 0, 10}}, {{0, 0, -10}}},
         {0, 0, 0},
         {0, 0, 10}},
        {"a tie after a nearer one changes nothing",
         {{{5, 0, 0}}, {{1, 0, 0}}, {{-1, 0, 0}}},
         {0, 0, 0},
         {1, 0, 0}},
        {"points nested at any depth count, in collection order",
         {{{0, 0, 50}}, {{0, 0, 10}, 0}, {{0, 0, -10}, 1}},
         {0, 0, 0},
         {0, 0, 10}},
        {"an object without a mesh renderer is no respawn point",
         {{{0, 0, 1}, std::nullopt, false}, {{0, 0, 30}}},
         {0, 0, 0},
         {0, 0, 30}},
        {"a single point is taken however far", {{{100, 0, 0}}}, {0, 0, 0}, {100, 0, 0}},
        {"no point at all: the world origin", {}, {7, 7, 7}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndWorld(runtime);
        // `under` counts from zero in each case, so points of the previous case must not remain in
        // the list.
        respawns.clear();
        BuildLevel(3, c.points);
        EXPECT_EQ(rez->NearestRespawn(c.from), c.expected);
    }
}

TEST_F(Revive, WithoutAllRespawnTheCharacterComesBackAtTheOrigin) {
    BuildLevel(3, {}, false);
    Die();
    Run(2.1);
    // The origin differs from both the death place and the start, so this cannot pass because the
    // character stayed put or was sent back to "Respawn".
    EXPECT_EQ(position(), glm::vec3(0.0f));
    EXPECT_EQ(InterstitialsShown(), 1u);
}

TEST_F(Revive, AnAdThatStopsGameTimeHoldsTheReviveBack) {
    BuildLevel(3, kAlong);
    Die();
    Run(1.0);
    engine::Time::SetTimeScale(0.0f);
    Frames(250);  // five seconds of real time
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(position(), kDeathPlace);
    EXPECT_EQ(InterstitialsShown(), 0u);

    engine::Time::SetTimeScale(1.0f);
    // One second before the stop and 0.9 s after it make 1.9 s of game time. The next 0.12 s
    // crosses the two-second mark; the five stopped seconds count for nothing.
    Run(0.9);
    EXPECT_EQ(position(), kDeathPlace);
    Run(0.12);
    EXPECT_EQ(position(), respawns[1]->transform().position());
}

TEST_F(Revive, OpeningThePauseScreenDoesNotDelayTheRevive) {
    BuildLevel(3, kAlong);
    levelData->StartTimer();
    Die();
    Run(0.5);
    // Called on the level data alone, this leaves game time running, which Run needs to return.
    // The revive still comes within 0.5 + 1.6 = 2.1 s of the death.
    levelData->Pause(true);
    Run(1.6);
    EXPECT_EQ(position(), respawns[1]->transform().position());
    EXPECT_EQ(InterstitialsShown(), 1u);
}

TEST_F(Revive, RestartingFromThePauseScreenWithinTheTwoSecondsCancelsTheRevive) {
    BuildLevel(3, kAlong);
    Die();
    Run(1.0);
    EXPECT_TRUE(rez->waiting);
    // The pause screen's replay: cancel the revive, restart the level, put the player back.
    rez->CancelAll();
    EXPECT_FALSE(rez->waiting);
    levelData->ResetFromPause();
    player->ResetFromPause();
    EXPECT_EQ(position(), kStart);
    EXPECT_FALSE(player->dead);

    // The cancelled revive was due one second into this stretch, so a timer that survived the
    // cancel would show up as a move, an ad or an event.
    Run(3.0);
    EXPECT_EQ(position(), kStart);
    EXPECT_EQ(InterstitialsShown(), 0u);
    EXPECT_TRUE(RezEvents().empty());

    // The next death is revived as usual.
    tirlo->transform().SetPosition({0, 0, 78});
    Die();
    Run(2.1);
    EXPECT_EQ(position(), respawns[2]->transform().position());
}

TEST_F(Revive, ASecondShowWithinTheTwoSecondsRevivesOnce) {
    BuildLevel(3, kAlong);
    Die();
    Run(1.0);
    rez->Show();
    // 2.1 s after the death. Had the second Show started the wait again, the revive would be due
    // at 3 s and no ad would have been shown yet; a second timer would show up in the two seconds
    // that follow.
    Run(1.1);
    EXPECT_EQ(InterstitialsShown(), 1u);
    Run(2.0);
    EXPECT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(RezEvents().size(), 1u);
}

TEST_F(Revive, TheRezEventIsNotSentInChineseButTheAdIsStillAskedFor) {
    BuildLevel(5, kAlong);
    // The flag holds back the event alone: the move and the interstitial of the same revive are
    // still expected.
    LanguageScript::chinese = true;
    Die();
    Run(2.1);
    EXPECT_EQ(position(), respawns[1]->transform().position());
    EXPECT_TRUE(RezEvents().empty());
    EXPECT_EQ(InterstitialsShown(), 1u);
}

TEST_F(Revive, TheTutorialArrowIsHiddenOnEveryReviveInLevelTwoWhileFreeRezIsSet) {
    struct Case {
        int level;
        std::optional<int> freeRezFlag;  // nullopt: never written
        bool hides;
    };
    // In level 2 a "freeRez" that was never written behaves like 1, and 0 turns the hiding off.
    // Levels 1 and 3 do not hide the arrow, whether the value is missing or 1.
    const std::vector<Case> cases = {
        {2, std::nullopt, true},  {2, 1, true}, {2, 0, false}, {3, 1, false},
        {1, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " freeRez " +
                     (c.freeRezFlag ? std::to_string(*c.freeRezFlag) : "unset"));
        EndWorld(runtime);
        respawns.clear();
        // Clears the value written by the previous case; otherwise an "unset" case could read an
        // old one.
        engine::PlayerPrefs::DeleteAll();
        if (c.freeRezFlag) {
            engine::PlayerPrefs::SetInt("freeRez", *c.freeRezFlag);
        }
        BuildLevel(c.level, kAlong);
        EXPECT_EQ(rez->tutoRez, c.hides);
        // The second round brings the arrow back and dies again, so hiding it on the first revive
        // alone would fail.
        for (int death = 0; death < 2; ++death) {
            arrowAnim->Play("arrowTutoShow");
            Die();
            // Covers the two seconds and the tenth after them, so the character is alive again and
            // can die in the next round.
            Run(2.25);
            ASSERT_FALSE(player->dead);
            EXPECT_EQ(arrowAnim->currentStateName(), c.hides ? "arrowTutoHide" : "arrowTutoShow")
                << "death " << death;
        }
    }
}

}  // namespace
}  // namespace game::test
