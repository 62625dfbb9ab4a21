#include "DevicesTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/CanonScript.h"
#include "game/level/HammerScript.h"
#include "game/level/HammerTwoScript.h"
#include "game/level/TotemBoomerangScript.h"
#include "game/level/TotemFallScript.h"
#include "game/level/TrapSpikeScript.h"
#include "game/level/TriggerKillScript.h"
#include "game/powerups/SleepScript.h"

#include <glm/geometric.hpp>

#include <vector>

namespace game::test {
namespace {

class Traps : public DevicesWorld {
protected:
    // A plate far from the player, its kill volume a trigger box of its own.
    TrapSpikeScript* Spike(const std::string& name, float delay, float x) {
        engine::GameObject* plate = TriggerBox(name, {x, 0.5f, 60}, {2, 1, 2});
        plate->SetActive(false);
        AnimatorWith(plate, {"TrapWait", "trapBeforeAttack", "TrapAttack"});
        auto* spike = plate->AddComponent<TrapSpikeScript>();
        spike->delay = delay;
        spike->boxCollider = plate->GetComponent<engine::BoxCollider>();
        plate->SetActive(true);
        return spike;
    }

    static bool Armed(const TrapSpikeScript* spike) { return spike->boxCollider->enabled(); }

    // Frames at which the kill volume turns on, over `seconds`.
    std::vector<int> ArmingFrames(const TrapSpikeScript* spike, double seconds) {
        std::vector<int> frames;
        bool was = Armed(spike);
        const int count = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 1; i <= count; ++i) {
            Frames(1);
            if (Armed(spike) && !was) {
                frames.push_back(i);
            }
            was = Armed(spike);
        }
        return frames;
    }

    static float Yaw(const engine::Transform& t) {
        const glm::vec3 f = t.forward();
        float yaw = glm::degrees(std::atan2(f.x, f.z));
        return yaw < 0.0f ? yaw + 360.0f : yaw;
    }
};

TEST_F(Traps, NeighbouringPlatesStayOneSecondApartThroughTheDefaultCycle) {
    TrapSpikeScript* first = Spike("SpikeA", 0.0f, 0.0f);
    TrapSpikeScript* second = Spike("SpikeB", 1.0f, 5.0f);
    BuildLevel();
    std::vector<bool> a;
    std::vector<bool> b;
    for (int i = 0; i < static_cast<int>(60.0 / kFrame); ++i) {
        Frames(1);
        a.push_back(Armed(first));
        b.push_back(Armed(second));
    }
    const int second50 = static_cast<int>(1.0 / kFrame + 0.5);
    for (size_t i = second50; i < a.size(); ++i) {
        ASSERT_EQ(b[i], a[i - second50]) << "frame " << i;
    }
    // 7.3 s a cycle, deadly for its last 2 s.
    std::vector<int> ons;
    std::vector<int> offs;
    for (size_t i = 1; i < a.size(); ++i) {
        if (a[i] && !a[i - 1]) {
            ons.push_back(static_cast<int>(i));
        }
        if (!a[i] && a[i - 1]) {
            offs.push_back(static_cast<int>(i));
        }
    }
    ASSERT_GE(ons.size(), 7u);
    ASSERT_GE(offs.size(), 7u);
    for (size_t k = 1; k < ons.size(); ++k) {
        EXPECT_NEAR((ons[k] - ons[k - 1]) * kFrame, 7.3, 0.021);
    }
    for (size_t k = 0; k < offs.size(); ++k) {
        EXPECT_NEAR((offs[k] - ons[k]) * kFrame, 2.0, 0.021);
    }
}

TEST_F(Traps, APlatePutToSleepInItsWarningIsHarmlessAndWakesRetractedAfterItsDelay) {
    for (bool restartObjectActive : {true, false}) {
        SCOPED_TRACE(restartObjectActive ? "restart object active" : "restart object inactive");
        TrapSpikeScript* spike = Spike("Spike", 1.0f, 0.0f);
        engine::GameObject* restart = engine::GameObject::Create("Restart");
        spike->emptyGO = restart;
        BuildLevel();
        // 1 s of delay and 5 s retracted: into the 0.3 s warning.
        Seconds(6.1);
        engine::Animator* animator = spike->GetComponent<engine::Animator>();
        ASSERT_EQ(animator->nextStateName(), "trapBeforeAttack");
        spike->gameObject().SendMessage("DisableEnemy");
        EXPECT_FALSE(Armed(spike));
        EXPECT_FALSE(spike->enabled());
        EXPECT_EQ(animator->nextStateName(), "TrapWait");
        EXPECT_TRUE(ArmingFrames(spike, 15.0).empty());

        restart->SetActive(restartObjectActive);
        spike->gameObject().SendMessage("EnableEnemy");
        EXPECT_TRUE(spike->enabled());
        const std::vector<int> ons = ArmingFrames(spike, 20.0);
        if (restartObjectActive) {
            // Its delay, the whole retracted phase and the warning before the spikes come out.
            ASSERT_FALSE(ons.empty());
            EXPECT_NEAR(ons[0] * kFrame, 1.0 + 5.0 + 0.3, 0.021);
        } else {
            EXPECT_TRUE(ons.empty());
        }
        engine::test::EndWorld(runtime);
    }
}

TEST_F(Traps, AnAwakePlateAndCannonKeepTheirRhythmWhenTheWakeUpReachesThem) {
    TrapSpikeScript* told = Spike("Told", 0.0f, 0.0f);
    TrapSpikeScript* untold = Spike("Untold", 0.0f, 5.0f);
    BuildLevel();
    Seconds(3.0);
    told->gameObject().SendMessage("EnableEnemy");
    for (int i = 0; i < static_cast<int>(20.0 / kFrame); ++i) {
        Frames(1);
        ASSERT_EQ(Armed(told), Armed(untold)) << "frame " << i;
    }
}

TEST_F(Traps, ACannonFiresEveryPeriodStopsAsleepAndRestartsAfterItsDelay) {
    engine::GameObject* holder = engine::GameObject::Create("Canon");
    holder->SetActive(false);
    engine::GameObject* bullet = engine::GameObject::Create("Bullet");
    engine::Animator* bulletAnim = AnimatorWith(bullet, {"bulletIdle", "bulletShoot"});
    bullet->SetActive(false);
    engine::Animator* own = AnimatorWith(holder, {"Idle", "Charge"});
    auto* canon = holder->AddComponent<CanonScript>();
    canon->delay = 0.5f;
    canon->attackFrequency = 2.0f;
    canon->bulletAnim = bulletAnim;
    canon->bullet = bullet;
    holder->SetActive(true);
    BuildLevel();
    // The first shot 0.5 + 0.2 s in, then one every 2.2 s.
    Seconds(0.64);
    EXPECT_EQ(canon->shots, 0);
    Seconds(0.1);
    EXPECT_EQ(canon->shots, 1);
    EXPECT_TRUE(bullet->activeSelf());
    EXPECT_EQ(bulletAnim->currentStateName(), "bulletShoot");
    Seconds(2.2);
    EXPECT_EQ(canon->shots, 2);

    holder->SendMessage("DisableEnemy");
    EXPECT_EQ(own->nextStateName(), "Idle");
    Seconds(10.0);
    EXPECT_EQ(canon->shots, 2);
    holder->SendMessage("EnableEnemy");
    Seconds(0.64);
    EXPECT_EQ(canon->shots, 2);
    Seconds(0.1);
    EXPECT_EQ(canon->shots, 3);
}

TEST_F(Traps, ThePlainHammerKillsAtEveryPhaseOfItsSwing) {
    for (double at : {0.1, 0.5, 0.7, 1.5, 2.4}) {
        SCOPED_TRACE(at);
        engine::GameObject* head = TriggerBox("Hammer", {40, 1, 40}, {1, 1, 1});
        head->SetActive(false);
        AnimatorWith(head, {"idle", "hit"});
        auto* hammer = head->AddComponent<HammerScript>();
        head->SetActive(true);
        BuildLevel();
        Seconds(at);
        const size_t deaths = DesignEvents("Die:").size();
        Touch(*hammer);
        EXPECT_TRUE(player->dead);
        const std::vector<std::string> events = DesignEvents("Die:");
        ASSERT_EQ(events.size(), deaths + 1);
        EXPECT_EQ(events.back(), "Die:3:Hammer");
        engine::test::EndWorld(runtime);
    }
}

class HammerTwo : public Traps {
protected:
    void Build() {
        engine::GameObject* body = engine::GameObject::Create("HammerTwo");
        body->SetActive(false);
        engine::GameObject* head = TriggerBox("HammerHead", {40, 1, 40}, {1, 1, 1});
        box = head->AddComponent<TriggerKillScript>();
        AnimatorWith(body, {"HammerIdle", "HammerHit"});
        sleep = body->AddComponent<SleepScript>();
        hammer = body->AddComponent<HammerTwoScript>();
        hammer->boxKill = box;
        body->SetActive(true);
        BuildLevel();
    }

    // (start, length) in frames of each armed window over `seconds`.
    std::vector<std::pair<int, int>> Windows(double seconds) {
        std::vector<std::pair<int, int>> windows;
        bool was = box->enabled();
        int start = was ? 0 : -1;
        const int count = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 1; i <= count; ++i) {
            Frames(1);
            const bool now = box->enabled();
            if (now && !was) {
                start = i;
            }
            if (!now && was) {
                windows.emplace_back(start, i - start);
            }
            was = now;
        }
        return windows;
    }

    TriggerKillScript* box = nullptr;
    SleepScript* sleep = nullptr;
    HammerTwoScript* hammer = nullptr;
};

TEST_F(HammerTwo, ItsBoxIsArmedForOnePointFourSecondsAfterEachStrike) {
    Build();
    const auto windows = Windows(12.0);
    ASSERT_GE(windows.size(), 4u);
    // Each of its three waits ends on a whole frame.
    for (size_t k = 0; k < windows.size(); ++k) {
        EXPECT_NEAR(windows[k].second * kFrame, 1.4, 0.061);
        if (k > 0) {
            // 1.4 s armed and 1 s of pause, the next strike on the next physics step.
            EXPECT_NEAR((windows[k].first - windows[k - 1].first) * kFrame, 2.4, 0.081);
        }
    }
    // In the pause the box lets the player by; in the window it kills.
    while (box->enabled()) {
        Frames(1);
    }
    Touch(*box);
    EXPECT_FALSE(player->dead);
    while (!box->enabled()) {
        Frames(1);
    }
    Touch(*box);
    EXPECT_TRUE(player->dead);
}

TEST_F(HammerTwo, TheWakeUpArmsOnlyWhatTheSleepDisarmed) {
    Build();
    // Asleep in the middle of a strike: that strike ends, and no other starts.
    Seconds(0.5);
    ASSERT_TRUE(box->enabled());
    sleep->sleep = true;
    box->gameObject().SendMessage("DisableEnemy");
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(Windows(6.0).empty());
    EXPECT_TRUE(hammer->canHit);

    // The strike that the sleep cut short disarmed the box at its end: the wake-up leaves it so.
    box->gameObject().SendMessage("EnableEnemy");
    EXPECT_FALSE(box->enabled());
    Touch(*box);
    EXPECT_FALSE(player->dead);

    // Awake again, it strikes at once; a sleep and wake inside the armed window arm it again.
    sleep->sleep = false;
    Frames(2);
    ASSERT_TRUE(box->enabled());
    box->gameObject().SendMessage("DisableEnemy");
    EXPECT_FALSE(box->enabled());
    box->gameObject().SendMessage("EnableEnemy");
    EXPECT_TRUE(box->enabled());

    // A wake-up in the pause after a strike leaves the box disarmed.
    while (box->enabled()) {
        Frames(1);
    }
    box->gameObject().SendMessage("EnableEnemy");
    EXPECT_FALSE(box->enabled());
}

class Totems : public Traps {
protected:
    // A totem at `at`, its sphere too small to reach the player: the test says who is inside.
    TotemFallScript* Totem(const glm::vec3& at) {
        engine::GameObject* holder = engine::GameObject::Create("Totem");
        holder->SetActive(false);
        holder->transform().SetPosition(at);
        auto* sphere = holder->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.5f;
        engine::GameObject* body = Box("TotemBody", at + glm::vec3(0, 1, 0), {1, 2, 1});
        auto* bodyBox = body->GetComponent<engine::BoxCollider>();
        bodyBox->isTrigger = true;
        bodyBox->SetEnabled(false);
        AnimatorWith(holder, {"Idle", "Attack", "Rise"});
        auto* totem = holder->AddComponent<TotemFallScript>();
        totem->myCollider = bodyBox;
        holder->SetActive(true);
        return totem;
    }
};

TEST_F(Totems, ATotemTurnsToThePlayerThenStopsTurningAQuarterSecondIntoItsFall) {
    TotemFallScript* totem = Totem({10, 0, 0});
    BuildLevel();
    Touch(*totem);
    ASSERT_TRUE(totem->playerIn);
    // The player is towards -x: 270 degrees.
    Seconds(2.0);
    EXPECT_NEAR(Yaw(totem->transform()), 270.0f, 1.0f);
    EXPECT_NEAR(totem->transform().forward().y, 0.0f, 1e-4f);
    EXPECT_FALSE(totem->myCollider->enabled());
    // 3 s after noticing, it falls: deadly, still turning for 0.25 s.
    Seconds(1.02);
    EXPECT_TRUE(totem->myCollider->enabled());
    player->transform().SetPosition({10, 1.1f, 10});
    Seconds(0.1);
    // Still turning, round towards +z.
    EXPECT_GT(Yaw(totem->transform()), 271.0f);
    Seconds(0.2);
    EXPECT_FALSE(totem->canRotate);
    const float frozen = Yaw(totem->transform());
    Seconds(1.0);
    EXPECT_EQ(Yaw(totem->transform()), frozen);
    EXPECT_FALSE(totem->myCollider->enabled());
}

TEST_F(Totems, AFallOnceStartedPlaysOutAfterThePlayerLeavesAndAsleepItDoesNoHarm) {
    for (bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "asleep" : "awake");
        TotemFallScript* totem = Totem({10, 0, 0});
        BuildLevel();
        Touch(*totem);
        Frames(2);
        EXPECT_FALSE(totem->canAttack);
        totem->OnTriggerExit(*mover);
        EXPECT_FALSE(totem->playerIn);
        if (asleep) {
            totem->gameObject().SendMessage("DisableEnemy");
            EXPECT_FALSE(totem->GetComponent<engine::SphereCollider>()->enabled());
        }
        bool everArmed = false;
        int frames = 0;
        while (!totem->canAttack && frames < 1000) {
            Frames(1);
            ++frames;
            everArmed = everArmed || totem->myCollider->enabled();
        }
        EXPECT_NE(everArmed, asleep);
        // 3 s waiting, 0.5 s falling, 3 s down, 1 s rising.
        EXPECT_NEAR(frames * kFrame, 7.5, 0.061);
        EXPECT_TRUE(totem->canRotate);
        EXPECT_EQ(totem->GetComponent<engine::Animator>()->nextStateName().empty()
                      ? totem->GetComponent<engine::Animator>()->currentStateName()
                      : totem->GetComponent<engine::Animator>()->nextStateName(),
                  "Rise");
        engine::test::EndWorld(runtime);
    }
}

TEST_F(Totems, ABoomerangThrownWhileItsTotemSleepsFliesDisarmed) {
    for (bool asleep : {false, true}) {
        SCOPED_TRACE(asleep ? "asleep" : "awake");
        engine::GameObject* holder = engine::GameObject::Create("TotemBoomerang");
        holder->SetActive(false);
        holder->transform().SetPosition({10, 0, 0});
        AnimatorWith(holder, {"Idle", "Launch_Boomerang", "Boomerange_Comeback"});
        engine::GameObject* boomerang = TriggerBox("Boomerang", {10, 1, 0}, {1, 0.2f, 1});
        engine::Animator* flight = AnimatorWith(boomerang, {"idleBoomerang", "attackBoomerang"});
        auto* box = boomerang->AddComponent<TriggerKillScript>();
        auto* totem = holder->AddComponent<TotemBoomerangScript>();
        totem->boomerangAnim = flight;
        holder->SetActive(true);
        BuildLevel();
        EXPECT_EQ(totem->boomerangKill.get(), box);
        Touch(*totem);
        Frames(2);
        if (asleep) {
            totem->DisableEnemy();
        }
        // The throw, 0.5 s after noticing.
        Seconds(0.6);
        EXPECT_EQ(flight->nextStateName(), "attackBoomerang");
        EXPECT_NE(box->enabled(), asleep);
        Touch(*box);
        EXPECT_NE(player->dead, asleep);
        totem->OnTriggerExit(*mover);
        // The throw over, the box is armed for the next.
        Seconds(5.0);
        EXPECT_TRUE(totem->canAttack);
        EXPECT_TRUE(box->enabled());
        engine::test::EndWorld(runtime);
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Each shipped trap sounds at its strike, from a source with a reach so that the traps across
// a level stay quiet.
TEST_F(Traps, EachShippedTrapSoundsAtItsStrike) {
    struct Case {
        const char* prefab;
        const char* source;
        // Seconds from the start to the first strike, by the trap's cycle, and the waits on the
        // way: each ends on a whole frame, so each may add one, as may the trap's first frame.
        double at;
        int waits;
        glm::vec3 place;
        engine::AudioSource* sound = nullptr;
        double heardAt = -1.0;
    };
    Case cases[] = {
        {"Hammer", "sound_hit", 0.4, 1, {20, 0, 10}},              // the head lands
        {"HammerTwo", "sound_hit", 0.2, 1, {20, 0, 20}},           // the head lands
        {"Canon", "sound_shoot", 0.5 + 0.2, 2, {20, 0, 30}},       // its delay, then the charge
        {"TrapSpike", "sound_attack", 5.0 + 0.3, 3, {20, 0, 40}},  // retracted, warned, out
        // Noticing the player takes a physics step too.
        {"TotemFall", "sound_fall", 3.0 + 0.5, 4, {3, 0, 0}},   // waited, fell, landed
        {"TotemBoomerang", "sound_throw", 0.5, 2, {-3, 0, 0}},  // noticed, then thrown
    };
    BuildLevel();
    for (Case& c : cases) {
        auto roots = engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadPrefab(c.prefab);
        engine::GameObject* trap = roots.front().get();
        trap->transform().SetPosition(c.place);
        runtime.Adopt(std::move(roots));
        c.sound =
            trap->transform().Find(c.source)->gameObject().GetComponent<engine::AudioSource>();
        ASSERT_NE(c.sound, nullptr) << c.prefab;
        EXPECT_GT(c.sound->maxDistance, 0.0f) << c.prefab;
    }
    const double start = engine::Time::time();
    for (int frame = 0; frame < static_cast<int>(5.6 / kFrame); ++frame) {
        Frames(1);
        for (Case& c : cases) {
            if (c.heardAt < 0.0 && c.sound->playCount() > 0) {
                c.heardAt = c.sound->lastPlayTime() - start;
            }
        }
    }
    for (const Case& c : cases) {
        EXPECT_GE(c.heardAt, c.at - 1e-6) << c.prefab;
        EXPECT_LE(c.heardAt, c.at + (c.waits + 1) * kFrame + 1e-6) << c.prefab;
    }
}

}  // namespace
}  // namespace game::test
