#include "CameraTestSupport.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/CameraModifierScript.h"

#include <cmath>

namespace game::test {
namespace {

using Focus = CameraFollowScript::focus;
using Mod = CameraFollowScript::cam_modifier;
using Plat = CameraFollowScript::plat_mod;

float Pitch(const engine::Transform& t) {
    float x = engine::MathUtil::ToEuler(t.rotation()).x;
    return x > 180.0f ? x - 360.0f : x;
}

class Follow : public CameraWorld {
protected:
    // The character walking along +x on the floor with the camera behind it.
    void Build(const glm::vec3& walk, Focus focus) {
        Floor();
        Character({0, 0, 0});
        MainCamera({0, 9, -11});
        walker->velocity = walk;
        Frames(1);
        follow->curr_focus = focus;
    }
    // Where the camera stands relative to the character once the follow has settled.
    glm::vec3 SettledOffset(const glm::vec3& walk, Focus focus) {
        Build(walk, focus);
        Seconds(4);
        return cameraPosition() - target();
    }
};

struct LookAhead {
    Focus focus;
    float speed;
    // Expected shift from the centred follow at the same speed, with offset_cam 3.
    float dx;
    float dz;
};

class LookAheadByFocus : public Follow, public ::testing::WithParamInterface<LookAhead> {};

TEST_P(LookAheadByFocus, ShiftsTheCameraOnlyOnceTheCharacterRunsFastEnough) {
    const LookAhead c = GetParam();
    const glm::vec3 walk(c.speed, 0, 0);
    // The same walk with the stick centred gives the follow's own lag.
    const glm::vec3 centred = SettledOffset(walk, Focus::middle);
    engine::test::EndWorld(runtime);
    glm::vec3 shifted = SettledOffset(walk, c.focus);
    EXPECT_NEAR(shifted.x - centred.x, c.dx, 0.05f);
    EXPECT_NEAR(shifted.z - centred.z, c.dz, 0.05f);
    EXPECT_NEAR(centred.z, -11.0f, 0.05f);
    EXPECT_NEAR(centred.y, 9.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Camera, LookAheadByFocus,
    ::testing::Values(
        // Standing or walking slowly: centred whatever the stick says.
        LookAhead{Focus::right, 0.0f, 0, 0}, LookAhead{Focus::top_left, 0.0f, 0, 0},
        LookAhead{Focus::down, 2.5f, 0, 0}, LookAhead{Focus::top_right, 2.5f, 0, 0},
        // Running: half the look-ahead sideways, the depth moved by the table.
        LookAhead{Focus::left, 6.0f, -1.5f, 0}, LookAhead{Focus::right, 6.0f, 1.5f, 0},
        LookAhead{Focus::top, 6.0f, 0, 0}, LookAhead{Focus::down, 6.0f, 0, -3},
        LookAhead{Focus::down_left, 6.0f, -1.5f, -3}, LookAhead{Focus::down_right, 6.0f, 1.5f, -3},
        LookAhead{Focus::top_left, 6.0f, -1.5f, -2}, LookAhead{Focus::top_right, 6.0f, 1.5f, -2}));

TEST_F(Follow, SmoothingKeepsItsVelocityAcrossFrames) {
    Build({0, 0, 0}, Focus::middle);
    follow->transform().SetPosition({-6, 9, -11});
    Frames(1);
    const float firstStep = cameraPosition().x + 6.0f;
    EXPECT_GT(follow->xVelocity, 0.0f);
    Frames(1);
    // A spring that forgot its speed would step no further than the first time.
    EXPECT_GT(cameraPosition().x + 6.0f - firstStep, firstStep);
}

// The vertical smoothing time by grounded state and where the character is on screen.
struct Vertical {
    bool grounded;
    float heightAboveCameraLine;  // along the view's vertical, at depth 11
    float smooth;
};

class VerticalSmoothing : public CameraWorld, public ::testing::WithParamInterface<Vertical> {};

TEST_P(VerticalSmoothing, DependsOnTheGroundAndTheScreenEdge) {
    const Vertical c = GetParam();
    // A level camera 11 units behind; 60 degrees of view: the top edge is 6.35 units up.
    MainCamera({0, 0, -11}, 0.0f);
    if (c.grounded) {
        Floor(c.heightAboveCameraLine);
    }
    Character({0, c.heightAboveCameraLine - 1.09f, 0});
    walker->fall = c.grounded ? 2.0f : 0.0f;
    follow->tempStatic = true;
    Frames(2);
    follow->tempStatic = false;
    follow->transform().SetPosition({0, 0, -11});
    Frames(1);
    EXPECT_FLOAT_EQ(follow->smoothTime_y, c.smooth);
    EXPECT_TRUE(follow->follow_y);
}

INSTANTIATE_TEST_SUITE_P(Camera, VerticalSmoothing,
                         ::testing::Values(Vertical{true, 0.0f, 0.4f}, Vertical{true, 5.5f, 0.4f},
                                           Vertical{false, 0.0f, 0.8f}, Vertical{false, 5.5f, 0.2f},
                                           Vertical{false, -4.5f, 0.2f}));

TEST_F(Follow, TheCannonRideFollowsRigidly) {
    Build({0, 0, 0}, Focus::right);
    follow->perfectFollow = true;
    mover->transform().SetPosition({30, 12, 40});
    walker->velocity = glm::vec3(0.0f);
    walker->fall = 0.0f;
    Frames(1);
    EXPECT_EQ(cameraPosition(), target() + glm::vec3(0, 9, -11));
}

TEST_F(Follow, ATeleportHoldsTheCameraStillForATenthOfASecond) {
    Build({0, 0, 0}, Focus::middle);
    mover->transform().SetPosition({20, 1.09f, 20});
    follow->ChangeCameraPosition({20, 10, 9});
    Frames(4);  // 0.08 s
    EXPECT_EQ(cameraPosition(), glm::vec3(20, 10, 9));
    EXPECT_TRUE(follow->tempStatic);
    // A second placement within the hold starts it over.
    follow->ChangeCameraPosition({20, 10, 8});
    Frames(4);
    EXPECT_EQ(cameraPosition(), glm::vec3(20, 10, 8));
    Frames(2);
    EXPECT_FALSE(follow->tempStatic);
    EXPECT_NE(cameraPosition(), glm::vec3(20, 10, 8));
}

TEST_F(Follow, ThePlatformModeLooksRightEvenStandingAndOnlyRightSetsIt) {
    Build({0, 0, 0}, Focus::left);
    follow->ForceFolllowPlatform("right");
    EXPECT_EQ(follow->curr_plat, Plat::right);
    Seconds(4);
    EXPECT_NEAR(cameraPosition().x - target().x, 1.5f, 0.05f);

    // Another name leaves the mode as it was and says why, once per landing.
    follow->ForceFolllowPlatform("left");
    EXPECT_EQ(follow->curr_plat, Plat::right);
    EXPECT_EQ(LogCount("bad name rename me"), 1);
    Frames(10);
    EXPECT_EQ(LogCount("bad name rename me"), 1);

    follow->ClearFollowPlatform();
    Seconds(4);
    EXPECT_NEAR(cameraPosition().x - target().x, 0.0f, 0.05f);
}

TEST_F(Follow, AnyOtherPlatformModeFreezesTheHorizontalFollow) {
    Build({0, 0, 0}, Focus::middle);
    Seconds(1);
    const glm::vec3 before = cameraPosition();
    follow->curr_plat = Plat::up;
    walker->fall = 0.0f;
    mover->transform().SetPosition({8, 4, 8});
    Seconds(3);
    EXPECT_FLOAT_EQ(cameraPosition().x, before.x);
    EXPECT_FLOAT_EQ(cameraPosition().z, before.z);
    // The height still follows.
    EXPECT_NEAR(cameraPosition().y, 4.0f + 9.0f, 0.1f);
}

// The camera set-ups a zone chooses, from a front view with speed_rot_2d at 3.
struct SetUpCase {
    Mod mod;
    float speedRot2d;
    float offsetY;
    bool holdDepth;
    float zMax;
    float pitch;
};

class SetUps : public Follow, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(SetUps, ZonesSetHeightPitchAndDepthHold) {
    const SetUpCase c = GetParam();
    Build({0, 0, 0}, Focus::middle);
    follow->z_max = -99.0f;
    follow->change_camera(c.mod, -20.0f, {1, 2, 3});
    EXPECT_EQ(follow->save_last_pos_mod, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(follow->speed_rot_2d, c.speedRot2d);
    EXPECT_FLOAT_EQ(follow->new_offset_y, c.offsetY);
    EXPECT_EQ(follow->zmax_enabled, c.holdDepth);
    EXPECT_FLOAT_EQ(follow->z_max, c.zMax);
    // A pure pitch: no yaw, no roll.
    const glm::vec3 euler = engine::MathUtil::ToEuler(follow->to_rot);
    EXPECT_NEAR(euler.x, c.pitch, 1e-3f);
    EXPECT_NEAR(std::fmod(euler.y + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(euler.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Camera, SetUps,
                         ::testing::Values(SetUpCase{Mod::front, 3.0f, 8.0f, false, -99.0f, 30.0f},
                                           SetUpCase{Mod::side, 1.0f, 11.0f, true, -20.0f, 46.0f},
                                           SetUpCase{Mod::_2d, 12.0f, 3.0f, true, -20.0f, 0.0f},
                                           SetUpCase{Mod::slide, 1.0f, 4.46f, true, -20.0f,
                                                     46.0f}));

// A camera zone on the floor, entered by walking into it.
class Zones : public Follow {
protected:
    CameraModifierScript* Zone(Mod mod, const glm::vec3& at, const char* name = "Zone") {
        engine::GameObject* zone = engine::GameObject::Create(name);
        zone->transform().SetPosition(at);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {40, 4, 2};
        auto* modifier = zone->AddComponent<CameraModifierScript>();
        modifier->curr_mod = mod;
        return modifier;
    }
};

TEST_F(Zones, A2dZoneLevelsTheCameraAndHoldsTheDepthWithALean) {
    CameraModifierScript* zone = Zone(Mod::_2d, {0, 1, 20});
    Build({0, 0, 6}, Focus::middle);
    EXPECT_FLOAT_EQ(zone->z_max, 10.0f);
    EXPECT_EQ(zone->camera_transform.get(), nullptr);  // the camera came after the zone
    zone->camera_transform = follow;
    Seconds(3.5);
    ASSERT_TRUE(follow->zmax_enabled);
    // Walk on 4 units in depth past the zone, then stand.
    walker->velocity = {0, 0, 6};
    for (int i = 0; i < 200 && target().z < 24.0f; ++i) {
        Frames(1);
    }
    walker->velocity = glm::vec3(0.0f);
    Seconds(4);
    const float travelled = target().z - 20.0f;
    EXPECT_NEAR(cameraPosition().z, 10.0f + 0.7f * travelled, 0.05f);
    EXPECT_NEAR(Pitch(follow->transform()), 0.0f, 0.1f);
    EXPECT_NEAR(follow->offset_y, 3.0f, 0.01f);
    EXPECT_NEAR(cameraPosition().y - target().y, 3.0f, 0.1f);
}

TEST_F(Zones, OnlyTheCharacterItselfTurnsTheCamera) {
    Build({0, 0, 0}, Focus::middle);
    CameraModifierScript* zone = Zone(Mod::side, {0, 1, 0});
    zone->camera_transform = follow;
    engine::GameObject* crate = engine::GameObject::Create("Tirlo_shield");
    crate->SetTag("Player");
    auto* box = crate->AddComponent<engine::BoxCollider>();
    zone->OnTriggerEnter(*box);
    EXPECT_FALSE(follow->zmax_enabled);
    crate->SetName("Tirlo");
    crate->SetTag("Untagged");
    zone->OnTriggerEnter(*box);
    EXPECT_FALSE(follow->zmax_enabled);
    zone->OnTriggerEnter(*mover);
    EXPECT_TRUE(follow->zmax_enabled);
}

TEST_F(Zones, AFrontZoneAfterASideViewRestoresTheFreeDepthFollow) {
    Build({0, 0, 0}, Focus::middle);
    follow->change_camera(Mod::side, -30.0f, {0, 0, -20});
    Seconds(4);
    EXPECT_NEAR(Pitch(follow->transform()), 46.0f, 0.1f);
    follow->change_camera(Mod::front, -50.0f, {0, 0, 0});
    Seconds(5);
    EXPECT_FALSE(follow->zmax_enabled);
    EXPECT_NEAR(cameraPosition().z - target().z, -11.0f, 0.05f);
    EXPECT_NEAR(Pitch(follow->transform()), 30.0f, 0.1f);
    // Eased at the side view's rate, which the front view keeps.
    EXPECT_NEAR(follow->offset_y, 8.0f, 0.05f);
    EXPECT_FLOAT_EQ(follow->speed_rot_2d, 1.0f);
}

TEST_F(Zones, SideViewsShiftByTheWholeLookAheadAndDiagonalsGetThereFaster) {
    Build({6, 0, 0}, Focus::right);
    follow->change_camera(Mod::side, -11.0f, {0, 0, 0});
    Seconds(4);
    const float straight = cameraPosition().x - target().x;
    Frames(1);
    follow->curr_focus = Focus::middle;
    Seconds(4);
    const float centred = cameraPosition().x - target().x;
    EXPECT_NEAR(straight - centred, 3.0f, 0.05f);

    // From the centred follow, one frame towards a diagonal moves further than a straight one.
    const float xBefore = cameraPosition().x;
    const float velocityBefore = follow->xVelocity;
    follow->curr_focus = Focus::down_right;
    Frames(1);
    const float diagonalStep = cameraPosition().x - xBefore;
    follow->curr_focus = Focus::middle;
    Seconds(4);
    const float xBefore2 = cameraPosition().x;
    EXPECT_NEAR(follow->xVelocity, velocityBefore, 0.05f);
    follow->curr_focus = Focus::right;
    Frames(1);
    const float straightStep = cameraPosition().x - xBefore2;
    EXPECT_GT(diagonalStep, straightStep + 0.01f);
}

}  // namespace
}  // namespace game::test
