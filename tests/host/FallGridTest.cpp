#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/PlayerController.h"
#include "game/level/GroundKillScript.h"
#include "game/level/TriggerKillScript.h"

#include "tests/support/GameTestFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;
// A drop must land or meet a kill volume within this; a revive must come within this too.
constexpr double kFallLimit = 4.0;
// How far beside a surface drops are made, how high above it they start, and how many drops a
// scene gets at most (the grid's spacing follows from it).
constexpr float kBeside = 3.0f;
constexpr float kAbove = 2.0f;
constexpr float kMaxDrops = 400.0f;

struct Box {
    glm::vec3 lo;
    glm::vec3 hi;
};

// Drops the character from a grid of points over a loaded level and says where a drop did not
// end on the ground or in a revive.
class FallGrid : public game::test::GameTestFixture {
protected:
    void Load(std::vector<std::unique_ptr<engine::GameObject>> objects) {
        for (const auto& o : objects) {
            all_.push_back(o.get());
        }
        runtime.Adopt(std::move(objects));
        engine::GameObject* body = engine::GameObject::Find("Tirlo");
        ASSERT_NE(body, nullptr);
        player_ = body->GetComponent<game::PlayerController>();
        mover_ = body->GetComponent<engine::CharacterController>();
        ASSERT_NE(player_, nullptr);
        ASSERT_NE(mover_, nullptr);
        Steps(kFrame, 2);
    }
    void LoadShipped(const std::string& scene) {
        engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
        Load(engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadScene(scene));
    }
    void LoadFile(const std::string& path) {
        engine::PhysicsLayers::LoadContent(GLUBBARA_CONTENT_DIR);
        Load(engine::SceneLoader(GLUBBARA_CONTENT_DIR).LoadSceneFile(path));
    }

    void Steps(double seconds, int atLeast = 1) {
        const int n = std::max(atLeast, static_cast<int>(std::lround(seconds / kFrame)));
        for (int i = 0; i < n; ++i) {
            runtime.Step(kFrame);
        }
    }

    // Surfaces the character may stand on (solid colliders above the lowest kill volume, the
    // character's own left out) and the kill volumes, as they are now.
    void Survey() {
        std::vector<Box> solids;
        engine::GameObject* body = &player_->gameObject();
        for (engine::GameObject* o : all_) {
            if (!o->activeInHierarchy() || o->transform().IsChildOf(body->transform()) ||
                o == body) {
                continue;
            }
            const bool kills = o->GetComponent<game::TriggerKillScript>() ||
                               o->GetComponent<game::GroundKillScript>();
            for (const auto& c : o->components()) {
                const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
                if (!collider || !collider->enabled()) {
                    continue;
                }
                const engine::Bounds b = collider->bounds();
                const Box box{b.min, b.max};
                if (kills) {
                    kills_.push_back(box);
                } else if (!collider->isTrigger) {
                    solids.push_back(box);
                }
            }
        }
        float lowestKill = INFINITY;
        for (const Box& k : kills_) {
            lowestKill = std::min(lowestKill, k.hi.y);
        }
        for (const Box& s : solids) {
            if (s.hi.y >= lowestKill) {
                surfaces_.push_back(s);
            }
        }
    }

    // The highest surface top within kBeside of (x, z), or nullopt when there is none.
    std::optional<float> TopNear(float x, float z) const {
        std::optional<float> top;
        for (const Box& s : surfaces_) {
            const float dx = std::max({s.lo.x - x, 0.0f, x - s.hi.x});
            const float dz = std::max({s.lo.z - z, 0.0f, z - s.hi.z});
            if (dx * dx + dz * dz <= kBeside * kBeside) {
                top = std::max(top.value_or(-INFINITY), s.hi.y);
            }
        }
        return top;
    }

    // One drop: "" when it landed or was revived onto the ground, else what went wrong.
    std::string Drop(const glm::vec3& from) {
        player_->ForceTeleport(from, from + glm::vec3(0, 9, -11));
        double t = 0.0;
        while (t < kFallLimit) {
            runtime.Step(kFrame);
            t += kFrame;
            if (player_->dead || player_->forceJump || (mover_->isGrounded() && t > kFrame)) {
                break;
            }
        }
        if (!player_->dead) {
            if (player_->forceJump || mover_->isGrounded()) {
                ++landed;
                return "";
            }
            return fmt::format("neither landed nor met a kill volume in {} s (it fell to y {:.1f})",
                               kFallLimit, player_->transform().position().y);
        }
        ++deaths;
        for (t = 0.0; t < kFallLimit && player_->dead; t += kFrame) {
            runtime.Step(kFrame);
        }
        if (player_->dead) {
            return fmt::format("met a kill volume but was not revived in {} s", kFallLimit);
        }
        Steps(0.3);
        if (!mover_->isGrounded()) {
            const glm::vec3 p = player_->transform().position();
            return fmt::format("was revived at ({:.1f}, {:.1f}, {:.1f}) but not onto the ground",
                               p.x, p.y, p.z);
        }
        return "";
    }

    // Every drop of the grid over the surveyed surfaces that went wrong, one line each.
    std::vector<std::string> DropAll(const std::string& scene) {
        Survey();
        std::vector<std::string> faults;
        if (surfaces_.empty()) {
            faults.push_back(scene + ": no surface to drop onto");
            return faults;
        }
        Box area{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
        for (const Box& s : surfaces_) {
            area.lo = glm::min(area.lo, s.lo - glm::vec3(kBeside));
            area.hi = glm::max(area.hi, s.hi + glm::vec3(kBeside));
        }
        const float width = area.hi.x - area.lo.x;
        const float depth = area.hi.z - area.lo.z;
        // Both ends of each row are taken, so the outermost drops fall kBeside past the edges.
        const float step = std::max(1.0f, std::sqrt(width * depth / kMaxDrops));
        const int columns = static_cast<int>(std::ceil(width / step));
        const int rows = static_cast<int>(std::ceil(depth / step));
        drops = 0;
        for (int i = 0; i <= columns; ++i) {
            for (int j = 0; j <= rows; ++j) {
                const float x =
                    area.lo.x + width * static_cast<float>(i) / static_cast<float>(columns);
                const float z =
                    area.lo.z + depth * static_cast<float>(j) / static_cast<float>(rows);
                const std::optional<float> top = TopNear(x, z);
                if (!top) {
                    continue;
                }
                const glm::vec3 from(x, *top + kAbove, z);
                ++drops;
                const std::string fault = Drop(from);
                if (!fault.empty()) {
                    faults.push_back(fmt::format("{}: a drop from ({:.1f}, {:.1f}, {:.1f}) {}",
                                                 scene, from.x, from.y, from.z, fault));
                }
            }
        }
        // Every respawn point (a marker under "AllRespawn", as the revive collects them)
        // stands over the ground, used by a drop's revive or not.
        if (engine::GameObject* points = engine::GameObject::Find("AllRespawn")) {
            for (auto* marker : points->GetComponentsInChildren<engine::MeshRenderer>()) {
                const engine::Transform* point = &marker->transform();
                const glm::vec3 at = point->position();
                player_->ForceTeleport(at, at + glm::vec3(0, 9, -11));
                Steps(0.5);
                if (player_->dead || !mover_->isGrounded()) {
                    faults.push_back(fmt::format(
                        "{}: the respawn point '{}' at ({:.1f}, {:.1f}, {:.1f}) is not over the "
                        "ground",
                        scene, point->gameObject().path(), at.x, at.y, at.z));
                }
            }
        }
        return faults;
    }

    // Drops made, and how many of them landed and how many were revived.
    int drops = 0;
    int deaths = 0;
    int landed = 0;

private:
    std::vector<engine::GameObject*> all_;
    std::vector<Box> kills_;
    std::vector<Box> surfaces_;
    game::PlayerController* player_ = nullptr;
    engine::CharacterController* mover_ = nullptr;
};

// The scenes the test drops over: the hazards ground and every level of the build list.
std::vector<std::string> DroppedScenes() {
    std::vector<std::string> scenes{"hazards"};
    std::ifstream in(std::string(GLUBBARA_CONTENT_DIR) + "/build.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    for (const auto& s : list.at("scenes")) {
        const std::string name = s.get<std::string>();
        if (name.rfind("level_", 0) == 0) {
            scenes.push_back(name);
        }
    }
    return scenes;
}

class ShippedFallGrid : public FallGrid, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedFallGrid, EveryDropLandsOrIsRevivedOntoTheGround) {
    LoadShipped(GetParam());
    const std::vector<std::string> faults = DropAll(GetParam());
    // Some drops land on the level and some, beside it, meet its kill volumes.
    EXPECT_GT(landed, 10);
    EXPECT_GT(deaths, 10);
    for (size_t i = 0; i < std::min<size_t>(faults.size(), 10); ++i) {
        ADD_FAILURE() << faults[i];
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << drops << " drops went wrong";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedFallGrid, ::testing::ValuesIn(DroppedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// A floor whose kill sheet reaches only its west half: the drops beside its other half fall for
// ever. Mended, every drop ends well, until a respawn point is moved off the floor.
struct Fixture {
    const char* name;
    bool mended;
    glm::vec3 respawn;
};

std::ostream& operator<<(std::ostream& out, const Fixture& f) {
    return out << f.name;
}

class FixtureFallGrid : public FallGrid, public ::testing::WithParamInterface<Fixture> {
protected:
    std::vector<std::string> DropOverFixture() {
        const Fixture& f = GetParam();
        std::ifstream in(HOST_FIXTURES "/fall/holed.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        for (auto& o : scene["objects"]) {
            if (f.mended && o.value("name", "") == "KillSheet") {
                o["position"] = {0, -8, 0};
                o["components"][0]["fields"]["size"] = {60, 2, 60};
            }
            if (o.value("name", "") == "AllRespawn") {
                o["children"][0]["position"] = {f.respawn.x, f.respawn.y, f.respawn.z};
            }
        }
        const fs::path file =
            fs::temp_directory_path() / fmt::format("glubbara-fall-{}-{}.json", ::getpid(), f.name);
        std::ofstream(file) << scene.dump();
        LoadFile(file.string());
        fs::remove(file);
        return DropAll("holed");
    }
};

TEST_P(FixtureFallGrid, EndsWellOrNamesThePointsThatDoNot) {
    const Fixture& f = GetParam();
    const std::vector<std::string> faults = DropOverFixture();
    EXPECT_GT(landed, 5);
    if (!f.mended) {
        ASSERT_FALSE(faults.empty());
        for (const std::string& fault : faults) {
            // The sheet reaches x 0; only points east of the floor's middle fall past it.
            EXPECT_EQ(fault.rfind("holed: a drop from (", 0), 0u) << fault;
            EXPECT_GT(std::stof(fault.substr(fault.find('(') + 1)), 0.0f) << fault;
            EXPECT_NE(fault.find("neither landed nor met a kill volume"), std::string::npos)
                << fault;
        }
        return;
    }
    EXPECT_GT(deaths, 5);
    if (f.respawn.x > -5.0f) {
        EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
    } else {
        EXPECT_NE(std::find(faults.begin(), faults.end(),
                            "holed: the respawn point 'AllRespawn/respawn_1' at (-8.0, 1.1, 0.0) "
                            "is not over the ground"),
                  faults.end())
            << faults.size() << " faults";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FixtureFallGrid,
                         ::testing::Values(Fixture{"Holed", false, {-2, 1.1f, 0}},
                                           Fixture{"Mended", true, {-2, 1.1f, 0}},
                                           Fixture{"RespawnOffTheFloor", true, {-8, 1.1f, 0}}),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace host
