/*
 * Checks who dies on fatal ground and how that differs from a kill box: a shield or a DisableEnemy
 * message does not help against the ground. Most contacts are reported by calling the trigger
 * directly on volumes placed far from the character, while one test walks the character in for
 * real. Enemies are played by a probe that counts the calls it receives.
 */
#include "DevicesTestSupport.h"

#include "engine/data/TypeBuilder.h"
#include "game/level/GroundKillScript.h"
#include "game/level/TriggerKillScript.h"
#include "tests/support/RegisterOnce.h"

namespace game::test {
namespace {

// Stands for an enemy that hazards can kill: it only counts the calls.
class DyingProbe : public engine::Component {
public:
    int deaths = 0;
    void DieFromElement() { ++deaths; }
};

// Makes the probe's method known to the type registry by name, so it can be called without the
// caller knowing the probe's type.
void RegisterDyingProbe() {
    engine::TypeRegistry::Instance()
        .Register<DyingProbe>("LevelTestDyingProbe")
        .Operation("DieFromElement", &DyingProbe::DieFromElement);
}

class KillZones : public DevicesWorld {
protected:
    // The fixture is constructed anew for each test, but the registry is one shared instance, so
    // the registration goes through RegisterOnce.
    KillZones() { engine::test::RegisterOnce(&RegisterDyingProbe); }
};

TEST_F(KillZones, FatalGroundKillsThroughTheShieldAndTheShieldIsGone) {
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "bare");
        engine::GameObject* ground = TriggerBox("LavaFloor", {0, 1, 4}, {4, 2, 1});
        ground->AddComponent<GroundKillScript>();
        BuildLevel();
        if (shielded) {
            shield->ActiveShield();
        }
        Hold({0, 1}, 40);
        EXPECT_TRUE(player->dead);
        EXPECT_FALSE(ShieldPlayerScript::active);
        EXPECT_FALSE(shieldVisual->activeSelf());
        EXPECT_FALSE(player->invulnerable);
        EXPECT_EQ(DesignEvents("Die:"), (std::vector<std::string>{"Die:3:LavaFloor"}));
        engine::test::EndWorld(runtime);
        // The flag is static and outlives the world, so it is put back by hand before the next
        // pass. The recorded events are cleared as well, since the check above expects exactly one
        // death in the list.
        ShieldPlayerScript::active = false;
        analytics.Clear();
    }
}

TEST_F(KillZones, AShieldSavesFromAKillBoxButNotFromFatalGround) {
    // Both volumes lie 100 units to the side, so the character meets them only through Touch.
    engine::GameObject* box = TriggerBox("Spikes", {100, 0, 0}, {1, 1, 1});
    auto* killBox = box->AddComponent<TriggerKillScript>();
    engine::GameObject* ground = TriggerBox("Abyss", {-100, 0, 0}, {1, 1, 1});
    auto* fatal = ground->AddComponent<GroundKillScript>();
    BuildLevel();
    shield->ActiveShield();

    Touch(*killBox);
    EXPECT_FALSE(player->dead);
    Frames(15);  // past the shielded hit's protection
    // Raised again so that the fatal ground also meets a shielded player; otherwise the death
    // would prove nothing about the shield.
    shield->ActiveShield();
    Touch(*fatal);
    EXPECT_TRUE(player->dead);
    EXPECT_FALSE(ShieldPlayerScript::active);
}

TEST_F(KillZones, FatalGroundIgnoresTheSleepBoost) {
    engine::GameObject* ground = TriggerBox("Abyss", {100, 0, 0}, {1, 1, 1});
    auto* fatal = ground->AddComponent<GroundKillScript>();
    BuildLevel();
    // The same message disarms a kill box, as KillBoxTest.cpp shows; here the touch that follows
    // must still kill.
    ground->SendMessage("DisableEnemy");
    Touch(*fatal);
    EXPECT_TRUE(player->dead);
}

// One object entering the ground, with the number of kill calls expected to reach it.
struct EnteringCase {
    const char* name;
    const char* tag;
    int layer;
    int deaths;
};

class FatalGroundEnemies : public KillZones, public ::testing::WithParamInterface<EnteringCase> {};

TEST_P(FatalGroundEnemies, OnlyAnEnemyOnTheCrabLayerIsKilled) {
    engine::GameObject* ground = TriggerBox("Abyss", {100, 0, 0}, {1, 1, 1});
    auto* fatal = ground->AddComponent<GroundKillScript>();
    BuildLevel();
    engine::GameObject* enemy = FarBox("Enemy", GetParam().layer);
    enemy->SetTag(GetParam().tag);
    auto* probe = enemy->AddComponent<DyingProbe>();

    fatal->OnTriggerEnter(*enemy->GetComponent<engine::Collider>());
    EXPECT_EQ(probe->deaths, GetParam().deaths);
    // Tagged as the player but without the player's controller: nobody to kill.
    EXPECT_FALSE(player->dead);
}

// Layers 0 and 16 get no call while 15 does, so neither a missing check nor a range starting at 15
// would pass. The last case shows that the player's tag does not spare an enemy on that layer.
INSTANTIATE_TEST_SUITE_P(Layers, FatalGroundEnemies,
                         ::testing::Values(EnteringCase{"CrabLayer", "Untagged", 15, 1},
                                           EnteringCase{"DefaultLayer", "Untagged", 0, 0},
                                           EnteringCase{"NextLayer", "Untagged", 16, 0},
                                           EnteringCase{"TaggedPlayer", "Player", 15, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
