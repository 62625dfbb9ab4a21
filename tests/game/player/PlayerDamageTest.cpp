/*
 * Follows the character from a hit to its death and back: what a shield, a cannon ride or a ground
 * pound lets through, what a death clears, and where and when a revive puts the character down.
 * Hits are mostly sent straight to hit() or ForceHit(), and a death is confirmed by the dead flag
 * and by the "Die:" events recorded. Frames are 0.02 s long, so frame counts stand for times. The
 * tests that loop over two cases tear the world down between passes and build it anew.
 */
#include "PlayerTestSupport.h"

#include "engine/ui/PersistentCall.h"
#include "game/level/TriggerKillScript.h"

namespace game::test {
namespace {

using Damage = PlayerWorld;

TEST_F(Damage, AShieldedHitProtectsForTwoTenthsThenAHitKillsWhileItStillBlinks) {
    BuildLevel();
    shield->ActiveShield();
    ASSERT_TRUE(shieldVisual->activeSelf());
    // A skin's hat is a part of its own under the body.
    auto* hat = engine::GameObject::Create("hat", &mesh->gameObject())
                    ->AddComponent<engine::MeshRenderer>();

    player->hit(false, "Crab");
    EXPECT_FALSE(player->dead);
    EXPECT_FALSE(ShieldPlayerScript::active);
    EXPECT_FALSE(shieldVisual->activeSelf());
    EXPECT_TRUE(player->invulnerable);
    EXPECT_FALSE(mesh->isActiveAndEnabled());
    EXPECT_FALSE(hat->isActiveAndEnabled()) << "the hat blinks with the body";

    Frames(7);  // 0.14 s: still inside the first blink
    player->hit(true, "KillBox");
    EXPECT_FALSE(player->dead);
    // CheckHit answers whether a hit would count now: false under the protection, true again once
    // it has run out.
    EXPECT_FALSE(player->CheckHit());

    // 7 + 4 frames make 0.22 s, just past the 0.2 s of protection.
    Frames(4);  // 0.22 s
    EXPECT_FALSE(player->invulnerable);
    EXPECT_TRUE(player->CheckHit());

    Frames(14);  // 0.5 s
    // The blink is still counting here, so the death below shows that blinking alone protects from
    // nothing.
    EXPECT_GT(player->countInvu, 1);
    player->hit(true, "KillBox");
    EXPECT_TRUE(player->dead);
    // The event ends with the source of the fatal hit; the crab's blocked hit and the one under
    // protection leave no event.
    EXPECT_EQ(DesignEvents("Die:"), (std::vector<std::string>{"Die:3:KillBox"}));
}

TEST_F(Damage, TheBlinkShowsTheBodyEightTimesOverOnePointSixSeconds) {
    BuildLevel();
    shield->ActiveShield();
    player->hit(false, "Crab");
    int shows = 0;
    // The first hit has already hidden the body at this point, so its first return counts as a
    // show.
    bool shown = mesh->isActiveAndEnabled();
    // 100 frames are 2 s and cover the whole blink of 1.6 s. One show comes every 0.2 s, or 10
    // frames, so a look after each frame misses none.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        if (mesh->isActiveAndEnabled() && !shown) {
            ++shows;
        }
        shown = mesh->isActiveAndEnabled();
    }
    EXPECT_EQ(shows, 8);
    EXPECT_TRUE(mesh->isActiveAndEnabled());
    EXPECT_EQ(player->countInvu, 0);
}

// The first flag is the one passed to hit(): true for scenery, false for an enemy. The next two
// set the state the hit arrives in.
struct HitCase {
    bool decor;
    bool cannonRide;
    bool poundFalling;
    bool dies;
};

class HitFilter : public PlayerWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitFilter, CannonRidesSpareScenerHitsAndGroundPoundsSpareEnemyHits) {
    BuildLevel();
    if (GetParam().cannonRide) {
        player->ForceJump({0, 5, 0}, nullptr);
    }
    // Set directly instead of playing a pound, so the filter is tested apart from the move.
    player->activeGrounder = GetParam().poundFalling;
    player->hit(GetParam().decor, "Source");
    EXPECT_EQ(player->dead, GetParam().dies);
    EXPECT_EQ(DesignEvents("Die:").size(), GetParam().dies ? 1u : 0u);
}

// The two exemptions do not overlap: a ride spares scenery hits but not enemies, a pound spares
// enemies but not scenery.
INSTANTIATE_TEST_SUITE_P(Sources, HitFilter,
                         ::testing::Values(HitCase{true, true, false, false},
                                           HitCase{false, true, false, true},
                                           HitCase{false, false, true, false},
                                           HitCase{true, false, true, true},
                                           HitCase{false, false, false, true}));

TEST_F(Damage, AForcedHitKillsThroughAShieldAndRemovesIt) {
    BuildLevel();
    shield->ActiveShield();
    player->ForceHit("FatalGround");
    EXPECT_TRUE(player->dead);
    EXPECT_FALSE(ShieldPlayerScript::active);
    EXPECT_FALSE(shieldVisual->activeSelf());
    // The shield is lost without giving the short protection that an ordinary hit on it leaves
    // behind.
    EXPECT_FALSE(player->invulnerable);
}

TEST_F(Damage, AForcedHitIsIgnoredDuringACannonRide) {
    BuildLevel();
    player->ForceJump({0, 5, 0}, nullptr);
    player->ForceHit("FatalGround");
    EXPECT_FALSE(player->dead);
}

TEST_F(Damage, ASecondHitWhileDeadSendsNoSecondDeath) {
    BuildLevel();
    int resets = 0;
    // Counts how often the level is told to reset; the lambda refers to the local counter, so it
    // is valid for this test's body alone.
    levelData->myMultiDelegate.Subscribe([&] { ++resets; });
    player->hit(true, "KillBox");
    player->hit(true, "KillBox");
    player->ForceHit("FatalGround");
    // Three hits leave one event, and it names the first source, so later hits do not replace the
    // cause.
    EXPECT_EQ(DesignEvents("Die:"), (std::vector<std::string>{"Die:3:KillBox"}));
    EXPECT_TRUE(rez->waiting);
    EXPECT_EQ(resets, 1);
}

TEST_F(Damage, DeathDropsThePowerUpsGreysTheScreenAndLosesTheSpeedBoost) {
    BuildLevel();
    engine::GameObject* boostVisual = engine::GameObject::Create("speed_visual");
    player->particlesSpeed = boostVisual;
    player->SpeedBoost();
    levelData->planeur = true;
    levelData->grounder = true;
    levelData->nitro = true;
    grounder->GetGrounder();
    nitro->GetNitro();
    planeurModel->SetActive(true);
    teleporter->currLight = Stage("Lights");
    teleporter->newLight = Stage("DarkLights");
    // Switched off beforehand, so finding it on after the death shows that the death brought the
    // normal lights back.
    teleporter->currLight->SetActive(false);

    player->hit(false, "Crab");
    EXPECT_TRUE(player->dead);
    EXPECT_FLOAT_EQ(player->speedReference, 0.9f);
    EXPECT_FLOAT_EQ(player->speed, 0.9f);
    EXPECT_FALSE(boostVisual->activeSelf());
    EXPECT_FALSE(levelData->planeur);
    EXPECT_FALSE(planeurModel->activeSelf());
    EXPECT_FALSE(grounder->canSmash);
    EXPECT_FALSE(levelData->nitro);
    EXPECT_TRUE(grey->enabled());
    EXPECT_TRUE(teleporter->currLight->activeSelf());
    EXPECT_FALSE(teleporter->newLight->activeSelf());
    EXPECT_TRUE(anim->GetBool("die"));
    EXPECT_TRUE(rez->waiting);
}

TEST_F(Damage, ARevivePutsTheCharacterBackAndShowsItATenthLater) {
    BuildLevel();
    Hold({1, 0}, 5);
    player->hit(true, "KillBox");
    Frames(10);
    missions->jumps = 2;  // those of the life just lost
    glm::vec3 point(-4, 3, 6);
    player->ForceRez(point);
    // The character is moved at once but stays dead for another tenth of a second; the 6 frames
    // below are 0.12 s.
    EXPECT_TRUE(player->dead);
    // The refreshing moves may settle it a hair.
    EXPECT_LT(glm::distance(position(), point), 0.05f);
    EXPECT_FALSE(grey->enabled());
    EXPECT_FALSE(anim->GetBool("die"));
    EXPECT_FLOAT_EQ(player->angle, 0.0f);
    EXPECT_EQ(player->moveDirection, glm::vec3(0.0f));
    EXPECT_EQ(model->transform().localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(missions->jumps, 0);
    // Until this wait is over the character does not run, so the speed is measured after it.
    Frames(6);
    EXPECT_FALSE(player->dead);
    EXPECT_TRUE(player->particlesRez->isPlaying());
    // The base speed stays at 0.9 after the death.
    Hold({0, 1}, 20);
    EXPECT_NEAR(glm::length(mover->velocity()), 0.9f * 10.0f, 1e-3f);
}

// A crab may kill the character on a cannon's platform; the ride ends with the life, or the
// character comes back unable to move until someone ends a ride it is no longer on.
TEST_F(Damage, DeathOnACannonRideEndsTheRideSoTheRevivedCharacterRuns) {
    for (bool fromPause : {false, true}) {
        SCOPED_TRACE(fromPause ? "restart from pause" : "automatic revive");
        // The level is built inside the loop because EndWorld below takes it down, which keeps the
        // first pass's ride from leaking into the second.
        BuildLevel();
        engine::GameObject* platform = engine::GameObject::Create("CanonPlatform");
        platform->transform().SetPosition({0, 5, 0});
        player->ForceJump({0, 5, 0}, platform);
        ASSERT_TRUE(player->forceJump);
        player->hit(false, "Crab");
        ASSERT_TRUE(player->dead);
        if (fromPause) {
            player->ResetFromPause();
        } else {
            // The level's revive comes two seconds after the death.
            Frames(110);
            EXPECT_FALSE(rez->waiting);
        }
        // 0.2 s covers the tenth of a second between being put back and being alive, in both
        // cases.
        Frames(10);
        ASSERT_FALSE(player->dead);
        EXPECT_FALSE(player->forceJump);
        EXPECT_FALSE(cameraFollow->perfectFollow);
        EXPECT_FALSE(canonStreaks->isPlaying());
        EXPECT_EQ(player->transform().parent(), nullptr);

        const glm::vec3 before = position();
        Hold({0, 1}, 20);
        // Twenty frames at 9 units a second would be 3.6, so more than 1 leaves room for getting
        // up to speed.
        EXPECT_GT(position().z - before.z, 1.0f);
        EXPECT_NEAR(glm::length(mover->velocity()), 0.9f * 10.0f, 1e-3f);
        engine::test::EndWorld(runtime);
    }
}

TEST_F(Damage, ARestartFromPausePutsTheCharacterAtTheRespawnPointAtOnce) {
    BuildLevel();
    player->SpeedBoost();
    levelData->planeur = true;
    boost->HideBoost();
    // Marked as used, so that the check below sees the restart clear it.
    boost->shieldActivated = true;
    player->hit(true, "KillBox");
    player->ResetFromPause();
    EXPECT_FALSE(player->dead);
    EXPECT_LT(glm::distance(position(), respawnPoint->transform().position()), 0.05f);
    // A new attempt of the boost bar: the shield may be used again.
    EXPECT_EQ(boost->countDeathLevel, 1);
    EXPECT_FALSE(boost->shieldActivated);
    EXPECT_FLOAT_EQ(player->speedReference, 0.9f);
    EXPECT_FLOAT_EQ(player->gravity, 60.0f);
    EXPECT_FALSE(levelData->planeur);

    engine::GameObject* checkpoint = engine::GameObject::Create("Checkpoint");
    checkpoint->transform().SetPosition({9, 2, 9});
    // Replaces the respawn point; the next reset must go there, though the character is alive this
    // time.
    player->respawn_active(checkpoint);
    player->ResetFromPause();
    EXPECT_LT(glm::distance(position(), glm::vec3(9, 2, 9)), 0.05f);
}

TEST_F(Damage, ANamedRespawnPointIsTakenByTheSceneBinding) {
    BuildLevel();
    engine::GameObject* checkpoints = engine::GameObject::Create("Checkpoints");
    engine::GameObject* second = engine::GameObject::Create("second", checkpoints);
    second->transform().SetPosition({7, 1.5f, 12});

    engine::PersistentCall call;
    call.target = &player->gameObject();
    call.operation = "respawn_active";
    // A scene binding can carry just a name, so the path stands for the object and has to be
    // looked up when the call runs.
    call.argument = std::string("Checkpoints/second");
    EXPECT_EQ(call.Invoke(), 1);
    EXPECT_EQ(player->respawn.get(), second);
    player->ResetFromPause();
    EXPECT_LT(glm::distance(position(), glm::vec3(7, 1.5f, 12)), 0.05f);

    // An unknown name keeps the point and says which name it did not find.
    logLines.clear();
    call.argument = std::string("Checkpoints/missing");
    call.Invoke();
    EXPECT_EQ(player->respawn.get(), second);
    // Exactly one line: the failed lookup is reported once and nothing else is logged.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("Checkpoints/missing"), std::string::npos);
}

TEST_F(Damage, AnArmedKillBoxKillsTheCharacterThatWalksIn) {
    for (bool armed : {false, true}) {
        SCOPED_TRACE(armed ? "armed" : "disarmed");
        engine::GameObject* box = Box("KillBox", {0, 1, 4}, {4, 2, 1});
        // As a trigger the box does not block the way, so the disarmed pass walks in as well and
        // shows that being inside is not what kills.
        box->GetComponent<engine::BoxCollider>()->isTrigger = true;
        auto* kill = box->AddComponent<TriggerKillScript>();
        if (!armed) {
            kill->DisableEnemy();
        }
        BuildLevel();
        Hold({0, 1}, 40);
        // One expectation serves both passes: the character dies exactly when the box is armed.
        EXPECT_EQ(player->dead, armed);
        EXPECT_EQ(DesignEvents("Die:").size(), armed ? 1u : 0u);
        if (!armed) {
            engine::test::EndWorld(runtime);
        }
    }
}

}  // namespace
}  // namespace game::test
