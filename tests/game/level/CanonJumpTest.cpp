/*
 * Plays cannon rides through simulated time and checks where the player, the platform and the
 * cannon are at each stage. Build wires one animated platform to two CanonJumpScript triggers, one
 * that starts the ride and one that ends it; a test then touches them and advances the clock. A
 * ride attaches the player to the platform, and a reset follows in two steps: after about 5.7 s
 * the platform goes home and hides, and about 0.2 s later it shows again and the cannon is put
 * back. The later tests cover riders who stay on, a second cannon, and touches that must be
 * ignored.
 */
#include "DevicesTestSupport.h"

#include "game/level/CanonJumpScript.h"

namespace game::test {
namespace {

// A cannon at (0, 1, 10) whose ride platform, resting at (20, 0, 0), is animated 10 up and 30
// forward over 4 s; and the trigger that ends the ride.
class CannonRide : public DevicesWorld {
protected:
    // The animator comes first because both triggers are wired to it. The clip ends at (20, 10,
    // 30), and the end trigger stands a little beyond, at (20, 11, 40).
    void Build() {
        BuildLevel();
        rideAnim = RideAnimator(Platform("CanonPlatform", {20, 0, 0}), 20.0f);
        ride = Trigger("Canon", {0, 1, 10}, rideAnim, false);
        end = Trigger("CanonEnd", {20, 11, 40}, rideAnim, true);
    }

    engine::GameObject* Platform(const char* name, const glm::vec3& at) {
        engine::GameObject* platform = engine::GameObject::Create(name);
        platform->transform().SetPosition(at);
        return platform;
    }

    engine::Animator* RideAnimator(engine::GameObject* platform, float x) {
        auto* animator = platform->AddComponent<engine::Animator>();
        // Each key is a time followed by x, y, z. The clip sets the whole position, so x has to
        // repeat the platform's resting x or the platform would jump sideways when the ride
        // starts.
        const nlohmann::json track = {{"path", ""}, {"position", {{0, x, 0, 0}, {4, x, 10, 30}}}};
        const nlohmann::json states = {
            {{"name", "rest"}},
            {{"name", "canonRide"}, {"clip", {{"length", 4}, {"tracks", {track}}}}}};
        animator->SetController(engine::AnimatorController::FromJson(
            nlohmann::json{{"states", states}}, "ride", "ride.json", GLUBBARA_CONTENT_DIR));
        // Left off so that the platform rests until a ride switches it on; the tests read
        // enabled() as the sign of a running ride.
        animator->SetEnabled(false);
        return animator;
    }

    // Its fields set before it wakes, as the loader does.
    CanonJumpScript* Trigger(const char* name, const glm::vec3& at, engine::Animator* animator,
                             bool stop) {
        engine::GameObject* box = TriggerBox(name, at, {2, 2, 2});
        box->SetActive(false);
        auto* canon = box->AddComponent<CanonJumpScript>();
        canon->animatorPlatform = animator;
        // Dereferences the animator, so a trigger cannot be built here without one.
        canon->plateformGO = &animator->gameObject();
        canon->stopForceJump = stop;
        canon->animName = stop ? "" : "canonRide";
        box->SetActive(true);
        return canon;
    }

    engine::GameObject& platform() const { return rideAnim->gameObject(); }
    bool onPlatform() const { return player->transform().parent() == &platform().transform(); }

    engine::Animator* rideAnim = nullptr;
    CanonJumpScript* ride = nullptr;
    CanonJumpScript* end = nullptr;
};

TEST_F(CannonRide, TheRideCarriesThePlayerAndThePlatformGoesHomeAfterFivePointSevenSeconds) {
    Build();
    EXPECT_EQ(ride->savPos, glm::vec3(0, 1, 10));
    EXPECT_EQ(ride->defaultPos, glm::vec3(20, 0, 0));
    // Hidden beforehand, so that finding it active after the touch proves the ride itself shows
    // it.
    platform().SetActive(false);

    Touch(*ride);
    EXPECT_TRUE(player->forceJump);
    EXPECT_TRUE(cameraFollow->perfectFollow);
    EXPECT_TRUE(onPlatform());
    EXPECT_LT(glm::distance(position(), glm::vec3(0, 1, 10)), 1e-4f);
    EXPECT_TRUE(platform().activeSelf());
    EXPECT_TRUE(rideAnim->enabled());
    EXPECT_EQ(rideAnim->currentStateName(), "canonRide");

    Seconds(2.0);
    // Halfway through the 4 s clip the platform has moved by half of (0, 10, 30), so the player is
    // at (0, 1, 10) + (0, 5, 15) = (0, 6, 25).
    EXPECT_LT(glm::distance(position(), glm::vec3(0, 6, 25)), 0.3f);
    // Whatever moved the cannon meanwhile, it is put back too.
    ride->transform().SetPosition({0, 50, 0});

    Seconds(3.68);  // 5.68 s
    EXPECT_TRUE(platform().activeSelf());
    Seconds(0.04);  // 5.72 s: home, hidden, still
    EXPECT_FALSE(platform().activeSelf());
    EXPECT_FALSE(rideAnim->enabled());
    EXPECT_EQ(platform().transform().position(), glm::vec3(20, 0, 0));
    // The first step of the reset moves only the platform; the cannon keeps its displaced position
    // until the second step.
    EXPECT_EQ(ride->transform().position(), glm::vec3(0, 50, 0));

    Seconds(0.16);  // 5.88 s
    EXPECT_FALSE(platform().activeSelf());
    Seconds(0.04);  // 5.92 s: shown again, and the cannon is back
    EXPECT_TRUE(platform().activeSelf());
    EXPECT_FALSE(rideAnim->enabled());
    EXPECT_EQ(ride->transform().position(), glm::vec3(0, 1, 10));
    EXPECT_EQ(platform().transform().position(), glm::vec3(20, 0, 0));
}

TEST_F(CannonRide, TheEndTriggerLetsGoOfThePlayerAndLeavesThePlatformAlone) {
    Build();
    Touch(*ride);
    Seconds(2.0);
    Touch(*end);
    EXPECT_FALSE(player->forceJump);
    EXPECT_FALSE(cameraFollow->perfectFollow);
    // Still attached until its next jump or contact.
    EXPECT_TRUE(onPlatform());
    EXPECT_TRUE(rideAnim->enabled());
    EXPECT_EQ(rideAnim->currentStateName(), "canonRide");
    EXPECT_TRUE(platform().activeSelf());

    // Alone, the end trigger starts nothing.
    Seconds(6.0);
    // 8 s after the touch the ride has to be over, or the checks below would see its leftovers
    // instead of what the end trigger does.
    ASSERT_FALSE(platform().activeSelf() && rideAnim->enabled());
    const glm::vec3 home = platform().transform().position();
    Touch(*end);
    EXPECT_FALSE(rideAnim->enabled());
    EXPECT_FALSE(player->forceJump);
    Seconds(6.0);
    EXPECT_TRUE(platform().activeSelf());
    EXPECT_EQ(platform().transform().position(), home);
}

TEST_F(CannonRide, APlayerStillOnBoardAtTheEndIsLetGoAndStaysInTheLevel) {
    Build();
    Touch(*ride);
    Seconds(5.0);
    const glm::vec3 carried = position();
    // 5.74 s in all, just past the first reset step. The clip stopped at 4 s, so the rider has
    // been waiting at its far end.
    Seconds(0.74);
    EXPECT_FALSE(platform().activeSelf());
    // Were he still a child of the platform when it hides, he would become inactive with it.
    EXPECT_TRUE(player->gameObject().activeInHierarchy());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(player->forceJump);
    EXPECT_FALSE(cameraFollow->perfectFollow);
    EXPECT_GT(glm::distance(position(), glm::vec3(0, 1, 10)), 10.0f);
    // He must be let go before the platform moves home, or he would be carried back with it.
    EXPECT_LT(glm::distance(position(), carried), 2.0f);
}

TEST_F(CannonRide, AnotherCannonsRideIsNotCutShortByTheFirstOnesReset) {
    Build();
    engine::Animator* secondAnim = RideAnimator(Platform("CanonPlatform2", {-20, 0, 0}), -20.0f);
    CanonJumpScript* second = Trigger("Canon2", {-40, 1, 0}, secondAnim, false);

    Touch(*ride);
    Seconds(3.0);
    Touch(*end);
    Touch(*second);
    // 5.8 s after the first touch but only 2.8 s into the second ride: the first cannon's reset
    // falls due while the player rides another platform, and must not release him.
    Seconds(2.8);  // the first platform has gone home
    EXPECT_FALSE(platform().activeSelf());
    EXPECT_TRUE(player->forceJump);
    EXPECT_EQ(player->transform().parent(), &secondAnim->gameObject().transform());
}

TEST_F(CannonRide, TheCannonIsBusyUntilItsPlatformIsBack) {
    Build();
    Touch(*ride);
    Seconds(3.0);
    const glm::vec3 carried = position();
    Touch(*ride);
    // Exact equality: a refused touch must not even move him back to the cannon.
    EXPECT_EQ(position(), carried);
    EXPECT_TRUE(onPlatform());

    Seconds(2.72);  // 5.72 s: hidden, and the cannon still refuses a rider
    ASSERT_FALSE(platform().activeSelf());
    ASSERT_FALSE(player->forceJump);
    Touch(*ride);
    EXPECT_FALSE(player->forceJump);
    EXPECT_FALSE(platform().activeSelf());

    Seconds(0.22);  // 5.94 s: back, and ready for the next ride
    ASSERT_TRUE(platform().activeSelf());
    Touch(*ride);
    EXPECT_TRUE(player->forceJump);
    EXPECT_TRUE(onPlatform());
    EXPECT_TRUE(rideAnim->enabled());
    EXPECT_LT(glm::distance(position(), glm::vec3(0, 1, 10)), 1e-4f);
    // Counted from the second touch, the platform again stays until 5.68 s and is gone at 5.72 s,
    // so each ride gets its full time.
    Seconds(5.68);
    EXPECT_TRUE(platform().activeSelf());
    Seconds(0.04);
    EXPECT_FALSE(platform().activeSelf());
}

TEST_F(CannonRide, OnlyThePlayerStartsARide) {
    Build();
    TouchByOther(*ride);
    EXPECT_FALSE(player->forceJump);
    EXPECT_FALSE(rideAnim->enabled());
    Seconds(6.0);
    EXPECT_TRUE(platform().activeSelf());
    EXPECT_EQ(platform().transform().position(), glm::vec3(20, 0, 0));
}

}  // namespace
}  // namespace game::test
