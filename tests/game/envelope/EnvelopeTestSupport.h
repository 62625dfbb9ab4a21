#pragma once

#include "game/core/GameLayers.h"
#include "tests/game/powerups/GliderNitroTestSupport.h"

#include <algorithm>

namespace game::test {

// Courses for the level design envelope, raised above the fixture's floor (which then only
// catches a miss), run by the real controller under real physics at a chosen frame rate.
class EnvelopeWorld : public GliderNitroWorld {
protected:
    // Height of every course's deck; the fixture's floor at 0 is well below it.
    static constexpr float kDeck = 10.0f;
    // The body's centre above its feet when standing.
    static constexpr float kStand = 1.0f + 0.08f + 0.003f;

    void SetUp() override {
        GliderNitroWorld::SetUp();
        Build();
        // A fresh player's glider: the lowest upgrade level of the shipped tables.
        glider->speed = 2.4f;
        glider->maxTimeGlider = 2.3f;
        player->gliderSpeed = 2.4f;
    }

    // A block whose top face spans [z0, z1] along z at height `top`, 8 wide along x.
    engine::GameObject* Deck(const char* name, float z0, float z1, float top, int layer = 0) {
        return Box(name, {0, top - 5.0f, (z0 + z1) / 2}, {8, 10, z1 - z0}, {}, layer);
    }

    // Stands the character there at rest; letting go of the stick puts the speed at its base.
    void Place(const glm::vec3& feetAt) {
        player->ForceTeleport(feetAt + glm::vec3(0, kStand, 0), feetAt + glm::vec3(0, 9, -11));
        player->On_JoystickMoveEnd();
        Steps(5);
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(dt);
        }
    }
    void Push(glm::vec2 stick) {
        player->On_JoystickMove(stick);
        runtime.Step(dt);
    }
    void Jump(glm::vec2 stick) {
        player->On_ButtonDown();
        player->On_ButtonUp();
        Push(stick);
    }

    float feetY() const { return position().y - kStand; }

    // Runs north at full speed from `fromZ` and jumps when the body's centre reaches `takeOffZ`;
    // a double jump is pressed at the top of the first. Holds the stick until the character
    // stands again or has fallen a unit below where it started. Returns whether it stands at
    // `landY` north of `beyondZ`; `apex` gets the highest the feet went.
    bool RunAndJump(float fromZ, float takeOffZ, bool twice, float landY, float beyondZ,
                    float* apex = nullptr, double* airTime = nullptr) {
        Place({0, kDeck, fromZ});
        const glm::vec2 north(0, 1);
        int guard = 0;
        while (position().z < takeOffZ && guard++ < 600) {
            Push(north);
        }
        const float startY = feetY();
        Jump(north);
        float top = feetY();
        float lastY = startY;
        bool second = !twice;
        int frames = 1;
        while (frames < 600) {
            if (!second && feetY() < lastY) {
                Jump(north);
                second = true;
            } else {
                lastY = feetY();
                Push(north);
            }
            ++frames;
            top = std::max(top, feetY());
            if (mover->isGrounded() || feetY() < startY - 1.0f) {
                break;
            }
        }
        if (apex) {
            *apex = top - startY;
        }
        if (airTime) {
            *airTime = frames * dt;
        }
        return mover->isGrounded() && std::abs(feetY() - landY) < 0.1f && position().z > beyondZ;
    }

    // Opens the glider at the top of a run-up jump taken `takeOffZ` and holds the button and the
    // stick until the glide ends; returns whether the character stands at `landY` north of
    // `beyondZ`.
    bool RunJumpAndGlide(float fromZ, float takeOffZ, float landY, float beyondZ) {
        levelData->GetBonus(0);
        Place({0, kDeck, fromZ});
        const glm::vec2 north(0, 1);
        for (int i = 0; i < 600 && position().z < takeOffZ; ++i) {
            Push(north);
        }
        Jump(north);
        float last = feetY() - 1.0f;
        for (int i = 0; i < 60 && feetY() > last; ++i) {
            last = feetY();
            Push(north);
        }
        player->On_ButtonDown();
        Push(north);
        if (!player->isFlying) {
            ADD_FAILURE() << "the glider did not open";
        }
        for (int i = 0; i < 600 && player->isFlying; ++i) {
            Push(north);
        }
        player->On_ButtonUp();
        for (int i = 0; i < 60 && !mover->isGrounded(); ++i) {
            Push(north);
        }
        return mover->isGrounded() && std::abs(feetY() - landY) < 0.1f && position().z > beyondZ;
    }

    // Two facing walls on the wall-jump layer, `apart` between their faces, and `jumps` wall
    // jumps from one to the other after a jump from the floor between them. Returns the height
    // of the feet above the floor at the last grab, or -1 once a jump misses the other wall.
    float ClimbBetweenWalls(float apart, int jumps) {
        const float z = -20.0f;
        Box("wall_west", {-apart / 2 - 0.5f, kDeck + 15, z}, {1, 30, 8}, {}, kLayerWall);
        Box("wall_east", {apart / 2 + 0.5f, kDeck + 15, z}, {1, 30, 8}, {}, kLayerWall);
        Place({-apart / 2 + 0.6f, kDeck, z});
        glm::vec2 toward(1, 0);
        for (int j = 0; j < jumps; ++j) {
            Jump(toward);
            for (int i = 0; i < 120 && !player->onWall; ++i) {
                Push(toward);
            }
            if (!player->onWall) {
                return -1.0f;
            }
            toward = -toward;
        }
        return feetY() - kDeck;
    }

    double dt = 1.0 / 60.0;
};

}  // namespace game::test
