#include "tests/game/player/PlayerTestSupport.h"

#include "engine/data/SceneLoader.h"
#include "game/level/MagnetWallScript.h"
#include "game/level/PoleScript.h"

#include <ostream>
#include <string>

namespace game::test {
namespace {

// The hazards test ground as shipped: its devices, each walked into from the lane beside it.
class HazardsGround : public PlayerWorld {
protected:
    void Load() { LoadShippedScene("hazards"); }
    // Puts the character down at `feet` and lets it settle.
    void PlaceAt(const glm::vec3& feet) {
        player->transform().SetPosition(feet + glm::vec3(0, 1.0f + mover->skinWidth, 0));
        Frames(5);
    }
    // Holds the stick until the character dies or `frames` pass; whether it died.
    bool WalkUntilDead(glm::vec2 stick, int frames) {
        for (int i = 0; i < frames && !player->dead; ++i) {
            player->On_JoystickMove(stick);
            runtime.Step(kFrame);
        }
        return player->dead;
    }
};

// A device that kills: where the walk starts, and the object the death event names.
struct Killer {
    const char* device;
    glm::vec3 feet;
    glm::vec2 stick;
    const char* source;
};

std::ostream& operator<<(std::ostream& out, const Killer& k) {
    return out << k.device;
}

class HazardsKillers : public HazardsGround, public ::testing::WithParamInterface<Killer> {};

TEST_P(HazardsKillers, WalkingIntoTheDeviceKillsAndNamesIt) {
    const Killer& k = GetParam();
    Load();
    PlaceAt(k.feet);
    ASSERT_FALSE(player->dead) << "dead where the walk starts";
    ASSERT_TRUE(WalkUntilDead(k.stick, 300)) << "walked through at " << position().z;
    EXPECT_EQ(DesignEvents("Die:"), (std::vector<std::string>{std::string("Die:1:") + k.source}));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, HazardsKillers,
    ::testing::Values(Killer{"FatalGround", {-15, 0, 3}, {0, 1}, "FatalGround"},
                      Killer{"WaterPlane", {-15, 0, 16}, {0, 1}, "KillBox"},
                      Killer{"BladeBoat", {-15, 0, 39}, {0, 1}, "blade"},
                      Killer{"TrapBoat", {-17.5f, 0.7f, 58}, {1, 0}, "spikes"},
                      Killer{"KillStrip", {0, 0, 26}, {0, -1}, "KillStrip"},
                      Killer{"OffTheEastEdge", {28, 0, 50}, {1, 0}, "KillBox_east"}),
    [](const ::testing::TestParamInfo<Killer>& info) { return std::string(info.param.device); });

TEST_F(HazardsGround, ThePoleGoesDownOnceWhenRunIntoAndHurtsNobody) {
    Load();
    auto* pole = engine::GameObject::Find("Pole")->GetComponent<PoleScript>();
    ASSERT_NE(pole, nullptr);
    PlaceAt({-15, 0, 82});
    EXPECT_FALSE(WalkUntilDead({0, 1}, 60));
    EXPECT_TRUE(pole->played);
    EXPECT_EQ(pole->myAnimator->currentStateName(), "pole_down");
}

TEST_F(HazardsGround, TheMagnetWallDrawsAnAirborneCharacterToItsFace) {
    Load();
    auto* magnet = engine::GameObject::Find("MagnetWall/field")->GetComponent<MagnetWallScript>();
    ASSERT_NE(magnet, nullptr);
    // In the air inside the field, 3.5 from the wall's face.
    player->transform().SetPosition({-23.0f, 4.0f, 72.0f});
    Frames(2);
    EXPECT_TRUE(magnet->inside);
    Frames(25);
    glm::vec3 face = engine::GameObject::Find("MagnetWall/pull_point")->transform().position();
    EXPECT_LT(position().x, -24.5f) << "not drawn in";
    EXPECT_NEAR(position().z, face.z, 0.1f);
}

}  // namespace
}  // namespace game::test
