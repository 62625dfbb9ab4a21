/*
 * Judges a loaded level scene against the rules the game depends on and reports the first one
 * broken as text. Check takes the level number from the scene's name, flattens the object trees
 * into a Scene, then runs its checks in a fixed order: look-ups, finds, tables, kill volumes. The
 * order matters, because the finds check adds up the coin value that the tables check compares
 * with the gold mission. The table pointers are borrowed, so the objects that hold them must
 * outlive the LevelRules.
 */
#include "host/LevelRules.h"

#include "engine/anim/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/view/MeshRenderer.h"
#include "game/core/LevelDataScript.h"
#include "game/core/RenderStaticScript.h"
#include "game/core/StartScript.h"
#include "game/level/ButtonStopScript.h"
#include "game/level/GoldScript.h"
#include "game/level/GroundKillScript.h"
#include "game/level/SecretAreaTriggerScript.h"
#include "game/level/TriggerKillScript.h"
#include "game/progress/MedalReferenceScript.h"
#include "game/progress/MissionsDataScript.h"
#include "game/progress/PanelEndScript.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace host {
namespace {

// The objects the game looks up by name in a level.
constexpr std::array<const char*, 15> kRequiredNames{
    "Missions",    "Tirlo",       "Respawn",           "AllRespawn",
    "portal",      "Boost",       "particles_speed",   "speedCanon",
    "Main Camera", "Camera 3D",   "Canvas_controller", "Hud",
    "Panel_rez",   "gold_sounds", "box_sound"};

// Spacing of the points sampled on each surface, and how far a surface may lie under the
// bottom of a kill volume and still count as reached only through it (a pit's floor).
constexpr float kSampleStep = 1.0f;
// Measured upwards from the surface: with a top at 0, a kill volume whose bottom is at 2.5 is
// within reach and one whose bottom is at 3.5 is not.
constexpr float kUnderKillReach = 3.0f;
constexpr float kEpsilon = 0.01f;

struct Box {
    glm::vec3 lo;
    glm::vec3 hi;
};

// A level scene as loaded, and how its broken rules are told.
struct Scene {
    std::string name;
    int level = 0;
    std::vector<engine::GameObject*> objects;  // every object, parents before children

    std::string Broken(const std::string& object, const std::string& what) const {
        return fmt::format("{}: object '{}': {}", name, object, what);
    }

    // The first match in `objects` wins, so of two objects sharing a name only the earlier one is
    // checked. Inactive objects match too; null when none has the name.
    engine::GameObject* Named(const std::string& wanted) const {
        for (engine::GameObject* o : objects) {
            if (o->name() == wanted) {
                return o;
            }
        }
        return nullptr;
    }
    // Yields at most one pair per object, since GetComponent gives a single component, and takes
    // inactive objects as well.
    template <typename T>
    std::vector<std::pair<engine::GameObject*, T*>> All() const {
        std::vector<std::pair<engine::GameObject*, T*>> out;
        for (engine::GameObject* o : objects) {
            if (T* c = o->GetComponent<T>()) {
                out.emplace_back(o, c);
            }
        }
        return out;
    }
};

// Depth first: an object is added before its children, which gives `objects` its parents-first
// order.
void Collect(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
    out.push_back(&o);
    for (engine::Transform* child : o.transform().children()) {
        Collect(child->gameObject(), out);
    }
}

// Loaded objects are not live yet, so activity is read from the flags up the chain.
bool ActiveInScene(const engine::GameObject& o) {
    for (const engine::GameObject* p = &o; p; p = p->parent()) {
        if (!p->activeSelf()) {
            return false;
        }
    }
    return true;
}

// The world box around a collider's shape at its loaded pose; nullopt for shapes with no
// simple bounds (meshes), which the kill-volume rule leaves to the fall test.
std::optional<Box> WorldBox(const engine::Collider& c) {
    const engine::Transform& t = c.transform();
    glm::vec3 half;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
        half = box->size * 0.5f;
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) {
        half = glm::vec3(sphere->radius);
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
        half = glm::vec3(capsule->radius);
        // The half length along the capsule's axis is never less than its radius: radius 0.5 and
        // height 2 give 1, while height 0.6 gives 0.5, as for a sphere. The clamp keeps an odd
        // direction from indexing outside the vector.
        half[std::clamp(capsule->direction, 0, 2)] =
            std::max(capsule->height * 0.5f, capsule->radius);
    } else {
        return std::nullopt;
    }
    // All eight corners go through the matrix, so rotation and scale count. A turned shape gets a
    // box larger than itself: a unit cube turned 45 degrees about y spans about 1.41 in x and z.
    const glm::mat4 m = t.localToWorldMatrix();
    Box out{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                         i & 4 ? half.z : -half.z);
        // The centre is in local space, so it is added before the matrix is applied.
        glm::vec3 p = glm::vec3(m * glm::vec4(c.center + corner, 1.0f));
        out.lo = glm::min(out.lo, p);
        out.hi = glm::max(out.hi, p);
    }
    return out;
}

bool KillsOnContact(const engine::GameObject& o) {
    return o.GetComponent<game::TriggerKillScript>() || o.GetComponent<game::GroundKillScript>();
}

// Evenly spread points over [lo, hi], both ends included, at most kSampleStep apart.
std::vector<float> Samples(float lo, float hi) {
    // The end points are pulled in by up to 0.05 to lie just inside the edges, and a span narrower
    // than 0.1 collapses to its middle. From 0 to 3 the range becomes 0.05 to 2.95, n is ceil(2.9)
    // = 3, and four points come out, about 0.97 apart.
    const float inset = std::min(0.05f, (hi - lo) / 2);
    lo += inset;
    hi -= inset;
    // At least one step keeps the division below from being by zero when the span is empty; both
    // points then coincide.
    const int n = std::max(1, static_cast<int>(std::ceil((hi - lo) / kSampleStep)));
    std::vector<float> out;
    for (int i = 0; i <= n; ++i) {
        out.push_back(lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(n));
    }
    return out;
}

// Looks only at the objects in the list, not at their children, and treats a null list as holding
// nothing.
template <typename T>
T* FirstIn(const std::vector<std::unique_ptr<engine::GameObject>>* roots) {
    if (roots) {
        for (const auto& object : *roots) {
            if (T* c = object->GetComponent<T>()) {
                return c;
            }
        }
    }
    return nullptr;
}

// The objects the game finds by name or by their component.
std::optional<std::string> CheckLookUps(const Scene& s) {
    engine::GameObject* levelData = s.Named("LevelData");
    auto* data = levelData ? levelData->GetComponent<game::LevelDataScript>() : nullptr;
    if (!data) {
        return s.Broken("LevelData", "missing, or without its LevelDataScript");
    }
    if (data->level != s.level) {
        return s.Broken("LevelData",
                        fmt::format("level is {}, the scene's number is {}", data->level, s.level));
    }
    for (const char* name : kRequiredNames) {
        if (!s.Named(name)) {
            return s.Broken(name, "missing");
        }
    }
    // The revive counts as respawn points what shows a marker under "AllRespawn".
    int points = 0;
    // "AllRespawn" is in kRequiredNames, so the loop above has already returned if it is missing
    // and this call never sees null. The same holds for "Camera 3D" below.
    for (auto* marker :
         s.Named("AllRespawn")->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        points += ActiveInScene(marker->gameObject()) ? 1 : 0;
    }
    if (points < 2) {
        return s.Broken("AllRespawn",
                        fmt::format("needs at least two respawn points (objects under it with a "
                                    "MeshRenderer), it has {}",
                                    points));
    }
    if (!s.Named("Camera 3D")->GetComponentInChildren<engine::CameraShake>(true)) {
        return s.Broken("Camera 3D", "has no CameraShake among its children");
    }
    const std::pair<const char*, bool> byComponent[] = {
        {"PanelEndScript (the results screen)", s.All<game::PanelEndScript>().empty()},
        {"RenderStaticScript (the static shader table)", s.All<game::RenderStaticScript>().empty()},
        {"StartScript (the start line)", s.All<game::StartScript>().empty()},
        {"ButtonStopScript (the finish)", s.All<game::ButtonStopScript>().empty()},
    };
    for (const auto& [what, absent] : byComponent) {
        if (absent) {
            return s.Broken(what, "no object carries it");
        }
    }
    return std::nullopt;
}

// Secrets and emeralds; `coins` gets the value of the coins placed.
std::optional<std::string> CheckFinds(const Scene& s, int& coins) {
    const auto secrets = s.All<game::SecretAreaTriggerScript>();
    if (secrets.size() != 2) {
        // With no secrets there is no object to name, so a fixed name is used; otherwise the last
        // one found is named.
        return s.Broken(
            secrets.empty() ? "SecretArea" : secrets.back().first->path(),
            fmt::format("a level holds exactly two secret areas, this one {}", secrets.size()));
    }
    // Maps each emerald id to the first object using it, so a clash can name both objects.
    std::map<int, engine::GameObject*> emeralds;
    coins = 0;
    for (const auto& [o, gold] : s.All<game::GoldScript>()) {
        if (!gold->emerald) {
            // A nitro coin feeds the nitro mission and gives no gold.
            if (!gold->nitroGold) {
                coins += gold->value;
            }
            continue;
        }
        auto [it, fresh] = emeralds.emplace(gold->idEmerald, o);
        if (!fresh) {
            return s.Broken(o->path(), fmt::format("emerald id {} is also the id of '{}'",
                                                   gold->idEmerald, it->second->path()));
        }
    }
    return std::nullopt;
}

// The level's entries in the mission and medal tables.
std::optional<std::string> CheckTables(const Scene& s, const game::MissionsDataScript* missions,
                                       const game::MedalReferenceScript* medals, int coins) {
    if (!missions) {
        return s.Broken("MissionsData", "no mission table to check the level against");
    }
    // Position 3 is probed only to find a surplus: positions 0 to 2 must have a mission and 3 must
    // have none.
    for (int pos = 0; pos < 4; ++pos) {
        const auto mission = missions->GetBackMission(pos, s.level);
        if (pos < 3 && !mission) {
            return s.Broken("MissionsData", fmt::format("level_{} has no mission {} (three are "
                                                        "needed)",
                                                        s.level, pos));
        }
        if (pos == 3 && mission) {
            return s.Broken("MissionsData",
                            fmt::format("level_{} has more than three missions", s.level));
        }
        // Element 0 of a mission is its kind and element 1 its goal. A gold goal must equal the
        // value of the placed coins exactly: coins worth 120 break a goal of 100 as well as one of
        // 150.
        if (mission &&
            (*mission)[0] == static_cast<int>(game::MissionsDataScript::missions::gold) &&
            (*mission)[1] != coins) {
            return s.Broken("MissionsData",
                            fmt::format("level_{}'s gold goal is {}, the coins placed are worth {}",
                                        s.level, (*mission)[1], coins));
        }
    }
    if (!medals) {
        return s.Broken("MedalReference", "no medal times to check the level against");
    }
    const std::vector<int>* times = medals->GetTimer(s.level);
    if (!times || times->size() != 3) {
        return s.Broken(
            "MedalReference",
            fmt::format("level_{} needs three medal times (wood, iron, gold)", s.level));
    }
    const std::vector<int>& t = *times;
    // The times must fall strictly: 90, 60, 45 pass, while 90, 60, 60 fail on the last pair.
    if (!(t[0] > t[1] && t[1] > t[2] && t[2] > 0)) {
        return s.Broken(
            "MedalReference",
            fmt::format("level_{}'s medal times {}, {}, {} are not wood > iron > gold > "
                        "0",
                        s.level, t[0], t[1], t[2]));
    }
    return std::nullopt;
}

// A kill volume under every surface the character can stand on: points of each solid
// collider's top, at most kSampleStep apart.
std::optional<std::string> CheckKillVolumes(const Scene& s) {
    std::vector<Box> kills;
    std::vector<std::pair<engine::GameObject*, Box>> surfaces;
    for (engine::GameObject* o : s.objects) {
        if (!ActiveInScene(*o)) {
            continue;
        }
        // Deadliness belongs to the object, so each enabled collider on it with a box is a kill
        // volume, solid or trigger, and none of them is a surface to stand on.
        const bool deadly = KillsOnContact(*o);
        for (const auto& component : o->components()) {
            const auto* collider = dynamic_cast<const engine::Collider*>(component.get());
            if (!collider || !collider->enabled()) {
                continue;
            }
            const std::optional<Box> box = WorldBox(*collider);
            // A shape without a box is skipped on both sides: it neither catches a fall nor needs
            // one caught.
            if (!box) {
                continue;
            }
            if (deadly) {
                kills.push_back(*box);
            } else if (!collider->isTrigger) {
                surfaces.emplace_back(o, *box);
            }
        }
    }
    for (const auto& [o, surface] : surfaces) {
        // The highest point of the world box stands for the whole top, also when the collider is
        // tilted.
        const float top = surface.hi.y;
        for (float x : Samples(surface.lo.x, surface.hi.x)) {
            for (float z : Samples(surface.lo.z, surface.hi.z)) {
                // The volume must cover the point in x and z and also fit in height. With a top at
                // 0, a volume from -8 to -5 counts as below, and one from 2 to 4 counts as
                // through, its bottom being 2 above the surface. One from -1 to 1 counts as
                // neither, since it begins under the top and ends over it.
                const bool caught = std::any_of(kills.begin(), kills.end(), [&](const Box& k) {
                    const bool over = x >= k.lo.x && x <= k.hi.x && z >= k.lo.z && z <= k.hi.z;
                    const bool below = k.hi.y <= top + kEpsilon;
                    const bool through =
                        k.lo.y >= top - kEpsilon && k.lo.y - top <= kUnderKillReach;
                    return over && (below || through);
                });
                if (!caught) {
                    return s.Broken(o->path(),
                                    fmt::format("no kill volume under its surface at x {:.1f}, "
                                                "z {:.1f} (top {:.1f})",
                                                x, z, top));
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace

LevelRules::LevelRules(const game::MissionsDataScript* missions,
                       const game::MedalReferenceScript* medals)
    : missions_(missions), medals_(medals) {}

LevelRules LevelRules::WithTablesOf(const std::vector<std::unique_ptr<engine::GameObject>>* boot,
                                    const std::vector<std::unique_ptr<engine::GameObject>>& level) {
    // Each table falls back on its own: a boot scene with missions but no medals gives its
    // missions and leaves the medals to the level.
    auto* missions = FirstIn<game::MissionsDataScript>(boot);
    auto* medals = FirstIn<game::MedalReferenceScript>(boot);
    return LevelRules(missions ? missions : FirstIn<game::MissionsDataScript>(&level),
                      medals ? medals : FirstIn<game::MedalReferenceScript>(&level));
}

std::optional<int> LevelRules::LevelOfScene(const std::string& scene) {
    constexpr std::string_view prefix = "level_";
    // The size test also guarantees a character after the prefix, which the read of *first below
    // relies on.
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    int level = 0;
    const char* first = scene.data() + prefix.size();
    const char* last = scene.data() + scene.size();
    auto [end, error] = std::from_chars(first, last, level);
    // Accepts just the plain spelling of a positive number: "level_12" gives 12, while "level_07",
    // "level_0", "level_3b" and a number too large for an int give nullopt.
    if (error != std::errc() || end != last || level < 1 || *first == '0') {
        return std::nullopt;
    }
    return level;
}

std::optional<std::string> LevelRules::Check(
    const std::string& scene, const std::vector<std::unique_ptr<engine::GameObject>>& roots) const {
    const std::optional<int> level = LevelOfScene(scene);
    // A scene with another kind of name is under no rules, so the result is the same as for a
    // level that keeps them all.
    if (!level) {
        return std::nullopt;
    }
    Scene s{scene, *level, {}};
    // The loader hands over every object it built, children included.
    for (const auto& root : roots) {
        // Children are reached through their parents. Collecting a listed child again would double
        // coin values, turn two secrets into four and make an emerald clash with itself.
        if (!root->parent()) {
            Collect(*root, s.objects);
        }
    }
    int coins = 0;
    if (auto broken = CheckLookUps(s)) {
        return broken;
    }
    if (auto broken = CheckFinds(s, coins)) {
        return broken;
    }
    if (auto broken = CheckTables(s, missions_, medals_, coins)) {
        return broken;
    }
    return CheckKillVolumes(s);
}

}  // namespace host
