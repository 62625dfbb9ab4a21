/*
 * Checks blades, a boat, a one-shot pole and scrolling water, each on a few hand-made objects in
 * the shared device world. The blade and boat tests build their holder inactive, fill in the
 * script's fields and only then activate it, because those scripts set the animator's pace on
 * waking. The pole is worked by touches and reports to a level event, and the water is followed
 * over game time.
 */
#include "DevicesTestSupport.h"

#include "game/core/EventLevelScript.h"
#include "game/level/BladeBoatScript.h"
#include "game/level/PoleScript.h"
#include "game/level/TrapBoatScript.h"
#include "game/level/WaterScript.h"

namespace game::test {
namespace {

using SceneryDevices = DevicesWorld;
using Direction = BladeBoatScript::direction;

TEST_F(SceneryDevices, ABladeTurnsItsWayAtItsSpeed) {
    struct Case {
        Direction dir;
        float speed;
        const char* state;
    };
    for (const Case& c : {Case{Direction::left, 1.5f, "bladeBoatRotate"},
                          Case{Direction::right, 0.5f, "bladeRotateRight"}}) {
        SCOPED_TRACE(c.state);
        engine::GameObject* holder = engine::GameObject::Create("Blade");
        // Inactive while it is put together: a script added to an active object could wake before
        // speed and dirRotate are set, and would then act on its defaults.
        holder->SetActive(false);
        engine::Animator* animator =
            AnimatorWith(holder, {"idle", "bladeBoatRotate", "bladeRotateRight"});
        auto* blade = holder->AddComponent<BladeBoatScript>();
        blade->speed = c.speed;
        blade->dirRotate = c.dir;
        holder->SetActive(true);
        // Its pace is set as it wakes, before its first frame.
        EXPECT_EQ(animator->speed, c.speed);
        EXPECT_EQ(blade->myAnimator.get(), animator);
        Frames(1);
        EXPECT_EQ(animator->currentStateName(), c.state);
        engine::test::EndWorld(runtime);
    }
}

TEST_F(SceneryDevices, ABoatRocksAtItsSpeed) {
    engine::GameObject* holder = engine::GameObject::Create("Boat");
    holder->SetActive(false);
    // The animator is on another object than the script, so the boat has to use the one it was
    // given and cannot rely on its own holder.
    engine::GameObject* hull = engine::GameObject::Create("Hull");
    engine::Animator* animator = AnimatorWith(hull, {"rock"});
    auto* boat = holder->AddComponent<TrapBoatScript>();
    boat->speed = 0.25f;
    boat->myAnimator = animator;
    holder->SetActive(true);
    EXPECT_EQ(animator->speed, 0.25f);
}

TEST_F(SceneryDevices, AOneShotPoleGoesDownOnceAndCountsOnce) {
    engine::GameObject* eventHolder = engine::GameObject::Create("EventPoles");
    auto* event = eventHolder->AddComponent<EventLevelScript>();
    // Three are required, so the one action counted here leaves the event short of its goal.
    event->actionRequired = 3;
    engine::GameObject* holder = TriggerBox("Pole", {100, 0, 0}, {1, 2, 1});
    auto* pole = holder->AddComponent<PoleScript>();
    pole->myAnimator = AnimatorWith(holder, {"pole_idle", "pole_down"});
    pole->eventLevel = event;
    BuildLevel();

    TouchByOther(*pole);
    EXPECT_FALSE(pole->played);
    // Two touches with no frame between them still make one count, so the pole has to be spent as
    // soon as the first arrives.
    Touch(*pole);
    Touch(*pole);
    Frames(1);
    EXPECT_TRUE(pole->played);
    EXPECT_EQ(event->actionReceived, 1);
    EXPECT_EQ(pole->myAnimator->currentStateName(), "pole_down");

    // The level's reset does not stand it up again.
    levelData->PlayerDie();
    Frames(5);
    EXPECT_TRUE(pole->played);
    EXPECT_EQ(pole->myAnimator->currentStateName(), "pole_down");
}

TEST_F(SceneryDevices, WaterScrollsItsTextureWithGameTime) {
    engine::GameObject* holder = engine::GameObject::Create("Water");
    auto* surface = holder->AddComponent<engine::MeshRenderer>();
    auto* water = holder->AddComponent<WaterScript>();
    Frames(1);
    EXPECT_EQ(water->materialWater.get(), surface);

    // 0.3 widths a second: 0.6 at 2 s, and at 5 s one and a half widths show as a half.
    Seconds(1.98);
    EXPECT_NEAR(water->mainTextureOffset.x, 0.6f, 1e-4f);
    Seconds(3.0);
    EXPECT_NEAR(water->mainTextureOffset.x, 0.5f, 1e-4f);
    EXPECT_EQ(water->mainTextureOffset.y, 0.0f);
    // The renderer draws from its material, so that is where the offset must land.
    EXPECT_EQ(surface->material.textureOffset, water->mainTextureOffset);

    // Game time holds still at time scale 0, and so does the water.
    engine::Time::SetTimeScale(0.0f);
    // At normal time scale this second would add 0.3 and bring the offset to 0.8.
    Seconds(1.0);
    EXPECT_NEAR(water->mainTextureOffset.x, 0.5f, 1e-4f);
    // The time scale is static state, so it is put back before the test ends.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game::test
