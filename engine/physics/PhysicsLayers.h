#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 physics layers: their names and which pairs of layers collide. Process-wide, set from
// content/config/physics.json at start-up. The file reads:
//   {"layers": {"8": "Wall", "15": "Crab"},          names by layer number (0-31)
//    "ignore": [["Crab", "Crab"], [15, 18]]}          pairs that do not collide, by name or number
// Every pair collides unless listed; layers not named keep the engine's defaults (0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr int kIgnoreRaycast = 2;
    // Every layer but "Ignore Raycast": what queries see unless told otherwise.
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycast);
    static constexpr uint32_t kAllLayers = ~0u;

    // Back to the engine's defaults: default names, every pair colliding.
    static void Reset();
    // Replaces the table with the one in `json` (format above); a bad entry throws ContentError.
    static void Load(const nlohmann::json& json, const std::string& fileForErrors = "physics");
    // Reads <contentRoot>/config/physics.json; a missing file keeps the defaults.
    static void LoadContent(const std::string& contentRoot);

    static const std::string& LayerToName(int layer);
    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // The mask of the named layers (unknown names add nothing).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void SetName(int layer, std::string name);

    static bool Collides(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // The layers that collide with `layer`.
    static uint32_t CollisionMask(int layer);

    // Bumped on every change of the collision matrix, so worlds can refresh their pairs.
    static uint32_t revision();
};

}  // namespace engine
