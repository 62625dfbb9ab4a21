#include "PlayerTestSupport.h"

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"

namespace game::test {
namespace {

// The sandbox scene as shipped, played headless through the stick and the button.
class Sandbox : public PlayerWorld {
protected:
    void Load() { LoadShippedScene("sandbox"); }
    // Runs frames with the stick held at `move` (or released when zero) until `done` or the
    // time limit; returns whether `done` came true.
    template <typename Done>
    bool Until(glm::vec2 move, double seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) {
                return true;
            }
            if (move != glm::vec2(0.0f)) {
                player->On_JoystickMove(move);
            }
            runtime.Step(kFrame);
        }
        return done();
    }
    double now() const { return engine::Time::time(); }
};

TEST_F(Sandbox, TheCharacterFindsEveryPartnerOfTheLevel) {
    Load();
    EXPECT_TRUE(player->levelData);
    EXPECT_TRUE(player->missions);
    EXPECT_TRUE(player->teleporter);
    EXPECT_TRUE(player->boostScript);
    EXPECT_TRUE(player->camera_follow);
    EXPECT_TRUE(player->grayscale);
    EXPECT_TRUE(player->speedCameraParticles);
    EXPECT_TRUE(player->speedCanonParticles);
    EXPECT_TRUE(player->shieldScript);
    EXPECT_TRUE(player->planeurAnim);
    EXPECT_EQ(player->randomClip.size(), 5u);
    EXPECT_TRUE(player->tirlo && player->meshBody && player->animator);
    EXPECT_FLOAT_EQ(player->speedReference, 1.1f);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(Sandbox, RunJumpOntoThePlatformRideItAndFallIntoTheKillVolume) {
    Load();
    engine::GameObject* platform = engine::GameObject::Find("right");
    ASSERT_NE(platform, nullptr);

    // To the end of the run-up, then wait there for the platform to come back.
    ASSERT_TRUE(Until({0, 1}, 5, [&] { return position().z >= 29.0f; }));
    player->On_JoystickMoveEnd();
    ASSERT_TRUE(Until({}, 10, [&] { return now() >= 8.05; }));

    player->On_ButtonDown();
    player->On_ButtonUp();
    bool boarded =
        Until({0, 1}, 1.5, [&] { return player->transform().parent() == &platform->transform(); });
    ASSERT_TRUE(boarded) << "at z " << position().z;
    player->On_JoystickMoveEnd();

    // Carried across the pit.
    ASSERT_TRUE(Until({}, 5, [&] { return position().z > 44.0f; }));
    EXPECT_EQ(player->transform().parent(), &platform->transform());
    EXPECT_FALSE(player->dead);

    // Jump off sideways into the pit.
    player->On_ButtonDown();
    ASSERT_TRUE(Until({1, 0}, 5, [&] { return player->dead; }));
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_EQ(DesignEvents("Die:"), (std::vector<std::string>{"Die:1:KillBox"}));
    auto* rezPanel = engine::GameObject::Find("Panel_rez")->GetComponent<PanelRezScript>();
    EXPECT_TRUE(rezPanel->waiting);
}

// Distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

TEST_F(Sandbox, TheStartShotIsAShortPuffThatNeverHidesTheCharacter) {
    Load();
    auto* smoke = engine::GameObject::Find("SandboxZones/start_line/smoke")
                      ->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    engine::GameObject* camera = engine::GameObject::Find("Main Camera");
    ASSERT_TRUE(Until({0, 1}, 3, [&] { return smoke->isPlaying(); }));
    double shot = now();

    // Half a second more of running, then standing just past the line, as a player does.
    constexpr float kCharacterRadius = 0.5f;
    int seen = 0;
    for (int i = 0; i < 150 && smoke->IsAlive(); ++i) {
        if (i < 25) {
            player->On_JoystickMove({0, 1});
        } else if (i == 25) {
            player->On_JoystickMoveEnd();
        }
        runtime.Step(kFrame);
        glm::vec3 eye = camera->transform().position();
        for (const engine::Particle& p : smoke->particles()) {
            ++seen;
            float gap = DistanceToSegment(smoke->ToWorld(p), eye, position());
            ASSERT_GT(gap, p.size * 0.5f + kCharacterRadius)
                << "a puff covers the character " << now() - shot << " s after the shot";
        }
    }
    EXPECT_GT(seen, 0) << "the shot showed no smoke";
    EXPECT_FALSE(smoke->IsAlive());
    EXPECT_LT(now() - shot, 1.5);
}

}  // namespace
}  // namespace game::test
