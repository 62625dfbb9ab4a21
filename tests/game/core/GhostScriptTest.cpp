#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/GhostScript.h"
#include "game/progress/GhostRun.h"
#include "tests/support/GameTestFixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Long enough past a switch for the ghost's cross-fade to have ended.
constexpr std::int32_t kSettleMs = 200;

struct StateInfo {
    std::string name;
    std::int32_t lengthMs = 0;
};

// The states of the ghost's controller as shipped, so a state added later is covered too.
std::vector<StateInfo> GhostStates() {
    std::ifstream in(std::string(GLUBBARA_CONTENT_DIR) + "/anim/ghost.json");
    nlohmann::json controller = nlohmann::json::parse(in);
    std::vector<StateInfo> states;
    for (const nlohmann::json& state : controller["states"]) {
        states.push_back({state["name"].get<std::string>(),
                          static_cast<std::int32_t>(state["clip"]["length"].get<float>() * 1000)});
    }
    return states;
}

// A ghost standing still whose recorded state is `first` until `switchMs`, then `second`.
GhostRun StandingRun(const std::string& first, const std::string& second, std::int32_t switchMs,
                     std::int32_t endMs) {
    GhostRun run;
    run.level = 1;
    run.timeMs = endMs;
    run.animations = {first, second};
    for (std::int32_t t = 0; t <= endMs; t += GhostRun::kSampleMs) {
        GhostPose pose;
        pose.timeMs = t;
        pose.animation = t < switchMs ? 0 : 1;
        run.poses.push_back(pose);
    }
    return run;
}

class GhostLookTest : public test::GameTestFixture {
protected:
    GhostScript* PlaceGhost() {
        auto roots = engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadPrefab("Ghost");
        GhostScript* ghost = roots.front()->GetComponent<GhostScript>();
        runtime.Adopt(std::move(roots));
        return ghost;
    }

    static engine::Transform& Body(GhostScript& ghost) { return ghost.body->transform(); }
};

// A recorded run often leaves a state before its clip ends (a flip cut short by the landing, a
// squash by the next jump). Whatever came before, the ghost must then show the new state as it
// would from rest: a rotation left over from a flip turned its round body into the ground.
TEST_F(GhostLookTest, AStateLooksTheSameWhicheverStateWasCutShortBeforeIt) {
    const std::vector<StateInfo> states = GhostStates();
    ASSERT_GE(states.size(), 2u);
    for (const StateInfo& cut : states) {
        for (const StateInfo& next : states) {
            if (cut.name == next.name) {
                continue;
            }
            SCOPED_TRACE(cut.name + " cut short, then " + next.name);
            // Cut at a sample near the middle of its clip, where it is furthest from rest.
            const std::int32_t switchMs = std::max(
                GhostRun::kSampleMs, cut.lengthMs / 2 / GhostRun::kSampleMs * GhostRun::kSampleMs);
            const std::int32_t endMs = switchMs + kSettleMs;
            GhostScript* after = PlaceGhost();
            after->Race(StandingRun(cut.name, next.name, switchMs, endMs));
            GhostScript* fresh = nullptr;
            std::int32_t freshFrom = 0;
            for (std::int32_t frame = 1;; ++frame) {
                const auto t = static_cast<std::int32_t>(frame * kFrame * 1000.0);
                if (t > endMs) {
                    break;
                }
                // The ghost takes a sample's state from halfway to it.
                if (!fresh && t >= switchMs - GhostRun::kSampleMs / 2) {
                    // Enters `next` on the same frame, from the prefab's rest pose.
                    freshFrom = t;
                    fresh = PlaceGhost();
                    fresh->Race(StandingRun(next.name, next.name, 0, endMs));
                }
                after->ShowAt(t);
                if (fresh) {
                    fresh->ShowAt(t - freshFrom);
                }
                runtime.Step(kFrame);
            }
            ASSERT_NE(fresh, nullptr);
            const engine::Transform& a = Body(*after);
            const engine::Transform& b = Body(*fresh);
            EXPECT_NEAR(glm::distance(a.localPosition(), b.localPosition()), 0.0f, 1e-3f);
            EXPECT_NEAR(glm::distance(a.localScale(), b.localScale()), 0.0f, 1e-3f);
            const float turned = glm::degrees(
                glm::angle(glm::normalize(glm::inverse(b.localRotation()) * a.localRotation())));
            EXPECT_NEAR(std::min(turned, 360.0f - turned), 0.0f, 0.5f);
            runtime.Destroy(after->gameObject());
            runtime.Destroy(fresh->gameObject());
            runtime.Step(kFrame);
        }
    }
}

}  // namespace
}  // namespace game
