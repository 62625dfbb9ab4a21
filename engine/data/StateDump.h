#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace engine {

class Runtime;

// The world's state as JSON: every object's path, name, tag, layer, activity, world pose, and
// every component's registered fields with their values and its running state where its type
// shows one; then the class-wide values registered as globals. Testers read the game through it.
class StateDump {
public:
    static nlohmann::json Capture(const Runtime& runtime);
    // A short, stable digest of the captured state (FNV-1a over its text).
    static uint64_t Digest(const nlohmann::json& state);
};

}  // namespace engine
