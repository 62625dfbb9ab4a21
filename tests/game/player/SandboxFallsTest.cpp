#include "PlayerTestSupport.h"

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"

#include <cctype>
#include <ostream>

namespace game::test {
namespace {

// Walking off an edge of the sandbox: where the walk starts, which way the stick points, the
// kill volume that must catch the fall and the respawn point nearest to where it does.
struct Edge {
    const char* side;
    glm::vec3 start;
    glm::vec2 stick;
    const char* killBox;
    glm::vec3 respawn;
};

std::ostream& operator<<(std::ostream& out, const Edge& edge) {
    return out << edge.side;
}

class SandboxFalls : public PlayerWorld, public ::testing::WithParamInterface<Edge> {
protected:
    void Load() { LoadShippedScene("sandbox"); }
};

TEST_P(SandboxFalls, AFallOffTheEdgeKillsAndTheReviveBringsTheCharacterBack) {
    const Edge& edge = GetParam();
    Load();
    player->transform().SetPosition(edge.start);
    Frames(5);
    ASSERT_TRUE(mover->isGrounded()) << "the walk does not start on the floor";

    int frames = 0;
    while (!player->dead && frames < 400) {
        player->On_JoystickMove(edge.stick);
        runtime.Step(kFrame);
        ++frames;
    }
    ASSERT_TRUE(player->dead) << "still falling at " << position().y;
    player->On_JoystickMoveEnd();
    EXPECT_EQ(DesignEvents("Die:"),
              (std::vector<std::string>{std::string("Die:1:") + edge.killBox}));

    // The body comes to rest below the kill volume instead of falling on.
    Frames(50);
    EXPECT_GT(position().y, -11.0f);
    EXPECT_LT(position().y, -6.0f);

    double died = engine::Time::time();
    while (player->dead && engine::Time::time() - died < 5.0) {
        runtime.Step(kFrame);
    }
    ASSERT_FALSE(player->dead) << "no revive";
    Frames(10);
    EXPECT_NEAR(position().x, edge.respawn.x, 0.1f);
    EXPECT_NEAR(position().z, edge.respawn.z, 0.1f);
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_NEAR(feet(), 0.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    EverySide, SandboxFalls,
    ::testing::Values(
        Edge{"west", {-15, 1.1f, 22}, {-1, 0}, "KillBox_west", {0, 1.1f, 26}},
        Edge{"east", {16, 1.1f, 20}, {1, 0}, "KillBox_east", {14, 1.1f, 10}},
        Edge{"south", {0, 1.1f, -5}, {0, -1}, "KillBox_south", {0, 1.1f, 0}},
        Edge{"north", {0, 1.1f, 65}, {0, 1}, "KillBox_north", {0, 1.1f, 58}},
        Edge{"far floor's west", {-15, 1.1f, 60}, {-1, 0}, "KillBox_west", {0, 1.1f, 58}}),
    [](const ::testing::TestParamInfo<Edge>& info) {
        std::string name;
        for (const char* c = info.param.side; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) {
                name += *c;
            }
        }
        return name;
    });

}  // namespace
}  // namespace game::test
